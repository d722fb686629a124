// The built Windows programs, read as files. The dialog: a stripped PE32 GUI
// executable that needs only DLLs Windows ships, whose resources are the
// dialog template of the layout table and the failure report's texts. Both
// it and zelvora-cli.exe: the icon at every size Windows asks for, the
// manifest, a version record of their own, and no link time in the header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pe_file.h"
#include "ui/dialog_layout.h"
#include "zelvora_config.h"

namespace zelvora {
namespace {

using pe::Dword;
using pe::PeFile;
using pe::Resource;
using pe::WideText;
using pe::Word;

constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtDialog = 5;
constexpr std::uint16_t kRtString = 6;
constexpr std::uint16_t kRtGroupIcon = 14;
constexpr std::uint16_t kRtVersion = 16;
constexpr std::uint16_t kRtManifest = 24;
constexpr std::uint16_t kNeutralLanguage = 0;

constexpr std::uint32_t kDsSetFont = 0x0040;

// The project's version as the fixed part of a version record holds it: two
// double words, major and minor, then patch and tweak.
constexpr std::uint32_t kVersionNumbers[] = {ZELVORA_VERSION_NUMBERS};
constexpr std::uint32_t kVersionHigh =
    kVersionNumbers[0] << 16 | kVersionNumbers[1];
constexpr std::uint32_t kVersionLow =
    kVersionNumbers[2] << 16 | kVersionNumbers[3];

const char kFailureText[] =
    "Приозошла ошибка. Убедитесь, что код введён и состоит из десяти цифр.";

// What tells the two programs apart in the tests both take.
struct Program {
  const char* path;
  const char* internal_name;
  const char* original_filename;
};

const Program kDialogProgram = {ZELVORA_WIN32_EXE, "Zelvora", "zelvora.exe"};
const Program kCliProgram = {ZELVORA_WIN32_CLI_EXE, "zelvora-cli",
                             "zelvora-cli.exe"};

// A program of the win32 preset, or a skip (a failure under CI) when it has
// not been built.
class LoadedProgram {
 protected:
  void Load(const char* path) {
    std::string error;
    file_ = PeFile::Load(path, error);
    if (!file_) {
      const char* ci = std::getenv("CI");
      if (ci != nullptr && std::string(ci) == "true") {
        FAIL() << error << " (cmake --build --preset win32 first)";
      }
      GTEST_SKIP() << error << " (cmake --build --preset win32 first)";
    }
  }

  const Resource& Only(std::uint16_t type) {
    const std::vector<const Resource*> found = file_->OfType(type);
    EXPECT_EQ(found.size(), 1u) << "resources of type " << type;
    if (found.empty()) {
      static const Resource kNone;
      return kNone;
    }
    return *found.front();
  }

