// --sheet on a system with the workbook libraries: the workbook's format
// told from its first bytes, the edited copy written to a temporary file
// beside the output and renamed into place only when it is complete.
#include "cli/sheet_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/sheet_judge.h"
#include "workbook/freexl_grid.h"
#include "workbook/libzip_archive.h"
#include "workbook/ods_workbook.h"
#include "workbook/xls_workbook.h"
#include "workbook/xlsx_workbook.h"

namespace zelvora::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kZipMagic = "PK\x03\x04";
constexpr std::string_view kOle2Magic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// A file made for this run, removed unless it is kept.
class TemporaryFile {
 public:
  // In `folder`, named after `base`; empty Path() when it cannot be made.
  TemporaryFile(const fs::path& folder, const std::string& base,
                std::string& error) {
    std::string name = (folder / ("." + base + ".zelvora-XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
      error = folder.string() + ": " + std::strerror(errno);
      return;
    }
    ::close(fd);
    path_ = name;
  }
  ~TemporaryFile() {
    if (!path_.empty()) {
      std::error_code ignored;
      fs::remove(path_, ignored);
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const fs::path& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  fs::path path_;
};

// A file opened with the C library's streams, closed when it goes: the
// C++ streams would bring their locales into the page's workbook module.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const fs::path& path, const char* mode) {
  return File(std::fopen(path.c_str(), mode));
}

fs::path TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? fs::path(folder)
                                              : fs::path("/tmp");
}

bool CopyInput(InputBytes& input, const fs::path& to, std::string& error) {
  File out = OpenFile(to, "wb");
  bool written = out != nullptr;
  std::vector<char> buffer(kReadChunkSize);
  for (;;) {
    const std::ptrdiff_t got = input.Read(buffer.data(), buffer.size(), error);
    if (got < 0) return false;
    if (got == 0) break;
    const auto size = static_cast<std::size_t>(got);
    written = written && std::fwrite(buffer.data(), 1, size, out.get()) == size;
  }
  if (!written || std::fclose(out.release()) != 0) {
    error = to.string() + ": cannot be written";
    return false;
  }
  return true;
}

std::string StartOf(const fs::path& path) {
  std::string start(8, '\0');
  const File in = OpenFile(path, "rb");
  start.resize(in ? std::fread(start.data(), 1, start.size(), in.get()) : 0);
  return start;
}

// An OLE2 file holding an encrypted OOXML package names its stream
// "EncryptedPackage" in its directory, in UTF-16. The file is searched a
// read at a time, not held whole: only the name's length less one byte is
// kept from one read to the next, where the name may be cut.
bool HoldsEncryptedPackage(const fs::path& path) {
  std::string name;
  for (const char c : std::string_view("EncryptedPackage")) {
    name += c;
    name += '\0';
  }
  const File in = OpenFile(path, "rb");
  if (!in) return false;
  std::string window;
  std::vector<char> buffer(kReadChunkSize);
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
    window.append(buffer.data(), got);
    if (window.find(name) != std::string::npos) return true;
    window.erase(0, window.size() - std::min(window.size(), name.size() - 1));
  }
  return false;
}

