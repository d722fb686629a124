#include "workbook/xlsx_workbook.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "decode/iso_date.h"
#include "workbook/bounded_entry.h"
#include "workbook/cell_reference.h"
#include "workbook/sheet_cells.h"
#include "workbook/xml_copy_edit.h"
#include "workbook/xml_stream.h"

namespace zelvora::workbook {
namespace {

// The rows a sheet's columns are told from.
constexpr std::size_t kSampleRows = 2000;

constexpr std::string_view kStrictNamespace = "http://purl.oclc.org/ooxml/";
constexpr std::string_view kStrictRefusal =
    "the workbook is in strict OOXML, which is not read: save it as an "
    "Excel Workbook (.xlsx) in its usual, transitional form";

struct Relationship {
  std::string id;
  std::string type;    // the last segment of the type: worksheet, styles, ...
  std::string target;  // the part's name in the archive
  bool strict = false;
};

std::string Folder(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos
             ? std::string()
             : std::string(part.substr(0, slash + 1));
}

std::string ResolveTarget(const std::string& folder, std::string_view target) {
  if (target.starts_with('/')) return std::string(target.substr(1));
  std::string base = folder;
  while (target.starts_with("../")) {
    target.remove_prefix(3);
    if (!base.empty()) base.pop_back();
    base = Folder(base);
  }
  return base + std::string(target);
}

std::string RelsName(std::string_view part) {
  const std::string folder = Folder(part);
  return folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

class RelationshipReader final : public XmlEvents {
 public:
  explicit RelationshipReader(std::string folder)
      : folder_(std::move(folder)) {}
  void Start(std::string_view name, std::span<const XmlAttribute> a,
             XmlSpan /*span*/) override {
    if (LocalName(name) != "Relationship") return;
    Relationship r;
    r.id = AttributeValue(a, "Id");
    const std::string_view type = AttributeValue(a, "Type");
    r.type = type.substr(type.rfind('/') + 1);
    r.strict = type.starts_with(kStrictNamespace);
    if (AttributeValue(a, "TargetMode") == "External") return;
    r.target = ResolveTarget(folder_, AttributeValue(a, "Target"));
    found.push_back(std::move(r));
  }
  void End(std::string_view, XmlSpan) override {}
  void Text(std::string_view, XmlSpan) override {}

  std::vector<Relationship> found;

 private:
  std::string folder_;
};

bool ReadRelationships(ArchiveReader& archive, std::string_view part,
                       std::vector<Relationship>& found, std::string& error) {
  const auto index = archive.Find(RelsName(part));
  if (!index) return true;
  RelationshipReader reader(Folder(part));
  if (!ParseEntry(archive, *index, reader, error)) return false;
  found = std::move(reader.found);
  return true;
}

struct SheetEntry {
  std::string name;
  std::string part;
};

struct Book {
  std::vector<SheetEntry> sheets;
  bool date1904 = false;
  std::optional<std::size_t> shared_strings;
  std::optional<std::size_t> styles;
};

class WorkbookReader final : public XmlEvents {
 public:
  void Start(std::string_view name, std::span<const XmlAttribute> a,
             XmlSpan /*span*/) override {
    const std::string_view local = LocalName(name);
    if (local == "workbook") {
      for (const XmlAttribute& attribute : a) {
        if (attribute.value.starts_with(kStrictNamespace)) strict = true;
      }
    } else if (local == "workbookPr") {
      const std::string_view value = AttributeValue(a, "date1904");
      date1904 = value == "1" || value == "true";
    } else if (local == "sheet") {
      sheets.push_back({std::string(AttributeValue(a, "name")),
                        std::string(AttributeValue(a, "id"))});
    }
  }
  void End(std::string_view, XmlSpan) override {}
  void Text(std::string_view, XmlSpan) override {}

  bool strict = false;
  bool date1904 = false;
  std::vector<SheetEntry> sheets;  // name and relationship id
};

bool ReadBook(ArchiveReader& archive, Book& book, std::string& error) {
  std::vector<Relationship> package;
  if (!ReadRelationships(archive, "", package, error)) return false;
  std::string workbook_part;
  for (const Relationship& r : package) {
    if (r.type == "officeDocument") {
      if (r.strict) {
        error = kStrictRefusal;
        return false;
      }
      workbook_part = r.target;
    }
  }
  const auto workbook = archive.Find(workbook_part);
  if (workbook_part.empty() || !workbook) {
    error = "the package holds no workbook (a document of another kind?)";
    return false;
  }
  WorkbookReader reader;
  if (!ParseEntry(archive, *workbook, reader, error)) return false;
  if (reader.strict) {
    error = kStrictRefusal;
    return false;
  }
  std::vector<Relationship> parts;
  if (!ReadRelationships(archive, workbook_part, parts, error)) return false;
  book.date1904 = reader.date1904;
  for (const Relationship& r : parts) {
    if (r.type == "sharedStrings") book.shared_strings = archive.Find(r.target);
    if (r.type == "styles") book.styles = archive.Find(r.target);
  }
  for (const SheetEntry& sheet : reader.sheets) {
    for (const Relationship& r : parts) {
      if (r.id == sheet.part && r.type == "worksheet") {
        book.sheets.push_back({sheet.name, r.target});
      }
    }
  }
  if (book.sheets.empty()) {
    error = "the workbook has no worksheet";
    return false;
  }
  return true;
}

// The shared strings a pass needs, the others skipped.
class SharedStrings final : public XmlEvents {
 public:
  // Keeps the strings whose index is marked in `wanted`.
  bool Load(ArchiveReader& archive, std::size_t index,
            const std::vector<bool>& wanted, std::string& error) {
    wanted_ = &wanted;
    offsets_.clear();
    text_.clear();
    count_ = 0;
    return ParseEntry(archive, index, *this, error);
  }
  std::string_view Get(std::size_t index) const { return Lookup(index); }

  void Start(std::string_view name, std::span<const XmlAttribute>,
             XmlSpan) override {
    const std::string_view local = LocalName(name);
    if (local == "si") {
      keep_ = count_ < wanted_->size() && (*wanted_)[count_];
      begin_ = text_.size();
    } else if (local == "rPh") {
      phonetic_ = true;
    } else if (local == "t" && !phonetic_) {
      in_text_ = keep_;
    }
  }
  void End(std::string_view name, XmlSpan) override {
    const std::string_view local = LocalName(name);
    if (local == "si") {
      if (keep_) offsets_.push_back({count_, begin_, text_.size()});
      ++count_;
      keep_ = false;
    } else if (local == "rPh") {
      phonetic_ = false;
    } else if (local == "t") {
      in_text_ = false;
    }
  }
  void Text(std::string_view text, XmlSpan) override {
    if (in_text_) text_.append(text);
  }

 private:
  struct Kept {
    std::size_t index;
    std::size_t begin;
    std::size_t end;
  };

  std::string_view Lookup(std::size_t index) const {
    // Kept in index order: a binary search.
    std::size_t low = 0;
    std::size_t high = offsets_.size();
    while (low < high) {
      const std::size_t mid = (low + high) / 2;
      if (offsets_[mid].index < index) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    if (low == offsets_.size() || offsets_[low].index != index) return {};
    return std::string_view(text_).substr(
        offsets_[low].begin, offsets_[low].end - offsets_[low].begin);
  }

  const std::vector<bool>* wanted_ = nullptr;
  std::vector<Kept> offsets_;
  std::string text_;
  std::size_t count_ = 0;
  std::size_t begin_ = 0;
  bool keep_ = false;
  bool in_text_ = false;
  bool phonetic_ = false;
};

std::optional<std::size_t> SharedIndex(const SheetCell& cell) {
  if (cell.type != "s") return std::nullopt;
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(
      cell.value.data(), cell.value.data() + cell.value.size(), index);
  if (error != std::errc() || end != cell.value.data() + cell.value.size()) {
    return std::nullopt;
  }
  return index;
}

void Mark(std::vector<bool>& marks, std::size_t index) {
  // Bounded by the sheet: no real workbook has a shared string index
  // beyond the cells it could fill.
  if (index >= (std::size_t{1} << 28)) return;
  if (marks.size() <= index) marks.resize(index + 1);
  marks[index] = true;
}

// A cell as a CSV export of the sheet would show it.
CellText TextOf(const SheetCell& cell, const SharedStrings& strings,
                bool as_date, bool date1904) {
  if (!cell.has_value) return {};
  if (cell.type == "s") {
    const auto index = SharedIndex(cell);
    return index ? CellText(strings.Get(*index)) : CellText();
  }
  if (cell.type == "b") return cell.value == "1" ? "TRUE" : "FALSE";
  if (cell.type == "d") return cell.value.substr(0, 10);
  if (cell.type.empty() || cell.type == "n") {
    if (as_date) {
      double serial = 0;
      const auto [end, error] = std::from_chars(
          cell.value.data(), cell.value.data() + cell.value.size(), serial);
      if (error == std::errc()) {
        if (const auto day = DayOfSerial(serial, date1904)) {
          std::string iso(10, '0');
          WriteIsoDate(DayNumberToDate(*day), iso.data());
          return iso;
        }
      }
    }
    return NumberText(cell.value);
  }
  return cell.value;  // str, inlineStr, e
}

// The one pass over a sheet before it is written: how wide it is, which
// rows hold values, and its first rows, from which the columns are chosen
// as soon as they are read; from then on the shared strings of the chosen
// columns are marked, so that only those are kept.
class SheetScan final : public XmlEvents {
 public:
  // Chooses the columns from the sample; false when there are none.
  std::function<bool()> choose;

  void Start(std::string_view name, std::span<const XmlAttribute> a,
             XmlSpan) override {
    cells_.Start(name, a);
    CheckError();
  }
  void End(std::string_view name, XmlSpan) override {
    switch (cells_.End(name)) {
      case SheetCells::Event::kCell:
        if (!cells_.Cell().has_value) break;
        if (chosen_) {
          MarkChosen(cells_.Cell());
        } else {
          row_cells_.push_back(cells_.Cell());
          if (const auto index = SharedIndex(cells_.Cell())) {
            Mark(sample_strings, *index);
          }
        }
        break;
      case SheetCells::Event::kRowEnd:
        if (cells_.RowHasValues()) {
          const std::uint32_t row = cells_.Row();
          if (rows_with_values.size() <= row) {
            rows_with_values.resize(std::size_t{row} + 1);
          }
          rows_with_values[row] = true;
          if (!chosen_) {
            sample.push_back(row_cells_);
            if (sample.size() == kSampleRows && !Choose()) {
              Fail("no columns");
            }
          }
        }
        row_cells_.clear();
        break;
      default:
        break;
    }
    CheckError();
  }
  void Text(std::string_view text, XmlSpan) override { cells_.Text(text); }

  std::size_t ColumnsUsed() const { return cells_.ColumnsUsed(); }
  bool Chosen() const { return chosen_; }
  bool NoColumns() const { return no_columns_; }

  // Once the sample is read (or the sheet ends before it is full).
  bool Choose() {
    if (!choose()) {
      no_columns_ = true;
      return false;
    }
    chosen_ = true;
    for (const std::vector<SheetCell>& row : sample) {
      for (const SheetCell& cell : row) MarkChosen(cell);
    }
    return true;
  }

  SheetColumns columns;
  std::vector<std::vector<SheetCell>> sample;
  std::vector<bool> sample_strings;
  std::vector<bool> wanted;  // the shared strings of the chosen columns
  std::vector<bool> rows_with_values;

 private:
  void MarkChosen(const SheetCell& cell) {
    if (cell.column != columns.code && cell.column != columns.birth &&
        cell.column != columns.sex) {
      return;
    }
    if (const auto index = SharedIndex(cell)) Mark(wanted, *index);
  }

  void CheckError() {
    if (!cells_.Error().empty()) Fail(cells_.Error());
  }
  SheetCells cells_;
  std::vector<SheetCell> row_cells_;
  bool chosen_ = false;
  bool no_columns_ = false;
};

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
    if (local == "cellXfs") in_cell_xfs_ = true;
    if (local == "cellStyleXfs") has_style_xfs = true;
    if (in_cell_xfs_ && local == "xf") ++cell_xfs;
    if (local == "numFmt") {
      const std::string_view id = AttributeValue(a, "numFmtId");
      std::size_t n = 0;
      std::from_chars(id.data(), id.data() + id.size(), n);
      if (n >= free_format && n < 60000) free_format = n + 1;
    }
  }
  void End(std::string_view name, XmlSpan) override {
    if (LocalName(name) == "cellXfs") in_cell_xfs_ = false;
  }
  void Text(std::string_view, XmlSpan) override {}

  std::size_t cell_xfs = 0;
  bool has_style_xfs = false;
  std::size_t free_format = 164;  // the first id of a workbook's own

 private:
  bool in_cell_xfs_ = false;
};

class StylesEdit final : public XmlCopyEdit {
 public:
  StylesEdit(std::unique_ptr<ByteSource> input, const StylesCount& count)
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
        SkipTo(span.End());
        skip_end_ = true;
        return;
      } else {
        Emit(WithAttribute(tag, "count", std::to_string(Formats(a) + 1)));
        SkipTo(span.End());
        in_formats_ = true;
        return;
      }
    }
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
    CopyTo(span.offset);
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

