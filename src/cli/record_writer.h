// The output of codes given as arguments or lines, one record each, in the
// three formats: text (aligned columns for people), csv and jsonl. The
// columns are code, valid, status, birth_date, sex, age.
//
// A record's code is the ten digits as read, or else the input as given
// (nothing for a line too long to hold, which its caller does not give).
#ifndef ZELVORA_CLI_RECORD_WRITER_H_
#define ZELVORA_CLI_RECORD_WRITER_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "cli/birth_date_text.h"
#include "cli/output_buffer.h"
#include "cli/sentences.h"
#include "decode/code_verification.h"

namespace zelvora::cli {

enum class OutputFormat : std::uint8_t { kText, kCsv, kJsonl };

class RecordWriter {
 public:
  virtual ~RecordWriter() = default;

  virtual void Header() {}
  virtual void Record(std::string_view input, const CodeVerdict& verdict) = 0;
};

// The code column's text: the ten digits, or the input when there are none.
inline std::string_view CodeOrInput(std::string_view input,
                                    const CodeVerdict& verdict) {
  return verdict.has_code
             ? std::string_view(verdict.code.data(), verdict.code.size())
             : input;
}

std::unique_ptr<RecordWriter> MakeRecordWriter(OutputFormat format,
                                               OutputBuffer& out,
                                               BirthDateText& dates,
                                               const Sentences& sentences);

// The names of the fields of a verdict, as csv output's header and the
// columns added to a table or a sheet name them; then those of the two
// that compare it with a table's own birth date and sex.
inline constexpr std::array<std::string_view, 6> kVerdictFieldNames = {
    "code", "valid", "status", "birth_date", "sex", "age"};
inline constexpr std::string_view kBirthMatchesName = "birth_date_matches";
inline constexpr std::string_view kSexMatchesName = "sex_matches";

// The fields after the code, shared by csv output and the columns added to
// a table: ",valid,status,birth_date,sex,age" with `delimiter`. `date` is
// the birth date's text as the output holds it (empty without a code);
// a layout may give it a delimiter, a quote or a leading sign, so it is
// written as an added field.
void WriteCsvVerdictFields(OutputBuffer& out, char delimiter,
                           const CodeVerdict& verdict, std::string_view date);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_RECORD_WRITER_H_
