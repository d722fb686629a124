// Reading an archive's entry with the bounds that tell a zip bomb from a
// workbook: no real part inflates past kMostEntryBytes, or past 100 times
// its compressed size once beyond kRatioFreeBytes.
#ifndef ZELVORA_WORKBOOK_BOUNDED_ENTRY_H_
#define ZELVORA_WORKBOOK_BOUNDED_ENTRY_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "workbook/archive.h"
#include "workbook/xml_stream.h"

namespace zelvora::workbook {

inline constexpr std::uint64_t kMostEntryBytes = std::uint64_t{4} << 30;
inline constexpr std::uint64_t kRatioFreeBytes = std::uint64_t{8} << 20;
inline constexpr std::uint64_t kMostRatio = 100;
inline constexpr std::size_t kInflateChunk = std::size_t{64} * 1024;

// An entry's content within the bounds; Read fails past them.
class BoundedEntry final : public ByteSource {
 public:
  BoundedEntry(std::unique_ptr<ByteSource> inner, const EntryInfo& info);
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::string Error() const override { return error_; }

 private:
  std::unique_ptr<ByteSource> inner_;
  std::string name_;
  std::uint64_t compressed_ = 0;
  std::uint64_t total_ = 0;
  std::string error_;
};

// Opens entry `index` within the bounds; nullptr with `error` set.
std::unique_ptr<ByteSource> OpenBounded(ArchiveReader& archive,
                                        std::size_t index, std::string& error);

// The whole of a small entry (a part that is not a sheet).
bool ReadWholeEntry(ArchiveReader& archive, std::size_t index,
                    std::string& bytes, std::string& error);

// Feeds an entry through an XML stream to its end.
bool ParseEntry(ArchiveReader& archive, std::size_t index, XmlEvents& events,
                std::string& error);

// Inflates every entry but `read_anyway` (one read to its end elsewhere) to
// its end, so that a bad checksum or a bomb among the entries copied
// unchanged is found before anything is written.
bool CheckEveryEntry(ArchiveReader& archive, std::size_t read_anyway,
                     std::string& error);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_BOUNDED_ENTRY_H_
