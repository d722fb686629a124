// The entries of the failure report, by their identifiers.
#include "app/string_table.h"

#include "app/program.h"
#include "app/report_texts.h"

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

}  // namespace zelvora
