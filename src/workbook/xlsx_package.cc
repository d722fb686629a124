/*
 * Finds a workbook's worksheets by following relationships down from the package root. ReadBook
 * reads the root's relationships to get the workbook part, parses that part for sheet names and
 * relationship ids, then reads the workbook's own relationships to turn the ids into part names.
 * The two readers gather into public fields, which are used only once their parse has succeeded.
 */
#include "workbook/xlsx_package.h"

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
#include "workbook/xml_stream.h"

namespace zelvora::workbook {
namespace {

// Strict relationship types and strict namespaces share this prefix, so one test serves both
// readers.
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

// Keeps the trailing slash, which ResolveTarget and RelsName rely on when they join names; a part
// at the root gives an empty folder.
std::string Folder(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos
             ? std::string()
             : std::string(part.substr(0, slash + 1));
}

// Makes an archive name, which has no leading slash. An absolute target just loses its slash; a
// relative one starts at `folder`, and each leading "../" takes one folder off: "xl/worksheets/"
// with "../media/a.png" gives "xl/media/a.png". At the root a further "../" changes nothing.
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

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; an empty part gives "_rels/.rels", the
// package's own relationships.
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
    // For a type without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole type is
    // kept.
    r.type = type.substr(type.rfind('/') + 1);
    r.strict = type.starts_with(kStrictNamespace);
    // An external target is an address outside the package, so it must not be resolved to a part
    // name.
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

// A part without a relationships entry is no error: true is returned and `found` stays as it was
// passed in.
bool ReadRelationships(ArchiveReader& archive, std::string_view part,
                       std::vector<Relationship>& found, std::string& error) {
  const auto index = archive.Find(RelsName(part));
  if (!index) return true;
  RelationshipReader reader(Folder(part));
  if (!ParseEntry(archive, *index, reader, error)) return false;
  found = std::move(reader.found);
  return true;
}

class WorkbookReader final : public XmlEvents {
 public:
  void Start(std::string_view name, std::span<const XmlAttribute> a,
             XmlSpan /*span*/) override {
    const std::string_view local = LocalName(name);
    if (local == "workbook") {
      // The values are tested whatever the attribute's name, since a namespace may be declared
      // under different prefixes.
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

}  // namespace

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
  // The outer loop keeps the workbook's sheet order, which EditXlsx counts by. Here `sheet.part`
  // still holds a relationship id; the entry put in the book holds the part's name. Chart sheets
  // have another relationship type, so they drop out and are not counted.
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

}  // namespace zelvora::workbook
