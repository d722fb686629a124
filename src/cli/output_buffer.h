// Buffered output: bytes gather in a fixed area and go to a sink (one of
// the program's output streams, or a text in memory) in large writes. The
// first failure stops all further output; the caller asks Stopped() to end
// its work early.
#ifndef ZELVORA_CLI_OUTPUT_BUFFER_H_
#define ZELVORA_CLI_OUTPUT_BUFFER_H_

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "cli/console_system.h"

namespace zelvora::cli {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual WriteResult Write(std::string_view bytes) = 0;
};

// Standard output or standard error.
class StreamSink final : public ByteSink {
 public:
  StreamSink(ConsoleSystem& system, OutputStream stream)
      : system_(system), stream_(stream) {}
  WriteResult Write(std::string_view bytes) override {
    return system_.Write(stream_, bytes);
  }

 private:
  ConsoleSystem& system_;
  OutputStream stream_;
};

class OutputBuffer {
 public:
  static constexpr std::size_t kCapacity = std::size_t{64} * 1024;
  static constexpr std::size_t kShortText = 16;

  explicit OutputBuffer(ByteSink& sink) : sink_(&sink) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Append(std::string_view bytes) {
    if (bytes.size() > kCapacity - size_) {
      AppendLarge(bytes);
    } else if (bytes.size() <= kShortText) {
      // Most pieces are a few bytes: a plain loop beats a call to memcpy.
      // The count stays in a local, since a char store may alias a member.
      std::size_t size = size_;
      for (const char c : bytes) bytes_[size++] = c;
      size_ = size;
    } else {
      std::memcpy(bytes_.data() + size_, bytes.data(), bytes.size());
      size_ += bytes.size();
    }
  }
  void Append(char c) {
    if (size_ == kCapacity) Flush();
    bytes_[size_++] = c;
  }
  void AppendNumber(int value) {
    if (kCapacity - size_ < 16) Flush();
    char* start = bytes_.data() + size_;
    size_ += static_cast<std::size_t>(
        std::to_chars(start, start + 16, value).ptr - start);
  }
  // Room for `count` bytes written straight into the area; Commit says how
  // many were written. `count` is at most kCapacity.
  char* Reserve(std::size_t count) {
    if (kCapacity - size_ < count) Flush();
    return bytes_.data() + size_;
  }
  void Commit(std::size_t count) { size_ += count; }

  void Flush();

  // Whether output has ended: the reader went away or a write failed.
  bool Stopped() const { return result_.outcome != WriteResult::kWritten; }
  const WriteResult& Result() const { return result_; }

 private:
  void AppendLarge(std::string_view bytes);

  ByteSink* sink_;
  WriteResult result_;
  std::size_t size_ = 0;
  std::array<char, kCapacity> bytes_;
};

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_OUTPUT_BUFFER_H_
