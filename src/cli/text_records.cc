// Text output for people: code, birth date, sex, age and the status as a
// sentence, in columns whose widths are fixed before the first line, so
// that the output can stream.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cli/record_formats.h"
#include "cli/utf8_echo.h"
#include "decode/cp1251.h"
#include "decode/utf8.h"

namespace zelvora::cli {
namespace {

constexpr std::size_t kCodeWidth = 10;
constexpr std::size_t kAgeWidth = 3;
constexpr std::string_view kGap = "  ";

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const Utf8Sequence sequence = FirstUtf8Sequence(text);
    if (sequence.kind != Utf8Kind::kCharacter) return false;
    text.remove_prefix(sequence.size);
  }
  return true;
}

class TextRecords final : public RecordWriter {
 public:
  TextRecords(OutputBuffer& out, BirthDateText& dates,
              const Sentences& sentences)
      : out_(out),
        dates_(dates),
        sentences_(sentences),
        date_width_(dates.Width()),
        sex_width_(std::max(Utf8CharacterCount(sentences.male),
                            Utf8CharacterCount(sentences.female))) {}

  // Input that is not UTF-8 is most likely a CP1251 export's (the Windows
  // Cyrillic code page): people see its letters, not a U+FFFD for each
  // byte.
  void Record(std::string_view input, const CodeVerdict& verdict) override {
    {
      Utf8Echo code(out_, EchoStyle::kText);
      if (!verdict.has_code && !IsUtf8(input)) {
        code.Write(Cp1251ToUtf8(input));
      } else {
        code.Write(CodeOrInput(input, verdict));
      }
      code.Finish();
      Pad(code.CharacterCount(), kCodeWidth);
    }
    out_.Append(kGap);
    const std::string_view date =
        verdict.has_code ? dates_.Of(verdict) : std::string_view();
    {
      Utf8Echo date_echo(out_, EchoStyle::kText);
      date_echo.Write(date);
      date_echo.Finish();
      Pad(date_echo.CharacterCount(), date_width_);
    }
    out_.Append(kGap);
    const std::string_view sex = !verdict.has_code ? std::string_view()
                                 : verdict.sex == Sex::kMale
                                     ? sentences_.male
                                     : sentences_.female;
    out_.Append(sex);
    Pad(Utf8CharacterCount(sex), sex_width_);
    out_.Append(kGap);
    std::size_t age_digits = 0;
    if (verdict.age >= 0) {
      for (int rest = verdict.age; rest != 0 || age_digits == 0; rest /= 10) {
        ++age_digits;
      }
    }
    Pad(age_digits, kAgeWidth);
    if (verdict.age >= 0) out_.AppendNumber(verdict.age);
    out_.Append(kGap);
    out_.Append(sentences_.status[static_cast<int>(verdict.status)]);
    out_.Append('\n');
  }

 private:
  void Pad(std::size_t used, std::size_t width) {
    for (; used < width; ++used) out_.Append(' ');
  }

  OutputBuffer& out_;
  BirthDateText& dates_;
  const Sentences& sentences_;
  std::size_t date_width_;
  std::size_t sex_width_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeTextRecords(OutputBuffer& out,
                                              BirthDateText& dates,
                                              const Sentences& sentences) {
  return std::make_unique<TextRecords>(out, dates, sentences);
}

}  // namespace zelvora::cli
