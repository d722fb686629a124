#include "cli/cli_program.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/birth_date_text.h"
#include "cli/cli_context.h"
#include "cli/cli_options.h"
#include "cli/code_generator.h"
#include "cli/code_lines.h"
#include "cli/csv_table.h"
#include "cli/option_docs.h"
#include "cli/record_writer.h"
#include "cli/sentences.h"
#include "cli/sheet_run.h"
#include "decode/date_settings.h"

namespace zelvora::cli {
namespace {

constexpr int kAllValid = 0;
constexpr int kSomeInvalid = 1;
constexpr int kTrouble = 2;

BirthDateText DatesFor(const CliOptions& options, ConsoleSystem& system) {
  DateChoice choice = options.date;
  if (choice == DateChoice::kDefault) {
    choice = options.format == OutputFormat::kText && !options.csv
                 ? DateChoice::kLocale
                 : DateChoice::kIso;
  }
  if (choice == DateChoice::kIso) return BirthDateText();
  DateSettings settings =
      LoadDateSettings(system.DateLocale(), LocaleTextForm::kUtf8);
  if (choice == DateChoice::kLayout) settings.ShortDateLayout = options.layout;
  return BirthDateText(std::move(settings));
}

// A code argument that names a file was most likely meant as a table.
void HintAtFiles(const std::vector<std::string>& codes, ConsoleSystem& system,
                 CliContext& context) {
  for (const std::string& code : codes) {
    if (VerifyCode(code, context.judge.Options()).status ==
            CodeStatus::kValid ||
        !system.IsRegularFile(code)) {
      continue;
    }
    const bool plain = std::all_of(code.begin(), code.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' ||
             c == '/' || c == '\\' || c == ':';
    });
    context.errors.Report(
        code, "a file, not a code: to check the table in it, use --csv " +
                  (plain ? code : '"' + code + '"'));
  }
}

// Judges the codes of the mode the options ask for.
RunEnd RunMode(const CliOptions& options, ConsoleSystem& system,
               CliContext& context) {
  if (options.sheet_file) return JudgeWorkbook(options, system, context);
  if (!options.codes.empty() && !options.csv) {
    const auto writer =
        MakeRecordWriter(options.format, context.out, context.dates,
                         SentencesFor(system.UserLanguage()));
    writer->Header();
    JudgeArguments(options.codes, *writer, context);
    HintAtFiles(options.codes, system, context);
    return RunEnd::kDone;
  }
  std::unique_ptr<InputBytes> input;
  std::string name = "standard input";
  if (options.csv && options.csv_file) {
    std::string error;
    name = *options.csv_file;
    input = system.OpenFile(name, error);
    if (!input) {
      context.errors.Report(name, error);
      return RunEnd::kInputError;
    }
  } else {
    input = system.StandardInput();
  }
  if (options.csv) return JudgeTable(*input, name, options, context);
  const Sentences& sentences = SentencesFor(system.UserLanguage());
  const auto writer =
      MakeRecordWriter(options.format, context.out, context.dates, sentences);
  writer->Header();
  const RecordWriterMaker make = [&](OutputBuffer& out, BirthDateText& dates) {
    return MakeRecordWriter(options.format, out, dates, sentences);
  };
  const RunEnd end = JudgeInputLines(*input, name, *writer, make, context);
  if (end == RunEnd::kDone && !context.judge.Counted().any_code &&
      !context.out.Stopped()) {
    context.errors.Report(name,
                          "no codes: the input is empty or holds only blank "
                          "lines");
  }
  return end;
}

}  // namespace

int RunCli(ConsoleSystem& system, RunObserver* observer) {
  StreamSink out_sink(system, OutputStream::kOut);
  StreamSink err_sink(system, OutputStream::kErr);
  OutputBuffer out(out_sink);
  OutputBuffer err(err_sink);
  ErrorLog errors(err);

  const ParsedCommandLine parsed = ParseCommandLine(system.Arguments());
  if (!parsed.error.empty()) {
    errors.Report({}, parsed.error + " (see zelvora-cli --help)");
    return kTrouble;
  }
  const CliOptions& options = parsed.options;
  int status = kAllValid;
  const CalendarDate today = options.on.value_or(system.Today());
  if (options.help) {
    out.Append(HelpText());
  } else if (options.version) {
    out.Append(kProgramName);
    out.Append(" " ZELVORA_VERSION "\n");
  } else if (options.generate) {
    GenerateRequest request;
    request.count = *options.generate;
    request.first_day = options.born_from.value_or(kFirstBirthDay);
    request.last_day = options.born_to.value_or(
        std::clamp(DateToDayNumber(today), kFirstBirthDay, kLastBirthDay));
    request.sex = options.sex;
    request.seed = options.seed.value_or(system.RandomSeed());
    GenerateCodes(request, out);
  } else {
    const BirthDateTable birth_dates;
    CodeJudge judge(
        {DateToDayNumber(today), options.restore_zeros, &birth_dates},
        observer);
    BirthDateText dates = DatesFor(options, system);
    CliContext context{out, errors, judge, dates};
    const RunEnd end = RunMode(options, system, context);
    status = end == RunEnd::kInputError ? kTrouble
             : judge.AnyInvalid()       ? kSomeInvalid
                                        : kAllValid;
  }
  out.Flush();
  if (out.Result().outcome == WriteResult::kFailed) {
    errors.Report("standard output", out.Result().error);
    return kTrouble;
  }
  return status;
}

}  // namespace zelvora::cli
