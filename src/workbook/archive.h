// The zip container of a workbook, as the workbook logic sees it: entries
// read by name or index, and an archive written as a copy of the original
// with some entries' contents replaced or added. The libzip implementation
// is in libzip_archive.*; nothing else includes libzip.
#ifndef ZELVORA_WORKBOOK_ARCHIVE_H_
#define ZELVORA_WORKBOOK_ARCHIVE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelvora::workbook {

// A stream of bytes: an entry being inflated, or a part being written.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes: the count, 0 at the end, -1 on failure (Error()
  // says why). An entry's checksum is checked when its end is read.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
  virtual std::string Error() const = 0;
};

struct EntryInfo {
  std::string name;
  std::uint64_t size = 0;  // as the directory states it
  std::uint64_t compressed_size = 0;
  bool encrypted = false;
};

class ArchiveReader {
 public:
  virtual ~ArchiveReader() = default;
  virtual std::size_t EntryCount() const = 0;
  virtual const EntryInfo& Entry(std::size_t index) const = 0;
  std::optional<std::size_t> Find(std::string_view name) const {
    for (std::size_t i = 0; i < EntryCount(); ++i) {
      if (Entry(i).name == name) return i;
    }
    return std::nullopt;
  }
  // The entry's inflated content; nullptr with `error` set.
  virtual std::unique_ptr<ByteSource> Open(std::size_t index,
                                           std::string& error) = 0;
};

// An archive being written. Entries not replaced keep their compressed
// bytes as they are; a replaced or added entry is deflated from its source,
// which is read during Commit and must live until then.
class ArchiveWriter {
 public:
  virtual ~ArchiveWriter() = default;
  virtual bool Replace(std::size_t index, ByteSource& content,
                       std::string& error) = 0;
  virtual bool Add(const std::string& name, ByteSource& content,
                   std::string& error) = 0;
  // Writes the archive; on failure the file is left as it was.
  virtual bool Commit(std::string& error) = 0;
};

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_ARCHIVE_H_
