#include "cli/record_writer.h"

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
  out.Append(delimiter);
  out.Append(verdict.status == CodeStatus::kValid ? "true" : "false");
  out.Append(delimiter);
  out.Append(StatusKeyword(verdict.status));
  out.Append(delimiter);
  if (verdict.has_code) out.Append(dates.Of(verdict));
  out.Append(delimiter);
  if (verdict.has_code) {
    out.Append(verdict.sex == Sex::kMale ? "male" : "female");
  }
  out.Append(delimiter);
  if (verdict.age >= 0) out.AppendNumber(verdict.age);
}

}  // namespace zelvora::cli
