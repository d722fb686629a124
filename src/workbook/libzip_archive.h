// The zip container over libzip.
#ifndef ZELVORA_WORKBOOK_LIBZIP_ARCHIVE_H_
#define ZELVORA_WORKBOOK_LIBZIP_ARCHIVE_H_

#include <memory>
#include <string>
#include <string_view>

#include "workbook/archive.h"

namespace zelvora::workbook {

// nullptr with `error` set when the file is no zip archive.
std::unique_ptr<ArchiveReader> OpenZipReader(const std::string& path,
                                             std::string& error);

// A zip archive held in memory, which must outlive the reader.
std::unique_ptr<ArchiveReader> OpenZipReaderFromMemory(std::string_view bytes,
                                                       std::string& error);

// A new zip archive at `path` (which must not exist), written by Commit.
// With `original`, it starts as a copy of that archive: its entries in the
// same order, each copied with its compressed bytes as they are unless it
// is replaced. Without (an empty string), it starts empty.
std::unique_ptr<ArchiveWriter> OpenZipWriter(const std::string& path,
                                             const std::string& original,
                                             std::string& error);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_LIBZIP_ARCHIVE_H_