  static std::size_t Formats(std::span<const XmlAttribute> a) {
    const std::string_view text = AttributeValue(a, "count");
    std::size_t n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
  }

  const StylesCount& count_;
  std::string prefix_;
  int depth_ = 0;
  bool formats_done_ = false;
  bool in_formats_ = false;
  bool skip_end_ = false;
};

// The sheet with the added cells after its last column.
class SheetEdit final : public XmlCopyEdit {
 public:
  SheetEdit(std::unique_ptr<ByteSource> input, const SheetColumns& columns,
            std::size_t first_added, const std::vector<bool>& rows,
            const SharedStrings& strings, TableJudge& judge,
            std::optional<std::size_t> date_style, bool date1904)
      : XmlCopyEdit(std::move(input)),
        columns_(columns),
        first_added_(first_added),
        rows_(rows),
        strings_(strings),
        judge_(judge),
        date_style_(date_style),
        date1904_(date1904),
        header_(judge.HeaderNames()) {
    for (std::size_t i = 0; i < header_.size(); ++i) {
      names_.push_back(ColumnName(first_added_ + i));
    }
    boolean_attribute_ = " t=\"b\"";
    if (date_style_) {
      date_attribute_ = " s=\"" + std::to_string(*date_style_) + "\"";
      boolean_attribute_ =
          " s=\"" + std::to_string(*date_style_ + 1) + "\" t=\"b\"";
    }
  }

