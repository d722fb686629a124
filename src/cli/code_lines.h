// Codes given as arguments or read one a line, each written as a record.
#ifndef ZELVORA_CLI_CODE_LINES_H_
#define ZELVORA_CLI_CODE_LINES_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/birth_date_text.h"
#include "cli/cli_context.h"
#include "cli/console_system.h"
#include "cli/output_buffer.h"
#include "cli/record_writer.h"

namespace zelvora::cli {

// An argument as long as a line too long to hold gets the same record.
void JudgeArguments(const std::vector<std::string>& codes, RecordWriter& writer,
                    CliContext& context);

// Judges `lines`: whole lines, each ending with LF (or CRLF), but for the
// last, which may have none.
void JudgeWholeLines(std::string_view lines, RecordWriter& writer,
                     CodeJudge& judge);

// Lines end with LF or CRLF; a last line without one counts too. A line
// longer than the read buffer is never held whole: it is judged as it
// streams through, with the verdict it would have whole, and its record's
// code is the ten digits or nothing, as for a table's long cell. One
// thread. From a terminal, the records of what each read brought are
// written at once.
RunEnd JudgeLines(InputBytes& input, std::string_view input_name,
                  RecordWriter& writer, CliContext& context);

// A record writer of the output's format over another output buffer and
// date text, for judging lines on other threads.
using RecordWriterMaker = std::function<std::unique_ptr<RecordWriter>(
    OutputBuffer& out, BirthDateText& dates)>;

// The same as JudgeLines, with the same output, but spread over threads
// where the build has them (the implementation is chosen by the build).
RunEnd JudgeInputLines(InputBytes& input, std::string_view input_name,
                       RecordWriter& writer, const RecordWriterMaker& make,
                       CliContext& context);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CODE_LINES_H_
