// The workbook module's side of list_observer.h.
#include <string>

#include "platform/web/list_observer.h"

namespace zelvora::web {

void SheetObserver::SheetFound(std::string_view sheet, std::size_t code_column,
                               std::string_view header) {
  column_ = std::to_string(code_column + 1);
  column_ += '\t';
  AppendPlain(column_, header);
  column_ += '\t';
  AppendPlain(column_, sheet);
}

}  // namespace zelvora::web