 private:
  void OnStart(std::string_view name, std::span<const XmlAttribute> a,
               XmlSpan span) override {
    const SheetCells::Event event = cells_.Start(name, a);
    if (!cells_.Error().empty()) return Stop(cells_.Error());
    if (event == SheetCells::Event::kDimension) {
      Dimension(a, span);
    } else if (event == SheetCells::Event::kRowStart &&
               HasAttribute(a, "spans") && RowHasValues(cells_.Row())) {
      std::string spans(AttributeValue(a, "spans"));
      const std::size_t colon = spans.rfind(':');
      if (colon != std::string::npos) {
        spans = spans.substr(0, colon + 1) +
                std::to_string(first_added_ + header_.size());
        CopyTo(span.offset);
        Emit(WithAttribute(InputBytes(span), "spans", spans));
        SkipTo(span.End());
      }
    }
  }

  void OnEnd(std::string_view name, XmlSpan span) override {
    switch (cells_.End(name)) {
      case SheetCells::Event::kCell: {
        const SheetCell& cell = cells_.Cell();
        if (cell.column == columns_.code) {
          code_ = TextOf(cell, strings_, false, date1904_);
        }
        if (cell.column == columns_.birth) {
          birth_ = TextOf(cell, strings_, true, date1904_);
        }
        if (cell.column == columns_.sex) {
          sex_ = TextOf(cell, strings_, false, date1904_);
        }
        break;
      }
      case SheetCells::Event::kRowEnd:
        if (cells_.RowHasValues()) {
          CopyTo(span.offset);
          AddCells();
        }
        code_.clear();
        birth_.clear();
        sex_.clear();
        break;
      default:
        break;
    }
  }

