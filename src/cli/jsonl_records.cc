// jsonl output: one JSON object a line, null where a value is empty; input
// that is not UTF-8 is echoed with U+FFFD for each bad byte.
#include <memory>
#include <string_view>

#include "cli/record_formats.h"
#include "cli/utf8_echo.h"

namespace zelvora::cli {
namespace {

class JsonlRecords final : public RecordWriter {
 public:
  JsonlRecords(OutputBuffer& out, BirthDateText& dates)
      : out_(out), dates_(dates) {}

  void Record(std::string_view input, const CodeVerdict& verdict) override {
    out_.Append("{\"code\":\"");
    {
      Utf8Echo code(out_, EchoStyle::kJson);
      code.Write(CodeOrInput(input, verdict));
      code.Finish();
    }
    out_.Append(verdict.status == CodeStatus::kValid
                    ? "\",\"valid\":true,\"status\":\""
                    : "\",\"valid\":false,\"status\":\"");
    out_.Append(StatusKeyword(verdict.status));
    out_.Append("\",\"birth_date\":");
    if (verdict.has_code) {
      out_.Append('"');
      Utf8Echo date(out_, EchoStyle::kJson);
      date.Write(dates_.Of(verdict));
      date.Finish();
      out_.Append(verdict.sex == Sex::kMale ? "\",\"sex\":\"male\""
                                            : "\",\"sex\":\"female\"");
    } else {
      out_.Append("null,\"sex\":null");
    }
    out_.Append(",\"age\":");
    if (verdict.age >= 0) {
      out_.AppendNumber(verdict.age);
    } else {
      out_.Append("null");
    }
    out_.Append("}\n");
  }

 private:
  OutputBuffer& out_;
  BirthDateText& dates_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeJsonlRecords(OutputBuffer& out,
                                               BirthDateText& dates) {
  return std::make_unique<JsonlRecords>(out, dates);
}

}  // namespace zelvora::cli
