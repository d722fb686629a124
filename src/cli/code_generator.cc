#include "cli/code_generator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelvora::cli {

void GenerateCodes(const GenerateRequest& request, OutputBuffer& out) {
  CodeGenerator generator(request);
  // The code and its line end.
  std::array<char, kCodeLength + 1> line{};
  line[kCodeLength] = '\n';
  for (std::uint64_t i = 0; i < request.count && !out.Stopped(); ++i) {
    const std::array<char, kCodeLength> code = generator.Next();
    std::copy(code.begin(), code.end(), line.begin());
    out.Append(std::string_view(line.data(), line.size()));
  }
}

}  // namespace zelvora::cli
