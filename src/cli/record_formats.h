// The three record writers behind MakeRecordWriter, one file each.
#ifndef ZELVORA_CLI_RECORD_FORMATS_H_
#define ZELVORA_CLI_RECORD_FORMATS_H_

#include <memory>

#include "cli/birth_date_text.h"
#include "cli/output_buffer.h"
#include "cli/record_writer.h"
#include "cli/sentences.h"

namespace zelvora::cli {

std::unique_ptr<RecordWriter> MakeTextRecords(OutputBuffer& out,
                                              BirthDateText& dates,
                                              const Sentences& sentences);
std::unique_ptr<RecordWriter> MakeCsvRecords(OutputBuffer& out,
                                             BirthDateText& dates);
std::unique_ptr<RecordWriter> MakeJsonlRecords(OutputBuffer& out,
                                               BirthDateText& dates);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_RECORD_FORMATS_H_