  void OnText(std::string_view text, XmlSpan) override { cells_.Text(text); }

  bool RowHasValues(std::uint32_t row) const {
    return row < rows_.size() && rows_[row];
  }

  void Dimension(std::span<const XmlAttribute> a, XmlSpan span) {
    const std::string_view ref = AttributeValue(a, "ref");
    const std::size_t colon = ref.find(':');
    const auto first = ParseCellReference(ref.substr(0, colon));
    const auto last = colon == std::string_view::npos
                          ? first
                          : ParseCellReference(ref.substr(colon + 1));
    if (!first || !last) return;
    const std::size_t last_column =
        std::max(last->column, first_added_ + header_.size() - 1);
    const std::uint32_t last_row = std::max<std::uint32_t>(last->row, 1);
    const std::string value = std::string(ref.substr(0, colon)) + ":" +
                              ColumnName(last_column) +
                              std::to_string(last_row);
    CopyTo(span.offset);
    Emit(WithAttribute(InputBytes(span), "ref", value));
    SkipTo(span.End());
  }

  void AddCells() {
    row_ = std::to_string(cells_.Row());
    p_ = &cells_.Prefix();
    out_.clear();
    last_ = kNoCell;
    if (!header_done_ && columns_.has_header) {
      header_done_ = true;
      for (std::size_t i = 0; i < header_.size(); ++i) {
        InlineString(i, header_[i]);
      }
      Emit(out_);
      return;
    }
    header_done_ = true;
    judge_.Judge(code_, birth_, sex_, added_);
    for (std::size_t i = 0; i < added_.size() && i < names_.size(); ++i) {
      const AddedCell& cell = added_[i];
      switch (cell.kind) {
        case AddedCell::kNone:
          break;
        case AddedCell::kText:
          InlineString(i, cell.text);
          break;
        case AddedCell::kBoolean:
          ValueCell(i, boolean_attribute_, cell.flag ? "1" : "0");
          break;
        case AddedCell::kNumber:
          ValueCell(i, {}, std::to_string(cell.number));
          break;
        case AddedCell::kDate: {
          const auto serial = DateSerial(cell.date, date1904_);
          if (!serial || !date_style_) {
            std::string iso(10, '0');
            WriteIsoDate(DayNumberToDate(cell.date), iso.data());
            InlineString(i, iso);
            break;
          }
          ValueCell(i, date_attribute_, std::to_string(*serial));
          break;
        }
      }
    }
    Emit(out_);
  }

