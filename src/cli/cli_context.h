// What every mode of zelvora-cli works with: the output, the messages on
// standard error, the judge that verifies each code and keeps the tally for
// the exit status (and tells the run's observer, if any, of each verdict),
// and the birth-date text.
#ifndef ZELVORA_CLI_CLI_CONTEXT_H_
#define ZELVORA_CLI_CLI_CONTEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/birth_date_text.h"
#include "cli/output_buffer.h"
#include "cli/run_observer.h"
#include "decode/code_verification.h"

namespace zelvora::cli {

inline constexpr std::string_view kProgramName = "zelvora-cli";

// Input is read in chunks of this size, so that memory stays the same
// whatever the length of the input or of one of its lines.
inline constexpr std::size_t kReadChunkSize = std::size_t{64} * 1024;

class CodeJudge {
 public:
  explicit CodeJudge(const VerificationOptions& options,
                     RunObserver* observer = nullptr)
      : options_(options), observer_(observer) {}

  CodeVerdict Judge(std::string_view cell) {
    CodeVerdict verdict = VerifyCode(cell, options_);
    Count(verdict);
    Tell(cell, verdict);
    return verdict;
  }
  // A line read as a code. A blank line holds no code: it gets its record
  // (`empty`) but leaves the exit status alone, as a table's blank line
  // does.
  CodeVerdict JudgeLine(std::string_view line) {
    CodeVerdict verdict = VerifyCode(line, options_, false);
    if (verdict.status != CodeStatus::kEmpty) Count(verdict);
    Tell(line, verdict);
    return verdict;
  }

  struct Tally {
    bool any_code = false;  // anything but blank lines judged
    bool any_invalid = false;
  };
  const Tally& Counted() const { return tally_; }
  bool AnyInvalid() const { return tally_.any_invalid; }
  // Verdicts are observed in input order only when this judge gives them
  // all: an observed run judges on one thread.
  RunObserver* Observer() const { return observer_; }
  // For verdicts given by another judge with the same options.
  void Add(const Tally& other) {
    tally_.any_code = tally_.any_code || other.any_code;
    tally_.any_invalid = tally_.any_invalid || other.any_invalid;
  }
  const VerificationOptions& Options() const { return options_; }

 private:
  void Count(const CodeVerdict& verdict) {
    tally_.any_code = true;
    if (verdict.status != CodeStatus::kValid) tally_.any_invalid = true;
  }
  void Tell(std::string_view cell, const CodeVerdict& verdict) {
    if (observer_ != nullptr) observer_->Verdict(cell, verdict);
  }

  VerificationOptions options_;
  RunObserver* observer_;
  Tally tally_;
};

// Messages on standard error, each "zelvora-cli: WHERE: WHAT" on a line of
// its own, written at once.
class ErrorLog {
 public:
  explicit ErrorLog(OutputBuffer& err) : err_(err) {}

  void Report(std::string_view where, std::string_view what) {
    err_.Append(kProgramName);
    err_.Append(": ");
    if (!where.empty()) {
      err_.Append(where);
      err_.Append(": ");
    }
    err_.Append(what);
    err_.Append('\n');
    err_.Flush();
  }
  // WHERE is a file name and a line number.
  void ReportAtLine(std::string_view name, std::uint64_t line,
                    std::string_view what) {
    Report(std::string(name) + ":" + std::to_string(line), what);
  }

 private:
  OutputBuffer& err_;
};

struct CliContext {
  OutputBuffer& out;
  ErrorLog& errors;
  CodeJudge& judge;
  BirthDateText& dates;
};

// How a mode ended: kInputError when a message has been written and the
// exit status is 2.
enum class RunEnd : std::uint8_t { kDone, kInputError };

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CLI_CONTEXT_H_
