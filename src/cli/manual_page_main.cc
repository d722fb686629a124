// A tool of the build, not part of zelvora-cli: writes the manual page from
// its template, the lines @SYNOPSIS@ and @OPTIONS@ replaced by what the
// option table gives.
//
//   zelvora-cli-manual TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/option_docs.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zelvora-cli-manual TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "zelvora-cli-manual: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream page;
  std::string line;
  int replaced = 0;
  while (std::getline(in, line)) {
    if (line == "@SYNOPSIS@") {
      page << zelvora::cli::ManualSynopsis();
      ++replaced;
    } else if (line == "@OPTIONS@") {
      page << zelvora::cli::ManualOptions();
      ++replaced;
    } else {
      page << line << '\n';
    }
  }
  if (replaced != 2) {
    std::cerr << "zelvora-cli-manual: " << argv[1]
              << " needs the lines @SYNOPSIS@ and @OPTIONS@\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << page.str();
  out.close();
  if (!out) {
    std::cerr << "zelvora-cli-manual: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
