/*
 * Prepares the styles part in two passes, since a tag's new count must be written before its
 * children are seen. ReadStylesFacts counts the cell formats and finds an unused number format id;
 * EditStyles then copies the part with the additions. The new cell formats go after the existing
 * ones, so the indexes that cells already use stay valid. The facts must come from the same part
 * that is edited.
 */
#include "workbook/xlsx_styles.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "workbook/bounded_entry.h"
#include "workbook/xml_copy_edit.h"
#include "workbook/xml_stream.h"

namespace zelvora::workbook {
namespace {

// The styles part with two cell formats added: the built-in short date
// (number format 14) and a boolean format, "TRUE";"TRUE";"FALSE", without
// which LibreOffice shows a boolean cell as 1 or 0 (Excel shows TRUE and
// FALSE either way).
constexpr std::string_view kBooleanFormat =
    "&quot;TRUE&quot;;&quot;TRUE&quot;;&quot;FALSE&quot;";

class StylesCount final : public XmlEvents {
 public:
  void Start(std::string_view name, std::span<const XmlAttribute> a,
             XmlSpan) override {
    const std::string_view local = LocalName(name);
    // The flag keeps out the xf elements of cellStyleXfs, which would shift the index that added
    // cells refer to.
    if (local == "cellXfs") in_cell_xfs_ = true;
    if (local == "cellStyleXfs") facts.has_style_xfs = true;
    if (in_cell_xfs_ && local == "xf") ++facts.cell_xfs;
    if (local == "numFmt") {
      const std::string_view id = AttributeValue(a, "numFmtId");
      std::size_t n = 0;
      std::from_chars(id.data(), id.data() + id.size(), n);
      // Ends one above the highest id in use, in whatever order they come: 164 and 170 give 171.
      // Ids of 60000 and above are passed over, and an unreadable id leaves n at 0, which changes
      // nothing.
      if (n >= facts.free_format && n < 60000) facts.free_format = n + 1;
    }
  }
  void End(std::string_view name, XmlSpan) override {
    if (LocalName(name) == "cellXfs") in_cell_xfs_ = false;
  }
  void Text(std::string_view, XmlSpan) override {}

  StylesFacts facts;

 private:
  bool in_cell_xfs_ = false;
};

class StylesEdit final : public XmlCopyEdit {
 public:
  StylesEdit(std::unique_ptr<ByteSource> input, const StylesFacts& count)
      : XmlCopyEdit(std::move(input)), count_(count) {}

 private:
  void OnStart(std::string_view name, std::span<const XmlAttribute> a,
               XmlSpan span) override {
    const std::string_view local = LocalName(name);
    ++depth_;
    if (local == "styleSheet") {
      prefix_ = std::string(name.substr(0, name.size() - local.size()));
      return;
    }
    // The schema puts numFmts first among the root's children, so the first child settles it:
    // either it is numFmts, or a new one goes in before it. In the latter case control runs on,
    // since that child may itself be cellXfs.
    if (depth_ == 2 && !formats_done_) {
      formats_done_ = true;
      CopyTo(span.offset);
      const std::string_view tag = InputBytes(span);
      if (local != "numFmts") {
        Emit("<" + prefix_ + "numFmts count=\"1\">" + Format() + "</" +
             prefix_ + "numFmts>");
      } else if (tag.ends_with("/>")) {  // <numFmts count="0"/>
        Emit("<" + prefix_ + "numFmts count=\"1\">" + Format() + "</" +
             prefix_ + "numFmts>");
        // The empty element is replaced whole, and `skip_end_` makes its end event add nothing
        // more.
        SkipTo(span.End());
        skip_end_ = true;
        return;
      } else {
        // Only the opening tag is rewritten here; the format itself goes in before the closing
        // tag, after the existing ones.
        Emit(WithAttribute(tag, "count", std::to_string(Formats(a) + 1)));
        SkipTo(span.End());
        in_formats_ = true;
        return;
      }
    }
    // The new count comes from the formats actually counted, not from the attribute: 5 become 7. A
    // tag without a count is left without one.
    if (local != "cellXfs") return;
    CopyTo(span.offset);
    if (HasAttribute(a, "count")) {
      Emit(WithAttribute(InputBytes(span), "count",
                         std::to_string(count_.cell_xfs + 2)));
      SkipTo(span.End());
    }
  }

  void OnEnd(std::string_view name, XmlSpan span) override {
    --depth_;
    const std::string_view local = LocalName(name);
    if (local == "numFmts") {
      if (skip_end_) {
        skip_end_ = false;
      } else if (in_formats_) {
        CopyTo(span.offset);
        Emit(Format());
        in_formats_ = false;
      }
      return;
    }
    if (local != "cellXfs") return;
    // With 5 formats, at 0 to 4, the date becomes 5 and the boolean 6. SheetEdit relies on this
    // order.
    CopyTo(span.offset);
    // An xfId points into cellStyleXfs, so it is written only when that list exists.
    const std::string xf_id = count_.has_style_xfs ? " xfId=\"0\"" : "";
    Emit("<" + prefix_ +
         "xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\"" + xf_id +
         " applyNumberFormat=\"1\"/><" + prefix_ + "xf numFmtId=\"" +
         std::to_string(count_.free_format) +
         "\" fontId=\"0\" fillId=\"0\" borderId=\"0\"" + xf_id +
         " applyNumberFormat=\"1\"/>");
  }

  std::string Format() const {
    return "<" + prefix_ + "numFmt numFmtId=\"" +
           std::to_string(count_.free_format) + "\" formatCode=\"" +
           std::string(kBooleanFormat) + "\"/>";
  }

  // A missing or unreadable count is taken as 0.
  static std::size_t Formats(std::span<const XmlAttribute> a) {
    const std::string_view text = AttributeValue(a, "count");
    std::size_t n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
  }

  StylesFacts count_;
  std::string prefix_;
  int depth_ = 0;
  bool formats_done_ = false;
  bool in_formats_ = false;
  bool skip_end_ = false;
};

}  // namespace

bool ReadStylesFacts(ArchiveReader& archive, std::size_t index,
                     StylesFacts& facts, std::string& error) {
  StylesCount count;
  if (!ParseEntry(archive, index, count, error)) return false;
  facts = count.facts;
  return true;
}

std::unique_ptr<ByteSource> EditStyles(std::unique_ptr<ByteSource> input,
                                       const StylesFacts& facts) {
  return std::make_unique<StylesEdit>(std::move(input), facts);
}

}  // namespace zelvora::workbook
