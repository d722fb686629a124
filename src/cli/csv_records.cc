// csv output: a header line, then one line of six fields per code.
#include <memory>
#include <string_view>

#include "cli/csv_quoting.h"
#include "cli/record_formats.h"

namespace zelvora::cli {
namespace {

class CsvRecords final : public RecordWriter {
 public:
  CsvRecords(OutputBuffer& out, BirthDateText& dates)
      : out_(out), dates_(dates) {}

  void Header() override {
    char separator = '\0';
    for (const std::string_view name : kVerdictFieldNames) {
      if (separator != '\0') out_.Append(separator);
      out_.Append(name);
      separator = ',';
    }
    out_.Append('\n');
  }

  void Record(std::string_view input, const CodeVerdict& verdict) override {
    if (verdict.has_code) {
      out_.Append(std::string_view(verdict.code.data(), verdict.code.size()));
    } else {
      WriteAddedCsvField(out_, ',', input);
    }
    WriteCsvVerdictFields(
        out_, ',', verdict,
        verdict.has_code ? dates_.Of(verdict) : std::string_view());
    out_.Append('\n');
  }

 private:
  OutputBuffer& out_;
  BirthDateText& dates_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeCsvRecords(OutputBuffer& out,
                                             BirthDateText& dates) {
  return std::make_unique<CsvRecords>(out, dates);
}

}  // namespace zelvora::cli