  // <c r="REF" ATTRIBUTES>: the reference is left out where the cell
  // follows the one written before it, as a reader then counts on.
  void OpenCell(std::size_t i, std::string_view attributes) {
    out_ += '<';
    out_ += *p_;
    out_ += 'c';
    if (last_ == kNoCell || last_ + 1 != i) {
      out_ += " r=\"";
      out_ += names_[i];
      out_ += row_;
      out_ += '"';
    }
    last_ = i;
    out_ += attributes;
    out_ += '>';
  }

  void CloseTag(std::string_view local) {
    out_ += "</";
    out_ += *p_;
    out_ += local;
    out_ += '>';
  }

  void ValueCell(std::size_t i, std::string_view attributes,
                 std::string_view value) {
    OpenCell(i, attributes);
    out_ += '<';
    out_ += *p_;
    out_ += "v>";
    out_ += value;
    CloseTag("v");
    CloseTag("c");
  }

  void InlineString(std::size_t i, std::string_view text) {
    OpenCell(i, " t=\"inlineStr\"");
    out_ += '<';
    out_ += *p_;
    out_ += "is><";
    out_ += *p_;
    out_ += 't';
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
      out_ += " xml:space=\"preserve\"";
    }
    out_ += '>';
    AppendEscaped(out_, text);
    CloseTag("t");
    CloseTag("is");
    CloseTag("c");
  }

  static constexpr std::size_t kNoCell = static_cast<std::size_t>(-1);

  const SheetColumns& columns_;
  std::size_t first_added_;
  const std::vector<bool>& rows_;
  const SharedStrings& strings_;
  TableJudge& judge_;
  std::optional<std::size_t> date_style_;
  bool date1904_;
  std::vector<std::string> header_;
  std::vector<std::string> names_;  // the added columns' letters
  SheetCells cells_;
  CellText code_, birth_, sex_;
  std::vector<AddedCell> added_;
  std::string out_;
  std::string row_;
  const std::string* p_ = nullptr;
  std::size_t last_ = kNoCell;
  std::string date_attribute_;
  std::string boolean_attribute_;
  bool header_done_ = false;
};

