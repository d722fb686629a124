// JudgeInputLines on several threads: the program's thread reads the input
// in blocks of whole lines and writes their output in order, while worker
// threads judge the blocks, each into a text of its own. A fixed ring of
// blocks bounds the memory. A line longer than a block is left to the
// one-thread reader, which streams it.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cli/code_lines.h"

namespace zelvora::cli {
namespace {

constexpr std::size_t kBlockSize = std::size_t{32} * 1024;
constexpr unsigned kMostWorkers = 4;

// Output written into a text in memory.
class TextSink final : public ByteSink {
 public:
  WriteResult Write(std::string_view bytes) override {
    target->append(bytes);
    return {};
  }
  std::string* target = nullptr;
};

// The bytes held back, then the rest of the input.
class PrefixedInput final : public InputBytes {
 public:
  PrefixedInput(std::string prefix, InputBytes& rest)
      : prefix_(std::move(prefix)), rest_(rest) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size,
                      std::string& error) override {
    if (given_ == prefix_.size()) return rest_.Read(buffer, size, error);
    const std::size_t n = std::min(size, prefix_.size() - given_);
    std::copy_n(prefix_.data() + given_, n, buffer);
    given_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string prefix_;
  std::size_t given_ = 0;
  InputBytes& rest_;
};

struct Block {
  enum class State : std::uint8_t { kFree, kQueued, kDone };
  State state = State::kFree;
  std::string lines;   // whole lines
  std::string output;  // their records
  CodeJudge::Tally tally;
};

class Pipeline {
 public:
  Pipeline(unsigned workers, const RecordWriterMaker& make, CliContext& context)
      : blocks_(std::size_t{2} * workers),
        context_(context),
        worker_dates_(workers, context.dates) {
    for (BirthDateText& dates : worker_dates_) {
      threads_.emplace_back([this, &make, &dates] { Work(make, dates); });
    }
  }
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;
  ~Pipeline() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // The next block to fill, once it is free; earlier blocks that are done
  // are written meanwhile.
  Block& NextFree() {
    Block& block = blocks_[filled_ % blocks_.size()];
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      WriteDone(lock);
      if (block.state == Block::State::kFree) return block;
      block_done_.wait(lock);
    }
  }

  void Submit(Block& block) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      block.state = Block::State::kQueued;
      queue_.push_back(&block);
      ++filled_;
    }
    work_ready_.notify_one();
  }

  // Writes every submitted block, in order.
  void Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      WriteDone(lock);
      if (written_ == filled_) return;
      block_done_.wait(lock);
    }
  }

 private:
  // Writes the done blocks that are next in order. Called with the lock
  // held; the writing itself happens without it.
  void WriteDone(std::unique_lock<std::mutex>& lock) {
    for (;;) {
      Block& block = blocks_[written_ % blocks_.size()];
      if (written_ == filled_ || block.state != Block::State::kDone) return;
      lock.unlock();
      context_.out.Append(block.output);
      context_.judge.Add(block.tally);
      lock.lock();
      block.state = Block::State::kFree;
      ++written_;
    }
  }

  void Work(const RecordWriterMaker& make, BirthDateText& dates) {
    TextSink sink;
    OutputBuffer out(sink);
    const std::unique_ptr<RecordWriter> writer = make(out, dates);
    for (;;) {
      Block* block = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        block = queue_.front();
        queue_.pop_front();
      }
      block->output.clear();
      sink.target = &block->output;
      CodeJudge judge(context_.judge.Options());
      JudgeWholeLines(block->lines, *writer, judge);
      out.Flush();
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        block->tally = judge.Counted();
        block->state = Block::State::kDone;
      }
      block_done_.notify_one();
    }
  }

  std::vector<Block> blocks_;
  CliContext& context_;
  std::vector<BirthDateText> worker_dates_;  // one each: it holds a text
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable block_done_;
  std::deque<Block*> queue_;
  std::size_t filled_ = 0;   // blocks submitted
  std::size_t written_ = 0;  // blocks written
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace

RunEnd JudgeInputLines(InputBytes& input, std::string_view input_name,
                       RecordWriter& writer, const RecordWriterMaker& make,
                       CliContext& context) {
  const unsigned cores = std::thread::hardware_concurrency();
  const unsigned workers = std::min(kMostWorkers, cores > 1 ? cores - 1 : 0);
  // A person typing at a terminal gets each answer at once, which a block
  // of lines would hold back.
  // An observed run's verdicts come in input order from one thread.
  if (workers < 2 || input.Interactive() ||
      context.judge.Observer() != nullptr) {
    return JudgeLines(input, input_name, writer, context);
  }

  Pipeline pipeline(workers, make, context);
  std::string carry;  // the start of a line that the last block cut
  std::string error;
  for (;;) {
    if (context.out.Stopped()) return RunEnd::kDone;
    Block& block = pipeline.NextFree();
    block.lines.swap(carry);
    carry.clear();
    bool ended = false;
    while (!ended && block.lines.size() < kBlockSize) {
      const std::size_t had = block.lines.size();
      block.lines.resize(had + kBlockSize);
      const std::ptrdiff_t got =
          input.Read(block.lines.data() + had, kBlockSize, error);
      block.lines.resize(
          had + static_cast<std::size_t>(std::max<std::ptrdiff_t>(got, 0)));
      if (got < 0) {
        pipeline.Drain();
        context.errors.Report(input_name, error);
        return RunEnd::kInputError;
      }
      ended = got == 0;
    }
    if (ended) {
      if (!block.lines.empty()) pipeline.Submit(block);
      pipeline.Drain();
      return RunEnd::kDone;
    }
    const std::size_t last_newline = block.lines.rfind('\n');
    if (last_newline == std::string::npos) {
      // A line longer than a block: the one-thread reader streams it and
      // everything after it.
      pipeline.Drain();
      PrefixedInput rest(std::move(block.lines), input);
      block.lines = std::string();
      return JudgeLines(rest, input_name, writer, context);
    }
    carry.assign(block.lines, last_newline + 1);
    block.lines.resize(last_newline + 1);
    pipeline.Submit(block);
  }
}

}  // namespace zelvora::cli
