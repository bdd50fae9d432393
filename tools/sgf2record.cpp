// sgf2record FILE...: prints the record text each SGF file imports to, one file after another.
// Exits with 1 when a file cannot be imported (its error text goes to stderr), 2 on bad usage.
#include <iostream>
#include <string>
#include <vector>

#include "record/sgf_import.h"

namespace {

constexpr const char* kUsage = "usage: sgf2record FILE...\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files(argv + 1, argv + argc);
  if (files.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  int status = 0;
  for (const std::string& file : files) {
    const qz::SgfImportResult result = qz::ImportSgfFile(file);
    if (!result.error.empty()) {
      std::cerr << file << ": " << result.error << '\n';
      status = 1;
      continue;
    }
    if (files.size() > 1) std::cout << file << ":\n";
    if (!result.startText.empty()) std::cout << result.startText << '\n';
    std::cout << result.recordText << '\n';
  }
  return status;
}
