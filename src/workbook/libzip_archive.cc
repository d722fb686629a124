// The zip container over libzip.
//
// Provides: reading entries (inflated, the checksum checked at the end),
// and writing an archive whose untouched entries libzip copies with their
// compressed bytes as they are, the replaced ones deflated from a pull
// source.
// Leaves out: encrypted entries (refused by the caller), zip64 writing
// beyond what libzip chooses itself.
#include "workbook/libzip_archive.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "workbook/read_ahead.h"

namespace zelvora::workbook {
namespace {

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

class ZipEntrySource final : public ByteSource {
 public:
  explicit ZipEntrySource(zip_file_t* file) : file_(file) {}
  ~ZipEntrySource() override { zip_fclose(file_); }
  ZipEntrySource(const ZipEntrySource&) = delete;
  ZipEntrySource& operator=(const ZipEntrySource&) = delete;

  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const zip_int64_t got = zip_fread(file_, buffer, size);
    if (got < 0) {
      error_ = zip_error_strerror(zip_file_get_error(file_));
      return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
  }
  std::string Error() const override { return error_; }

 private:
  zip_file_t* file_;
  std::string error_;
};

class ZipReader final : public ArchiveReader {
 public:
  explicit ZipReader(zip_t* archive) : archive_(archive) {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t stat;
      zip_stat_init(&stat);
      EntryInfo info;
      if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) ==
          0) {
        if ((stat.valid & ZIP_STAT_NAME) != 0) info.name = stat.name;
        if ((stat.valid & ZIP_STAT_SIZE) != 0) info.size = stat.size;
        if ((stat.valid & ZIP_STAT_COMP_SIZE) != 0) {
          info.compressed_size = stat.comp_size;
        }
        info.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
                         stat.encryption_method != ZIP_EM_NONE;
      }
      entries_.push_back(std::move(info));
    }
  }
  ~ZipReader() override { zip_discard(archive_); }
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  std::size_t EntryCount() const override { return entries_.size(); }
  const EntryInfo& Entry(std::size_t index) const override {
    return entries_[index];
  }
  std::unique_ptr<ByteSource> Open(std::size_t index,
                                   std::string& error) override {
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (file == nullptr) {
      error = zip_error_strerror(zip_get_error(archive_));
      return nullptr;
    }
    // Inflated on a thread of its own while the caller parses.
    return std::make_unique<ReadAhead>(std::make_unique<ZipEntrySource>(file));
  }

 private:
  zip_t* archive_;
  std::vector<EntryInfo> entries_;
};

// A libzip source function that pulls from a ByteSource.
struct PullState {
  std::unique_ptr<ReadAhead> ahead;
  ByteSource* content;
  zip_error_t error;
};

