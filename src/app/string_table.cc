// The entries of the failure report, by their identifiers.
#include "app/string_table.h"

#include <cstddef>

#include "app/failure_report.h"
#include "app/report_texts.h"
#include "decode/cp1251.h"

namespace zelvora {

std::string_view StringTableText(std::uint32_t id) {
  switch (id) {
    case kAccessViolationTextId:
    case kFailureTextId:
      return ZELVORA_FAILURE_TEXT;
    case kFailureCaptionId:
      return ZELVORA_FAILURE_CAPTION;
    default:
      return {};
  }
}

std::string StringTableCp1251(std::uint32_t id, int capacity) {
  if (capacity <= 0) return {};
  return Utf8ToCp1251(StringTableText(id),
                      static_cast<std::size_t>(capacity - 1));
}

}  // namespace zelvora