// The archive to write at `written`, a copy of `original` (when given) to
// edit. mkstemp only reserved the name: libzip makes the file anew.
std::unique_ptr<workbook::ArchiveWriter> OpenWriter(
    const TemporaryFile& written, const std::string& original,
    std::string& error) {
  std::error_code ignored;
  fs::remove(written.Path(), ignored);
  return workbook::OpenZipWriter(written.Path().string(), original, error);
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

class WorkbookRun {
 public:
  WorkbookRun(const CliOptions& options, ConsoleSystem& system,
              CliContext& context)
      : options_(options), system_(system), context_(context) {}

  RunEnd Run() {
    const std::string& file = *options_.sheet_file;
    const std::string& output = *options_.sheet_output;
    const bool to_stdout = output == "-";
    input_name_ = file == "-" ? "standard input" : file;
    if (to_stdout && system_.IsConsole(OutputStream::kOut)) {
      return Fail("--output",
                  "a workbook is not written to a terminal: "
                  "give a file, or redirect standard output");
    }
    if (file != "-" && !to_stdout && SameFile(file, output)) {
      return Fail("--output",
                  "the output may not be the workbook read (" + output + ")");
    }
    const fs::path out_path(output);
    const fs::path folder =
        to_stdout ? TemporaryFolder()
                  : (out_path.has_parent_path() ? out_path.parent_path()
                                                : fs::path("."));
    const std::string base =
        to_stdout ? std::string("workbook") : out_path.filename().string();
    std::string error;

    // The input as a file libzip can seek in.
    fs::path in_path = file;
    std::unique_ptr<TemporaryFile> saved;
    if (file == "-") {
      saved =
          std::make_unique<TemporaryFile>(TemporaryFolder(), "input", error);
      if (saved->Path().empty()) return Fail(input_name_, error);
      const auto input = system_.StandardInput();
      if (!CopyInput(*input, saved->Path(), error)) {
        return Fail(input_name_, error);
      }
      in_path = saved->Path();
    } else {
      const auto input = system_.OpenFile(file, error);
      if (!input) return Fail(input_name_, error);
    }

    const std::string start = StartOf(in_path);
    if (start.starts_with(kOle2Magic)) {
      if (HoldsEncryptedPackage(in_path)) {
        return Fail(input_name_, "the workbook is password-protected");
      }
      return RunXls(in_path, folder, base, to_stdout, out_path);
    }
    if (!start.starts_with(kZipMagic)) {
      return Fail(input_name_,
                  "not a workbook (.xlsx, .xlsm, .ods or .xls) by its "
                  "content");
    }
    const auto reader = workbook::OpenZipReader(in_path.string(), error);
    if (!reader) {
      return Fail(input_name_, "a damaged zip archive: " + error);
    }
    const bool ooxml = workbook::IsOoxmlPackage(*reader);
    if (!ooxml && !workbook::IsOdsPackage(*reader)) {
      return Fail(input_name_, "a zip archive that is not a workbook");
    }

    TemporaryFile written(folder, base, error);
    if (written.Path().empty()) return Fail(output, error);
    const auto writer = OpenWriter(written, in_path.string(), error);
    if (!writer) return Fail(output, error);

    SheetJudge judge(options_, context_.judge);
    const workbook::EditOutcome outcome =
        ooxml ? workbook::EditXlsx(*reader, *writer, Choice(), judge)
              : workbook::EditOds(*reader, *writer, Choice(), judge);
    if (!outcome.ok) return Fail(input_name_, outcome.error);
    Found(outcome, judge);
    return Finish(written, to_stdout, out_path);
  }

 private:
  void Found(const workbook::EditOutcome& outcome,
             const SheetJudge& judge) const {
    if (RunObserver* observer = context_.judge.Observer()) {
      observer->SheetFound(outcome.sheet_name, judge.CodeColumn(),
                           judge.CodeHeader());
    }
  }

  workbook::SheetChoice Choice() const {
    workbook::SheetChoice choice;
    if (options_.sheet_name) {
      if (options_.sheet_name->number != 0) {
        choice.number = options_.sheet_name->number;
      } else {
        choice.name = options_.sheet_name->name;
      }
    }
    return choice;
  }

  RunEnd Finish(TemporaryFile& written, bool to_stdout,
                const fs::path& out_path) {
    if (to_stdout) return CopyToStandardOutput(written.Path());
    std::error_code rename_error;
    fs::rename(written.Path(), out_path, rename_error);
    if (rename_error) return Fail(out_path.string(), rename_error.message());
    written.Keep();
    return RunEnd::kDone;
  }

  // An .xls comes back as a new .xlsx.
  RunEnd RunXls(const fs::path& in_path, const fs::path& folder,
                const std::string& base, bool to_stdout,
                const fs::path& out_path) {
    std::string error;
    const auto grid = workbook::OpenXlsGrid(in_path.string(), error);
    if (!grid) return Fail(input_name_, error);
    TemporaryFile written(folder, base, error);
    if (written.Path().empty()) return Fail(out_path.string(), error);
    const auto writer = OpenWriter(written, {}, error);
    if (!writer) return Fail(out_path.string(), error);
    SheetJudge judge(options_, context_.judge);
    const workbook::EditOutcome outcome =
        workbook::ConvertXls(*grid, *writer, Choice(), judge);
    if (!outcome.ok) return Fail(input_name_, outcome.error);
    Found(outcome, judge);
    context_.errors.Report(
        input_name_,
        "an .xls workbook is written back as .xlsx (its values, without "
        "formatting or formulas), since nothing here writes .xls");
    return Finish(written, to_stdout, out_path);
  }

  RunEnd Fail(std::string_view where, std::string_view what) {
    context_.errors.Report(where, what);
    return RunEnd::kInputError;
  }

  RunEnd CopyToStandardOutput(const fs::path& path) {
    const File in = OpenFile(path, "rb");
    if (!in) return Fail(input_name_, path.string() + ": cannot be read");
    std::vector<char> buffer(kReadChunkSize);
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
      context_.out.Append(std::string_view(buffer.data(), got));
    }
    // A read that stops short is a failure, not a shorter workbook.
    if (std::ferror(in.get()) != 0) {
      return Fail(input_name_, path.string() + ": cannot be read");
    }
    return RunEnd::kDone;
  }

  const CliOptions& options_;
  ConsoleSystem& system_;
  CliContext& context_;
  std::string input_name_;
};

}  // namespace

RunEnd JudgeWorkbook(const CliOptions& options, ConsoleSystem& system,
                     CliContext& context) {
  return WorkbookRun(options, system, context).Run();
}

}  // namespace zelvora::cli
