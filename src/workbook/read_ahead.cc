/*
 * A producer thread gathers bytes from the inner source into chunks of 256 KiB and queues at most
 * eight, and Read takes them out in order. One mutex guards the queue and the flags. One condition
 * variable serves both sides: it wakes the producer when a chunk leaves and the reader when one
 * arrives or the source ends.
 */
#include "workbook/read_ahead.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

namespace zelvora::workbook {

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  // Wakes a producer waiting on a full queue; one still filling a chunk finishes that first, and
  // join waits for it.
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ReadAhead::Produce() {
  for (;;) {
    std::string chunk(kChunk, '\0');
    std::size_t filled = 0;
    std::ptrdiff_t got = 1;
    while (filled < chunk.size()) {
      got = inner_.Read(chunk.data() + filled, chunk.size() - filled);
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    chunk.resize(filled);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stop_ || chunks_.size() < kMostChunks; });
    if (stop_) return;
    // Bytes read before an end or a failure are queued first, so Read hands them out before it
    // returns 0 or -1.
    if (!chunk.empty()) chunks_.push_back(std::move(chunk));
    if (got < 0) {
      failed_ = true;
      error_ = inner_.Error();
    }
    if (got <= 0) ended_ = true;
    changed_.notify_all();
    if (ended_) return;
  }
}

std::ptrdiff_t ReadAhead::Read(char* buffer, std::size_t size) {
  if (!thread_.joinable()) thread_ = std::thread(&ReadAhead::Produce, this);
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return !chunks_.empty() || ended_; });
  if (chunks_.empty()) return failed_ ? -1 : 0;
  const std::string& chunk = chunks_.front();
  const std::size_t n = std::min(size, chunk.size() - first_read_);
  std::copy_n(chunk.data() + first_read_, n, buffer);
  first_read_ += n;
  if (first_read_ == chunk.size()) {
    chunks_.pop_front();
    first_read_ = 0;
    changed_.notify_all();
  }
  return static_cast<std::ptrdiff_t>(n);
}

std::string ReadAhead::Error() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

}  // namespace zelvora::workbook
