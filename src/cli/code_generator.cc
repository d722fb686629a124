#include "cli/code_generator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace zelvora::cli {

void GenerateCodes(const GenerateRequest& request, OutputBuffer& out) {
  CodeGenerator generator(request);
  std::array<char, 11> line{};
  line[10] = '\n';
  for (std::uint64_t i = 0; i < request.count && !out.Stopped(); ++i) {
    const std::array<char, 10> code = generator.Next();
    std::copy(code.begin(), code.end(), line.begin());
    out.Append(std::string_view(line.data(), line.size()));
  }
}

}  // namespace zelvora::cli
