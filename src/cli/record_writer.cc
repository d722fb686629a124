#include "cli/record_writer.h"

#include <charconv>
#include <cstddef>
#include <memory>
#include <string_view>

#include "cli/csv_quoting.h"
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
                           const CodeVerdict& verdict, std::string_view date) {
  // Every code passes here: the fields go straight into the output area.
  const auto put = [](char* at, std::string_view text) {
    for (const char c : text) *at++ = c;
    return at;
  };
  const bool plain_date = IsPlainAddedField(date, delimiter);
  constexpr std::size_t kMostWithoutDate = 64;
  char* start = out.Reserve(kMostWithoutDate + (plain_date ? date.size() : 0));
  char* p = start;
  *p++ = delimiter;
  p = put(p, verdict.status == CodeStatus::kValid ? "true" : "false");
  *p++ = delimiter;
  p = put(p, StatusKeyword(verdict.status));
  *p++ = delimiter;
  if (plain_date) {
    p = put(p, date);
  } else {
    out.Commit(static_cast<std::size_t>(p - start));
    WriteAddedCsvField(out, delimiter, date);
    start = p = out.Reserve(kMostWithoutDate);
  }
  *p++ = delimiter;
  if (verdict.has_code) {
    p = put(p, SexKeyword(verdict.sex));
  }
  *p++ = delimiter;
  if (verdict.age >= 0) p = std::to_chars(p, p + 12, verdict.age).ptr;
  out.Commit(static_cast<std::size_t>(p - start));
}

}  // namespace zelvora::cli