struct ScannedSheet {
  std::size_t index = 0;  // of its entry
  SheetScan scan;
};

enum class Scanned : std::uint8_t { kColumns, kNoColumns, kBroken };

// A broken sheet ends the run; one without a code column may be passed by.
Scanned ScanSheet(ArchiveReader& archive, const Book& book,
                  const SheetEntry& sheet, SharedStrings& strings,
                  TableJudge& judge, ScannedSheet& out, std::string& error) {
  const auto index = archive.Find(sheet.part);
  if (!index) {
    error = "the sheet " + sheet.name + " is missing from the package";
    return Scanned::kBroken;
  }
  out.index = *index;
  SheetScan& scan = out.scan;
  std::string choose_error;
  scan.choose = [&] {
    if (book.shared_strings &&
        !strings.Load(archive, *book.shared_strings, scan.sample_strings,
                      choose_error)) {
      return false;
    }
    std::vector<std::vector<CellText>> rows;
    for (const std::vector<SheetCell>& cells : scan.sample) {
      std::vector<CellText>& row = rows.emplace_back();
      for (const SheetCell& cell : cells) {
        if (row.size() <= cell.column) row.resize(cell.column + 1);
        row[cell.column] = TextOf(cell, strings, false, book.date1904);
      }
    }
    if (!judge.Choose(rows, scan.columns, choose_error)) {
      choose_error = "sheet " + sheet.name + ": " + choose_error;
      return false;
    }
    return true;
  };
  const bool parsed = ParseEntry(archive, *index, scan, error);
  if (!parsed || (!scan.Chosen() && !scan.Choose())) {
    if (!scan.NoColumns()) return Scanned::kBroken;
    error = choose_error;
    // A shared strings table that cannot be read is no reason to pass on.
    return choose_error.starts_with("sheet ") ? Scanned::kNoColumns
                                              : Scanned::kBroken;
  }
  return Scanned::kColumns;
}

}  // namespace

std::optional<long long> DateSerial(DayNumber day, bool date1904) {
  if (date1904) {
    if (day < 1462) return std::nullopt;
    return day - 1462;
  }
  if (day < 2) return std::nullopt;  // serial 0 shows as 0 January 1900
  return day <= 60 ? day - 1 : day;
}