  std::optional<PeFile> file_;
};

// The dialog program.
class BuiltProgram : public LoadedProgram, public ::testing::Test {
 protected:
  void SetUp() override { Load(kDialogProgram.path); }
};

// Each of the two programs.
class EveryProgram : public LoadedProgram,
                     public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override { Load(GetParam().path); }
};

INSTANTIATE_TEST_SUITE_P(WindowsPrograms, EveryProgram,
                         ::testing::Values(kDialogProgram, kCliProgram),
                         [](const ::testing::TestParamInfo<Program>& param) {
                           return param.index == 0 ? std::string("Dialog")
                                                   : std::string("Cli");
                         });

std::size_t AlignedToDword(std::size_t at) {
  return (at + 3) & ~std::size_t{3};
}

// A dialog template's "none, ordinal or text" field.
struct NameOrOrdinal {
  std::optional<std::uint16_t> ordinal;
  std::string text;
};

NameOrOrdinal ReadNameOrOrdinal(std::span<const std::uint8_t> data,
                                std::size_t& at) {
  NameOrOrdinal field;
  if (Word(data, at) == 0xFFFF) {
    field.ordinal = Word(data, at + 2);
    at += 4;
  } else {
    field.text = WideText(data, at);
  }
  return field;
}

TEST_F(BuiltProgram, IsAStrippedGuiProgramNeedingOnlySystemDlls) {
  EXPECT_EQ(file_->header().machine, 0x014C);         // i386
  EXPECT_EQ(file_->header().optional_magic, 0x010B);  // PE32
  EXPECT_EQ(file_->header().subsystem, 2);            // Windows GUI
  EXPECT_EQ(file_->header().symbol_count, 0u) << "not stripped";
  // Everything else (the C++ runtime, libgcc, winpthread) is linked in.
  const std::set<std::string> kShippedWithWindows = {
      "KERNEL32.DLL", "USER32.DLL", "GDI32.DLL",  "COMCTL32.DLL",
      "SHELL32.DLL",  "OLE32.DLL",  "MSVCRT.DLL", "ADVAPI32.DLL"};
  ASSERT_FALSE(file_->imported_dlls().empty());
  for (std::string dll : file_->imported_dlls()) {
    for (char& c : dll) c = static_cast<char>(std::toupper(c));
    EXPECT_TRUE(kShippedWithWindows.count(dll)) << dll;
  }
}

TEST_F(BuiltProgram, EveryResourceHasTheNeutralLanguage) {
  for (const Resource& resource : file_->resources()) {
    EXPECT_EQ(resource.language, kNeutralLanguage)
        << "type " << resource.type.number.value_or(0) << " "
        << resource.type.name;
  }
}

TEST_F(BuiltProgram, DialogTemplateIsTheLayoutTable) {
  SCOPED_TRACE(
      "the table's credits text comes from this build's ZELVORA_* settings, "
      "the program's from build/win32's: configure both alike");
  const DialogTemplate& layout = AboutBoxTemplate();
  const Resource& dialog = Only(kRtDialog);
  EXPECT_EQ(dialog.name.name, layout.name);
  const std::span<const std::uint8_t> data(dialog.data);

  // A standard template, not the extended one (which starts 1, 0xFFFF).
  ASSERT_NE(Dword(data, 0), 0xFFFF0001u) << "an extended template";
  EXPECT_EQ(Dword(data, 0), layout.style) << std::hex << Dword(data, 0);
  EXPECT_EQ(Dword(data, 4), layout.ex_style);
  ASSERT_EQ(Word(data, 8), layout.controls.size());
  EXPECT_EQ(static_cast<std::int16_t>(Word(data, 10)), layout.x);
  EXPECT_EQ(static_cast<std::int16_t>(Word(data, 12)), layout.y);
  EXPECT_EQ(static_cast<std::int16_t>(Word(data, 14)), layout.cx);
  EXPECT_EQ(static_cast<std::int16_t>(Word(data, 16)), layout.cy);
  std::size_t at = 18;
  const NameOrOrdinal menu = ReadNameOrOrdinal(data, at);
  EXPECT_TRUE(!menu.ordinal && menu.text.empty()) << "a menu";
  const NameOrOrdinal window_class = ReadNameOrOrdinal(data, at);
  EXPECT_TRUE(!window_class.ordinal && window_class.text.empty())
      << "a window class";
  EXPECT_EQ(WideText(data, at), layout.caption);
  ASSERT_TRUE(Dword(data, 0) & kDsSetFont);
  EXPECT_EQ(Word(data, at), layout.font_points);
  at += 2;
  EXPECT_EQ(WideText(data, at), layout.font_face);

  for (const ControlTemplate& control : layout.controls) {
    SCOPED_TRACE("control " + std::to_string(control.id) + " " + control.text);
    at = AlignedToDword(at);
    EXPECT_EQ(Dword(data, at), control.style)
        << std::hex << Dword(data, at) << " != " << control.style;
    EXPECT_EQ(Dword(data, at + 4), control.ex_style);
    EXPECT_EQ(static_cast<std::int16_t>(Word(data, at + 8)), control.x);
    EXPECT_EQ(static_cast<std::int16_t>(Word(data, at + 10)), control.y);
    EXPECT_EQ(static_cast<std::int16_t>(Word(data, at + 12)), control.cx);
    EXPECT_EQ(static_cast<std::int16_t>(Word(data, at + 14)), control.cy);
    EXPECT_EQ(Word(data, at + 16), control.id);
    at += 18;
    const NameOrOrdinal control_class = ReadNameOrOrdinal(data, at);
    EXPECT_EQ(control_class.ordinal,
              static_cast<std::uint16_t>(control.control_class))
        << "class recorded as \"" << control_class.text << "\"";
    const NameOrOrdinal text = ReadNameOrOrdinal(data, at);
    EXPECT_FALSE(text.ordinal);
    EXPECT_EQ(text.text, control.text);
    EXPECT_EQ(Word(data, at), 0) << "creation data";
    at += 2;
  }
  EXPECT_EQ(AlignedToDword(at), AlignedToDword(data.size()))
      << "more than the table's controls";
}

// The string table keeps 16 entries a block, block n + 1 holding the ids
// 16n to 16n + 15, each a count of UTF-16 units and the units.
std::optional<std::string> StringEntry(
    const std::vector<const Resource*>& blocks, std::uint32_t id) {
  for (const Resource* block : blocks) {
    if (block->name.number != id / 16 + 1) continue;
    const std::span<const std::uint8_t> data(block->data);
    std::size_t at = 0;
    for (std::uint32_t index = 0; index < id % 16; ++index) {
      at += 2 + 2 * std::size_t{Word(data, at)};
    }
    const std::uint16_t length = Word(data, at);
    if (length == 0) return std::nullopt;
    return WideText(data, at + 2, length);
  }
  return std::nullopt;
}

TEST_F(BuiltProgram, StringTableHoldsTheFailureReportTexts) {
  const std::vector<const Resource*> blocks = file_->OfType(kRtString);
  EXPECT_EQ(StringEntry(blocks, 65511), kFailureText);
  EXPECT_EQ(StringEntry(blocks, 65507), kFailureText);
  EXPECT_EQ(StringEntry(blocks, 65512), "Application Error");
  // 69 characters: every one of them fits the report's 256.
  std::size_t characters = 0;
  for (const char c : std::string(kFailureText)) {
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }
  EXPECT_EQ(characters, 69u);
}

// Every size that Windows asks for at 100 % to 200 % of its scale, and the
// one Explorer shows in large views: 32-bit bitmaps with their masks, the
// largest a PNG file. The pictures are the Linux icons' (one script draws
// both), so only the format is checked here.
TEST_P(EveryProgram, IconAtEverySizeWindowsAsksFor) {
  const Resource& group = Only(kRtGroupIcon);
  const std::span<const std::uint8_t> dir(group.data);
  EXPECT_EQ(Word(dir, 2), 1) << "type: icon";
  const std::vector<int> kSizes = {16, 20, 24, 32, 40, 48, 64, 256};
  ASSERT_EQ(Word(dir, 4), kSizes.size()) << "images in the group";
  std::vector<int> sizes;
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    const std::size_t entry = 6 + 14 * i;
    const int size = dir[entry] == 0 ? 256 : dir[entry];
    sizes.push_back(size);
    EXPECT_EQ(dir[entry + 1] == 0 ? 256 : dir[entry + 1], size) << "square";
    EXPECT_EQ(Word(dir, entry + 6), 32) << size << " px: bits per pixel";
    const std::uint16_t id = Word(dir, entry + 12);
    const Resource* image = nullptr;
    for (const Resource* candidate : file_->OfType(kRtIcon)) {
      if (candidate->name.number == id) image = candidate;
    }
    ASSERT_NE(image, nullptr) << size << " px: image " << id;
    EXPECT_EQ(Dword(dir, entry + 8), image->data.size()) << size << " px";
    const std::span<const std::uint8_t> data(image->data);
    if (size == 256) {
      EXPECT_EQ(Dword(data, 0), 0x474E5089u) << "a PNG file";
      continue;
    }
    EXPECT_EQ(Dword(data, 0), 40u) << size << " px: BITMAPINFOHEADER";
    EXPECT_EQ(Dword(data, 4), static_cast<std::uint32_t>(size));
    EXPECT_EQ(Dword(data, 8), 2u * static_cast<std::uint32_t>(size))
        << "the colours and the mask";
    EXPECT_EQ(Word(data, 14), 32);
    // Header, BGRA pixels, then a 1-bit mask in rows of whole DWORDs,
    // bottom-up: the corners transparent, the middle opaque.
    const std::size_t mask_row = (static_cast<std::size_t>(size) + 31) / 32 * 4;
    const std::size_t mask = 40 + 4 * static_cast<std::size_t>(size * size);
    EXPECT_EQ(data.size(), mask + mask_row * static_cast<std::size_t>(size));
    EXPECT_EQ(data[mask] & 0x80, 0x80) << size << " px: bottom-left corner";
    const std::size_t middle = static_cast<std::size_t>(size) / 2;
    EXPECT_EQ(
        data[mask + middle * mask_row + middle / 8] & (0x80 >> middle % 8), 0)
        << size << " px: centre";
  }
  EXPECT_EQ(sizes, kSizes);
}

