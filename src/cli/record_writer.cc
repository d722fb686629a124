#include "cli/record_writer.h"

#include <charconv>
#include <cstddef>
#include <memory>
#include <string_view>

#include "cli/record_formats.h"

namespace zelvora::cli {

std::unique_ptr<RecordWriter> MakeRecordWriter(OutputFormat format,
                                               OutputBuffer& out,
                                               BirthDateText& dates,
                                               const Sentences& sentences) {
  switch (format) {
    case OutputFormat::kCsv:
      return MakeCsvRecords(out, dates);
    case OutputFormat::kJsonl:
      return MakeJsonlRecords(out, dates);
    case OutputFormat::kText:
      break;
  }
  return MakeTextRecords(out, dates, sentences);
}

void WriteCsvVerdictFields(OutputBuffer& out, char delimiter,
                           const CodeVerdict& verdict, BirthDateText& dates) {
  // Every code passes here: the fields go straight into the output area.
  const auto put = [](char* at, std::string_view text) {
    for (const char c : text) *at++ = c;
    return at;
  };
  const std::string_view date =
      verdict.has_code ? dates.Of(verdict) : std::string_view();
  constexpr std::size_t kMostWithoutDate = 64;
  char* const start = out.Reserve(kMostWithoutDate + date.size());
  char* p = start;
  *p++ = delimiter;
  p = put(p, verdict.status == CodeStatus::kValid ? "true" : "false");
  *p++ = delimiter;
  p = put(p, StatusKeyword(verdict.status));
  *p++ = delimiter;
  p = put(p, date);
  *p++ = delimiter;
  if (verdict.has_code) {
    p = put(p, verdict.sex == Sex::kMale ? "male" : "female");
  }
  *p++ = delimiter;
  if (verdict.age >= 0) p = std::to_chars(p, p + 12, verdict.age).ptr;
  out.Commit(static_cast<std::size_t>(p - start));
}

}  // namespace zelvora::cli
