// The shared strings of an OOXML workbook, of which only those a pass
// marks are kept, and a cell's text as a CSV export would show it.
#ifndef ZELVORA_WORKBOOK_XLSX_SHARED_STRINGS_H_
#define ZELVORA_WORKBOOK_XLSX_SHARED_STRINGS_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/added_columns.h"
#include "workbook/archive.h"
#include "workbook/bounded_entry.h"
#include "workbook/sheet_cells.h"
#include "workbook/xml_stream.h"

namespace zelvora::workbook {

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

// A shared-string cell's index into the table.
std::optional<std::size_t> SharedIndex(const SheetCell& cell);

// Marks a string to be kept.
void Mark(std::vector<bool>& marks, std::size_t index);

// A cell as a CSV export of the sheet would show it; `as_date` for the
// birth-date column, where a number is a date serial.
CellText TextOf(const SheetCell& cell, const SharedStrings& strings,
                bool as_date, bool date1904);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_XLSX_SHARED_STRINGS_H_