std::optional<DayNumber> DayOfSerial(double serial, bool date1904) {
  if (!(serial >= 0 && serial < 2958466)) return std::nullopt;
  const auto whole = static_cast<DayNumber>(std::floor(serial));
  if (date1904) return whole + 1462;
  if (whole == 0 || whole == 60) return std::nullopt;
  return whole < 60 ? whole + 1 : whole;
}

bool IsOoxmlPackage(const ArchiveReader& archive) {
  return archive.Find("[Content_Types].xml").has_value();
}

EditOutcome EditXlsx(ArchiveReader& in, ArchiveWriter& out,
                     const SheetChoice& choice, TableJudge& judge) {
  EditOutcome outcome;
  std::string& error = outcome.error;
  Book book;
  if (!ReadBook(in, book, error)) return outcome;

  SharedStrings strings;
  auto scanned = std::make_unique<ScannedSheet>();
  const SheetEntry* sheet = nullptr;
  if (choice.number != 0 || !choice.name.empty()) {
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
      if (choice.number == i + 1 || book.sheets[i].name == choice.name) {
        sheet = &book.sheets[i];
      }
    }
    if (sheet == nullptr) {
      error = choice.number != 0
                  ? "the workbook has " + std::to_string(book.sheets.size()) +
                        " worksheets, not " + std::to_string(choice.number)
                  : "the workbook has no worksheet named " + choice.name;
      return outcome;
    }
    if (ScanSheet(in, book, *sheet, strings, judge, *scanned, error) !=
        Scanned::kColumns) {
      return outcome;
    }
  } else {
    for (const SheetEntry& candidate : book.sheets) {
      scanned = std::make_unique<ScannedSheet>();
      const Scanned result =
          ScanSheet(in, book, candidate, strings, judge, *scanned, error);
      if (result == Scanned::kBroken) return outcome;
      if (result == Scanned::kColumns) {
        sheet = &candidate;
        break;
      }
    }
    if (sheet == nullptr) {
      error = book.sheets.size() == 1
                  ? error
                  : "no worksheet has a column of codes, by its header or "
                    "its cells: choose one with --sheet-name and --column";
      return outcome;
    }
  }
  outcome.sheet_name = sheet->name;
  if (!CheckEveryEntry(in, scanned->index, error)) return outcome;

  const std::size_t first_added = scanned->scan.ColumnsUsed();
  const std::size_t added = judge.HeaderNames().size();
  if (first_added + added > kMostColumns) {
    error = "sheet " + sheet->name + " has no room for " +
            std::to_string(added) + " more columns after column " +
            ColumnName(first_added - 1);
    return outcome;
  }

  if (book.shared_strings &&
      !strings.Load(in, *book.shared_strings, scanned->scan.wanted, error)) {
    return outcome;
  }

  std::optional<std::size_t> date_style;
  std::unique_ptr<StylesEdit> styles;
  StylesCount count;  // read by the styles' edit until the commit
  if (book.styles) {
    if (!ParseEntry(in, *book.styles, count, error)) return outcome;
    if (count.cell_xfs > 0) {
      auto source = OpenBounded(in, *book.styles, error);
      if (!source) return outcome;
      date_style = count.cell_xfs;
      styles = std::make_unique<StylesEdit>(std::move(source), count);
      if (!out.Replace(*book.styles, *styles, error)) return outcome;
    }
  }
  auto source = OpenBounded(in, scanned->index, error);
  if (!source) return outcome;
  SheetEdit edit(std::move(source), scanned->scan.columns, first_added,
                 scanned->scan.rows_with_values, strings, judge, date_style,
                 book.date1904);
  if (!out.Replace(scanned->index, edit, error)) return outcome;
  if (!out.Commit(error)) return outcome;
  outcome.ok = true;
  return outcome;
}

}  // namespace zelvora::workbook
