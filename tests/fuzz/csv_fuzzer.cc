// The CSV reader and the verification over arbitrary bytes fed in chunks of
// arbitrary sizes. The reader must hand back every byte of the input, in
// order, as record bytes and line endings, whatever the chunks; every field
// value must get a verdict that is consistent with itself; and the table
// shape must be found or refused without failing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/csv_scanner.h"
#include "cli/table_shape.h"
#include "decode/check_digit.h"
#include "decode/code_verification.h"

namespace {

using zelvora::CodeStatus;
using zelvora::CodeVerdict;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void CheckVerdict(std::string_view value) {
  constexpr zelvora::DayNumber kReference = 46378;  // 22 December 2026
  for (const bool restore : {false, true}) {
    const CodeVerdict v = zelvora::VerifyCode(value, {kReference, restore});
    const bool ten_digit_status = v.status == CodeStatus::kValid ||
                                  v.status == CodeStatus::kCheckDigit ||
                                  v.status == CodeStatus::kFuture;
    if (v.has_code != ten_digit_status) Fail("code without its status");
    if (restore && v.status == CodeStatus::kNineDigits) {
      Fail("nine digits after restoring zeros");
    }
    if (!v.has_code) {
      if (v.age != -1) Fail("an age without a code");
      continue;
    }
    for (const char c : v.code) {
      if (c < '0' || c > '9') Fail("a code of other characters than digits");
    }
    if (v.birth_day < 1 || v.birth_day > 100000) Fail("birth day out of range");
    const bool check_ok =
        zelvora::CheckDigitOf(v.code.data()) == v.code[9] - '0';
    if (check_ok == (v.status == CodeStatus::kCheckDigit)) {
      Fail("check-digit status disagrees with the check digit");
    }
    if ((v.age >= 0) != (v.birth_day <= kReference)) Fail("age and future");
  }
}

class Rebuilder {
 public:
  void Raw(std::string_view bytes) { rebuilt.append(bytes); }
  void Value(std::string_view piece) {
    if (value_.size() < 512) value_.append(piece);
  }
  void FieldEnd() {
    CheckVerdict(value_);
    value_.clear();
  }
  void RecordEnd(std::string_view line_ending) { rebuilt.append(line_ending); }

  std::string rebuilt;

 private:
  std::string value_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const char delimiter = provider.PickValueInArray({',', ';', '\t', '"'});
  const std::size_t chunk = provider.ConsumeIntegralInRange<std::size_t>(1, 64);
  const std::string input = provider.ConsumeRemainingBytesAsString();

  Rebuilder rebuilder;
  zelvora::cli::CsvScanner scanner(delimiter);
  for (std::size_t pos = 0; pos < input.size(); pos += chunk) {
    scanner.Feed(std::string_view(input).substr(pos, chunk), rebuilder);
  }
  scanner.Finish(rebuilder);
  if (rebuilder.rebuilt != input) Fail("the reader lost or changed bytes");

  zelvora::cli::CliOptions options;
  // As a whole table and as a sample cut inside a record, with and without
  // a byte-order mark taken off before it.
  const bool cut = chunk % 2 != 0;
  zelvora::cli::FindTableShape(input, !cut, cut, options);
  return 0;
}
