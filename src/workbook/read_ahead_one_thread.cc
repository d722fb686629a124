// ReadAhead where the build has no threads (the web page's WebAssembly):
// the inner source is read as it is asked, on the program's one thread.
#include <string>

#include "workbook/read_ahead.h"

namespace zelvora::workbook {

ReadAhead::~ReadAhead() = default;

std::ptrdiff_t ReadAhead::Read(char* buffer, std::size_t size) {
  return inner_.Read(buffer, size);
}

std::string ReadAhead::Error() const { return inner_.Error(); }

}  // namespace zelvora::workbook
