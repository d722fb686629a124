// The zip container over libzip.
#ifndef ZELVORA_WORKBOOK_LIBZIP_ARCHIVE_H_
#define ZELVORA_WORKBOOK_LIBZIP_ARCHIVE_H_

#include <memory>
#include <string>

#include "workbook/archive.h"

namespace zelvora::workbook {

// nullptr with `error` set when the file is no zip archive.
std::unique_ptr<ArchiveReader> OpenZipReader(const std::string& path,
                                             std::string& error);

// The zip archive at `path`, to be changed in place by Commit (libzip
// writes a temporary file beside it and renames it); with `create`, a new
// empty archive at a path that must not exist.
std::unique_ptr<ArchiveWriter> OpenZipWriter(const std::string& path,
                                             bool create, std::string& error);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_LIBZIP_ARCHIVE_H_