zip_int64_t PullCallback(void* data, void* out, zip_uint64_t length,
                         zip_source_cmd_t command) {
  auto* state = static_cast<PullState*>(data);
  switch (command) {
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_READ: {
      // `length` is the size of libzip's buffer in memory, which a size_t
      // holds (zip_uint64_t is wider on 32-bit systems).
      const std::ptrdiff_t got = state->content->Read(
          static_cast<char*>(out), static_cast<std::size_t>(length));
      if (got < 0) {
        zip_error_set(&state->error, ZIP_ER_READ, 0);
        return -1;
      }
      return got;
    }
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(out);
      zip_stat_init(stat);
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&state->error, out, length);
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
          ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&state->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

class ZipWriter final : public ArchiveWriter {
 public:
  ZipWriter(zip_t* archive, zip_t* original)
      : archive_(archive), original_(original) {
    if (original_ != nullptr) {
      const zip_int64_t count = zip_get_num_entries(original_, 0);
      replaced_.assign(static_cast<std::size_t>(count), nullptr);
    }
  }
  ~ZipWriter() override {
    if (archive_ != nullptr) zip_discard(archive_);
    if (original_ != nullptr) zip_discard(original_);
  }
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  bool Replace(std::size_t index, ByteSource& content,
               std::string& error) override {
    if (index >= replaced_.size()) {
      error = "no such entry";
      return false;
    }
    replaced_[index] = &content;
    return true;
  }

  bool Add(const std::string& name, ByteSource& content,
           std::string& error) override {
    added_.emplace_back(name, &content);
    (void)error;
    return true;
  }

  bool Commit(std::string& error) override {
    // The entries in their order: copies (raw: zip_source_zip with
    // ZIP_FL_COMPRESSED hands libzip the compressed bytes, which it writes
    // as they are), the replaced ones, then the added ones.
    for (std::size_t i = 0; i < replaced_.size(); ++i) {
      const char* name = zip_get_name(original_, i, ZIP_FL_ENC_RAW);
      if (name == nullptr) return Failed(error);
      if (replaced_[i] != nullptr) {
        if (!AddFrom(name, *replaced_[i], error)) return false;
        continue;
      }
      zip_source_t* source =
          zip_source_zip(archive_, original_, i, ZIP_FL_COMPRESSED, 0, -1);
      if (source == nullptr) return Failed(error);
      const zip_int64_t index = Add(name, source, ZIP_FL_ENC_RAW, error);
      if (index < 0) return false;
      // The entry's own method, so that libzip takes its bytes as they
      // are: a stored entry (an ODS mimetype) would be deflated otherwise.
      zip_stat_t stat;
      zip_stat_init(&stat);
      if (zip_stat_index(original_, i, 0, &stat) < 0 ||
          zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index),
                                   stat.comp_method, 0) < 0) {
        return Failed(error);
      }
    }
    for (const auto& [name, content] : added_) {
      if (!AddFrom(name.c_str(), *content, error)) return false;
    }
    if (zip_close(archive_) < 0) {
      Failed(error);
      for (const auto& state : states_) {
        if (!state->content->Error().empty()) error = state->content->Error();
      }
      return false;
    }
    archive_ = nullptr;
    return true;
  }

 private:
  bool Failed(std::string& error) {
    error = zip_error_strerror(zip_get_error(archive_));
    return false;
  }

  // Adds an entry from source and gives its index, or -1 with the error;
  // libzip leaves a source it did not take to its caller to free.
  zip_int64_t Add(const char* name, zip_source_t* source, zip_flags_t flags,
                  std::string& error) {
    const zip_int64_t index = zip_file_add(archive_, name, source, flags);
    if (index < 0) {
      zip_source_free(source);
      Failed(error);
    }
    return index;
  }

  bool AddFrom(const char* name, ByteSource& content, std::string& error) {
    states_.push_back(std::make_unique<PullState>());
    PullState& state = *states_.back();
    // Produced on a thread of its own while libzip deflates.
    state.ahead = std::make_unique<ReadAhead>(content);
    state.content = state.ahead.get();
    zip_error_init(&state.error);
    zip_source_t* source = zip_source_function(archive_, &PullCallback, &state);
    if (source == nullptr) return Failed(error);
    const zip_int64_t index = Add(name, source, ZIP_FL_ENC_GUESS, error);
    if (index < 0) return false;
    // zlib's usual level: libzip's own default is the slowest, 9.
    if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index),
                                 ZIP_CM_DEFLATE, 6) < 0) {
      return Failed(error);
    }
    return true;
  }

  zip_t* archive_;
  zip_t* original_;
  std::vector<ByteSource*> replaced_;
  std::vector<std::pair<std::string, ByteSource*>> added_;
  std::vector<std::unique_ptr<PullState>> states_;
};

}  // namespace

std::unique_ptr<ArchiveReader> OpenZipReader(const std::string& path,
                                             std::string& error) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    error = ZipErrorText(code);
    return nullptr;
  }
  return std::make_unique<ZipReader>(archive);
}

std::unique_ptr<ArchiveReader> OpenZipReaderFromMemory(std::string_view bytes,
                                                       std::string& error) {
  zip_error_t zip_error;
  zip_error_init(&zip_error);
  zip_source_t* source =
      zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zip_error);
  zip_t* archive = source == nullptr
                       ? nullptr
                       : zip_open_from_source(
                             source, ZIP_RDONLY | ZIP_CHECKCONS, &zip_error);
  if (archive == nullptr) {
    error = zip_error_strerror(&zip_error);
    if (source != nullptr) zip_source_free(source);
    zip_error_fini(&zip_error);
    return nullptr;
  }
  zip_error_fini(&zip_error);
  return std::make_unique<ZipReader>(archive);
}

std::unique_ptr<ArchiveWriter> OpenZipWriter(const std::string& path,
                                             const std::string& original,
                                             std::string& error) {
  int code = 0;
  zip_t* source = nullptr;
  if (!original.empty()) {
    source = zip_open(original.c_str(), ZIP_RDONLY, &code);
    if (source == nullptr) {
      error = ZipErrorText(code);
      return nullptr;
    }
  }
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
  if (archive == nullptr) {
    error = ZipErrorText(code);
    if (source != nullptr) zip_discard(source);
    return nullptr;
  }
  return std::make_unique<ZipWriter>(archive, source);
}

}  // namespace zelvora::workbook