// The manifest's parts, each as the manifest's text writes it.
TEST_P(EveryProgram, ManifestAsksForTheSystemLookAndNothingElse) {
  const std::vector<const Resource*> manifests = file_->OfType(kRtManifest);
  ASSERT_EQ(manifests.size(), 1u);
  EXPECT_EQ(manifests[0]->name.number, 1) << "the process's manifest";
  const std::string text(manifests[0]->data.begin(), manifests[0]->data.end());
  for (const char* part :
       {"name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
        "publicKeyToken=\"6595b64144ccf1df\"", ">true</dpiAware>",
        // Windows 7, 8, 8.1, and 10 and 11.
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "level=\"asInvoker\""}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  // Per-monitor awareness needs WM_DPICHANGED, which the dialog leaves to
  // the system; the UTF-8 code page would break its CP1251 texts.
  for (const char* part : {"<dpiAwareness", "PerMonitor", "<activeCodePage"}) {
    EXPECT_EQ(text.find(part), std::string::npos) << part;
  }
}

// Two builds of one commit give the same bytes only without the link time.
TEST_P(EveryProgram, NoLinkTimeInTheHeader) {
  EXPECT_EQ(file_->header().time_stamp, 0u);
}

// One node of the version record: its key, value and children.
struct VersionNode {
  std::string key;
  std::uint16_t type = 0;
  std::span<const std::uint8_t> value;
  std::vector<VersionNode> children;
};

VersionNode ReadVersionNode(std::span<const std::uint8_t> data) {
  VersionNode node;
  const std::size_t length = std::min<std::size_t>(Word(data, 0), data.size());
  const std::uint16_t value_length = Word(data, 2);
  node.type = Word(data, 4);
  std::size_t at = 6;
  node.key = WideText(data, at);
  at = AlignedToDword(at);
  // A text value counts UTF-16 units, a binary one bytes.
  const std::size_t value_bytes =
      std::min<std::size_t>(node.type == 1 ? 2u * value_length : value_length,
                            length > at ? length - at : 0);
  node.value = data.subspan(at, value_bytes);
  at = AlignedToDword(at + value_bytes);
  while (at + 6 <= length) {
    const std::size_t child_length = Word(data, at);
    if (child_length == 0) break;
    node.children.push_back(
        ReadVersionNode(data.subspan(at, std::min(child_length, length - at))));
    at = AlignedToDword(at + child_length);
  }
  return node;
}

std::string TextValue(const VersionNode& node) {
  std::size_t at = 0;
  return WideText(node.value, at);
}

TEST_P(EveryProgram, VersionRecord) {
  const Resource& version = Only(kRtVersion);
  const VersionNode root = ReadVersionNode(version.data);
  EXPECT_EQ(root.key, "VS_VERSION_INFO");
  ASSERT_EQ(root.value.size(), 52u) << "VS_FIXEDFILEINFO";
  const std::span<const std::uint8_t> fixed = root.value;
  EXPECT_EQ(Dword(fixed, 0), 0xFEEF04BDu);
  EXPECT_EQ(Dword(fixed, 8), kVersionHigh) << "file version";
  EXPECT_EQ(Dword(fixed, 12), kVersionLow) << "file version";
  EXPECT_EQ(Dword(fixed, 16), kVersionHigh) << "product version";
  EXPECT_EQ(Dword(fixed, 20), kVersionLow) << "product version";
  EXPECT_EQ(Dword(fixed, 24), 0x3Fu) << "flag mask";
  EXPECT_EQ(Dword(fixed, 28), 0u) << "flags";
  EXPECT_EQ(Dword(fixed, 32), 0x00000004u) << "VOS__WINDOWS32";
  EXPECT_EQ(Dword(fixed, 36), 1u) << "VFT_APP";
  EXPECT_EQ(Dword(fixed, 40), 0u) << "subtype";
  EXPECT_EQ(Dword(fixed, 44), 0u) << "file date";
  EXPECT_EQ(Dword(fixed, 48), 0u) << "file date";

  ASSERT_EQ(root.children.size(), 2u);
  const VersionNode& strings = root.children[0];
  EXPECT_EQ(strings.key, "StringFileInfo");
  ASSERT_EQ(strings.children.size(), 1u) << "string blocks";
  const VersionNode& block = strings.children[0];
  EXPECT_EQ(block.key, "041904E3");
  std::vector<std::string> keys;
  for (const VersionNode& entry : block.children) {
    keys.push_back(entry.key);
    EXPECT_FALSE(TextValue(entry).empty()) << entry.key;
  }
  EXPECT_EQ(keys,
            (std::vector<std::string>{
                "CompanyName", "FileDescription", "FileVersion", "InternalName",
                "LegalCopyright", "LegalTrademarks", "OriginalFilename",
                "ProductName", "ProductVersion", "Comments"}));
  const std::vector<std::pair<std::size_t, std::string>> kFixedValues = {
      {2, ZELVORA_VERSION_QUAD},
      {3, GetParam().internal_name},
      {5, "-"},
      {6, GetParam().original_filename},
      {7, "Zelvora"},
      {8, ZELVORA_VERSION_QUAD}};
  for (const auto& [index, value] : kFixedValues) {
    if (index < block.children.size()) {
      EXPECT_EQ(TextValue(block.children[index]), value) << keys[index];
    }
  }

  const VersionNode& variables = root.children[1];
  EXPECT_EQ(variables.key, "VarFileInfo");
  ASSERT_EQ(variables.children.size(), 1u);
  EXPECT_EQ(variables.children[0].key, "Translation");
  const std::span<const std::uint8_t> translation = variables.children[0].value;
  ASSERT_EQ(translation.size(), 4u);
  EXPECT_EQ(Word(translation, 0), 0x0419) << "Russian";
  EXPECT_EQ(Word(translation, 2), 1251) << "code page";
}

// Each program says what it is in its own words.
TEST(ProgramDescriptions, DifferBetweenTheTwoPrograms) {
  std::vector<std::string> descriptions;
  for (const Program& program : {kDialogProgram, kCliProgram}) {
    std::string error;
    const std::optional<PeFile> file = PeFile::Load(program.path, error);
    if (!file) GTEST_SKIP() << error;
    const std::vector<const Resource*> records = file->OfType(kRtVersion);
    ASSERT_EQ(records.size(), 1u) << program.path;
    const VersionNode root = ReadVersionNode(records[0]->data);
    ASSERT_FALSE(root.children.empty() || root.children[0].children.empty());
    for (const VersionNode& entry : root.children[0].children[0].children) {
      if (entry.key == "FileDescription") {
        descriptions.push_back(TextValue(entry));
      }
    }
  }
  ASSERT_EQ(descriptions.size(), 2u);
  EXPECT_NE(descriptions[0], descriptions[1]);
}

}  // namespace
}  // namespace zelvora
