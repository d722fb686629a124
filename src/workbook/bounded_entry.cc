#include "workbook/bounded_entry.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora::workbook {

BoundedEntry::BoundedEntry(std::unique_ptr<ByteSource> inner,
                           const EntryInfo& info)
    : inner_(std::move(inner)),
      name_(info.name),
      compressed_(info.compressed_size) {}

std::ptrdiff_t BoundedEntry::Read(char* buffer, std::size_t size) {
  if (!error_.empty()) return -1;
  const std::ptrdiff_t got = inner_->Read(buffer, size);
  if (got < 0) {
    error_ = name_ + ": " + inner_->Error();
    return -1;
  }
  total_ += static_cast<std::uint64_t>(got);
  if (total_ > kMostEntryBytes ||
      (total_ > kRatioFreeBytes && total_ / kMostRatio > compressed_)) {
    error_ = name_ +
             ": the entry inflates far beyond what any workbook holds (a zip "
             "bomb)";
    return -1;
  }
  return got;
}

std::unique_ptr<ByteSource> OpenBounded(ArchiveReader& archive,
                                        std::size_t index, std::string& error) {
  const EntryInfo& info = archive.Entry(index);
  if (info.encrypted) {
    error = info.name + ": the entry is encrypted";
    return nullptr;
  }
  std::unique_ptr<ByteSource> inner = archive.Open(index, error);
  if (!inner) {
    error = info.name + ": " + error;
    return nullptr;
  }
  return std::make_unique<BoundedEntry>(std::move(inner), info);
}

namespace {

// Reads `entry` to its end in chunks, handing each to `take` and an empty
// one at the end; false, with `error` set, when reading fails or `take`
// says so.
template <typename Take>
bool ReadChunks(ByteSource& entry, std::vector<char>& chunk, std::string& error,
                Take&& take) {
  for (;;) {
    const std::ptrdiff_t got = entry.Read(chunk.data(), chunk.size());
    if (got < 0) {
      error = entry.Error();
      return false;
    }
    if (!take(std::string_view(chunk.data(), static_cast<std::size_t>(got)))) {
      return false;
    }
    if (got == 0) return true;
  }
}

}  // namespace

bool ReadWholeEntry(ArchiveReader& archive, std::size_t index,
                    std::string& bytes, std::string& error) {
  const std::unique_ptr<ByteSource> entry = OpenBounded(archive, index, error);
  if (!entry) return false;
  bytes.clear();
  std::vector<char> chunk(kInflateChunk);
  return ReadChunks(*entry, chunk, error, [&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
}

bool ParseEntry(ArchiveReader& archive, std::size_t index, XmlEvents& events,
                std::string& error) {
  const std::unique_ptr<ByteSource> entry = OpenBounded(archive, index, error);
  if (!entry) return false;
  const std::unique_ptr<XmlStream> xml = MakeXmlStream(events);
  std::vector<char> chunk(kInflateChunk);
  return ReadChunks(*entry, chunk, error, [&](std::string_view piece) {
    if (xml->Feed(piece, piece.empty())) return true;
    error = archive.Entry(index).name + ": " + xml->Error();
    return false;
  });
}

bool CheckEveryEntry(ArchiveReader& archive, std::size_t read_anyway,
                     std::string& error) {
  std::vector<char> chunk(kInflateChunk);
  for (std::size_t i = 0; i < archive.EntryCount(); ++i) {
    if (i == read_anyway) continue;
    const std::unique_ptr<ByteSource> entry = OpenBounded(archive, i, error);
    if (!entry) return false;
    if (!ReadChunks(*entry, chunk, error,
                    [](std::string_view /*piece*/) { return true; })) {
      return false;
    }
  }
  return true;
}

}  // namespace zelvora::workbook
