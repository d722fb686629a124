// A byte source read ahead on a thread of its own, so that producing bytes
// (inflating an entry; parsing the sheet and writing the added cells) runs
// while the reader works on those that came before (parsing them;
// deflating them). A build without threads (the web page's WebAssembly)
// links read_ahead_one_thread.cc instead, which reads the source as it is
// asked.
#ifndef ZELVORA_WORKBOOK_READ_AHEAD_H_
#define ZELVORA_WORKBOOK_READ_AHEAD_H_

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "workbook/archive.h"

namespace zelvora::workbook {

class ReadAhead final : public ByteSource {
 public:
  // `inner` is read only on the thread, which starts at the first Read.
  explicit ReadAhead(ByteSource& inner) : inner_(inner) {}
  explicit ReadAhead(std::unique_ptr<ByteSource> inner)
      : owned_(std::move(inner)), inner_(*owned_) {}
  ~ReadAhead() override;
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::string Error() const override;

 private:
  void Produce();

  static constexpr std::size_t kChunk = std::size_t{256} * 1024;
  static constexpr std::size_t kMostChunks = 8;

  std::unique_ptr<ByteSource> owned_;
  ByteSource& inner_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> chunks_;  // guarded by mutex_
  std::size_t first_read_ = 0;      // of chunks_.front()
  bool ended_ = false;              // guarded by mutex_
  bool failed_ = false;             // guarded by mutex_
  bool stop_ = false;               // guarded by mutex_
  std::string error_;               // guarded by mutex_
};

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_READ_AHEAD_H_
