// The workbook reader over arbitrary input: either the bytes of a zip
// archive (through libzip, as a file would be read), or the parts of an
// OOXML or OpenDocument package given directly, so that the XML of the
// sheet, the shared strings, the styles and the workbook are mutated
// without first having to form a valid zip. Every edit must end with a
// result or a message, the edited parts read to their end.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_context.h"
#include "cli/cli_options.h"
#include "cli/sheet_judge.h"
#include "workbook/archive.h"
#include "workbook/libzip_archive.h"
#include "workbook/ods_workbook.h"
#include "workbook/xlsx_workbook.h"

namespace {

using zelvora::workbook::ArchiveReader;
using zelvora::workbook::ArchiveWriter;
using zelvora::workbook::ByteSource;
using zelvora::workbook::EntryInfo;

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size());
    std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
  }
  std::string Error() const override { return {}; }

 private:
  std::string_view bytes_;
};

// A package of named parts, without a zip around them.
class PartsReader final : public ArchiveReader {
 public:
  void Add(std::string name, std::string bytes) {
    EntryInfo info;
    info.name = std::move(name);
    info.size = bytes.size();
    info.compressed_size = bytes.size();
    entries_.push_back(info);
    bytes_.push_back(std::move(bytes));
  }
  std::size_t EntryCount() const override { return entries_.size(); }
  const EntryInfo& Entry(std::size_t index) const override {
    return entries_[index];
  }
  std::unique_ptr<ByteSource> Open(std::size_t index, std::string&) override {
    return std::make_unique<MemorySource>(bytes_[index]);
  }

 private:
  std::vector<EntryInfo> entries_;
  std::vector<std::string> bytes_;
};

// Reads each replaced part to its end, as the zip writer would.
class DrainWriter final : public ArchiveWriter {
 public:
  bool Replace(std::size_t, ByteSource& content, std::string&) override {
    sources_.push_back(&content);
    return true;
  }
  bool Add(const std::string&, ByteSource& content, std::string&) override {
    sources_.push_back(&content);
    return true;
  }
  bool Commit(std::string& error) override {
    std::vector<char> buffer(4096);
    for (ByteSource* source : sources_) {
      for (;;) {
        const std::ptrdiff_t got = source->Read(buffer.data(), buffer.size());
        if (got < 0) {
          error = source->Error();
          if (error.empty()) Fail("a part failed without a message");
          return false;
        }
        if (got == 0) break;
      }
    }
    return true;
  }

 private:
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
  std::vector<ByteSource*> sources_;
};

constexpr std::string_view kRels =
    "<Relationships><Relationship Id=\"r\" Type=\"x/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
constexpr std::string_view kBookRels =
    "<Relationships><Relationship Id=\"a\" Type=\"x/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"b\" "
    "Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship "
    "Id=\"c\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const int mode = provider.ConsumeIntegralInRange(0, 2);
  zelvora::cli::CliOptions options;
  if (provider.ConsumeBool()) options.birth_column = {3, {}};
  zelvora::cli::CodeJudge judge({46023});
  zelvora::cli::SheetJudge sheet_judge(options, judge);
  zelvora::workbook::SheetChoice choice;
  DrainWriter writer;

  if (mode == 0) {
    const std::string bytes = provider.ConsumeRemainingBytesAsString();
    std::string error;
    const auto reader =
        zelvora::workbook::OpenZipReaderFromMemory(bytes, error);
    if (!reader) return 0;
    if (zelvora::workbook::IsOoxmlPackage(*reader)) {
      zelvora::workbook::EditXlsx(*reader, writer, choice, sheet_judge);
    } else if (zelvora::workbook::IsOdsPackage(*reader)) {
      zelvora::workbook::EditOds(*reader, writer, choice, sheet_judge);
    }
    return 0;
  }
  PartsReader reader;
  if (mode == 1) {
    reader.Add("[Content_Types].xml", "<Types/>");
    reader.Add("_rels/.rels", std::string(kRels));
    reader.Add("xl/_rels/workbook.xml.rels", std::string(kBookRels));
    reader.Add("xl/workbook.xml",
               "<workbook><sheets><sheet name=\"S\" r:id=\"a\"/></sheets>"
               "</workbook>");
    reader.Add("xl/sharedStrings.xml", provider.ConsumeRandomLengthString());
    reader.Add("xl/styles.xml", provider.ConsumeRandomLengthString());
    reader.Add("xl/worksheets/sheet1.xml",
               provider.ConsumeRemainingBytesAsString());
    zelvora::workbook::EditXlsx(reader, writer, choice, sheet_judge);
  } else {
    reader.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet");
    reader.Add("content.xml", provider.ConsumeRemainingBytesAsString());
    zelvora::workbook::EditOds(reader, writer, choice, sheet_judge);
  }
  return 0;
}
