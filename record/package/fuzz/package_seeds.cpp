// package_seeds SEED_FOLDER: writes the seed inputs of the package fuzz target with the package
// writer into SEED_FOLDER/package/: an empty package, one file, several files with folder names,
// an empty file and a machine string, and files that compress well and badly.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "record/package/package_format.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: package_seeds SEED_FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "package";
  std::filesystem::create_directories(folder);
  std::string noise;
  for (unsigned i = 0, x = 12345; i < 600; ++i) noise += static_cast<char>((x = x * 1103515245 + 12345) >> 16);
  const std::vector<std::vector<qz::TSingleRecord>> packages = {
      {},
      {{"record.ctn", "B[PD];W[DP];"}},
      {{"lesson\\1.ctn", "B[PD];"}, {"lesson\\图.png", std::string(300, 'x')}, {"empty.txt", ""}},
      {{"noise.bin", noise}, {"NOISE.BIN", noise.substr(0, 7)}},
  };
  int number = 0;
  for (const auto& files : packages) {
    const std::string mac = number % 2 == 0 ? "" : "MAC-00-11-22";
    qz::ReplaceFile(folder / ("package" + std::to_string(++number)), qz::EncodePackage(files, 2, mac));
  }
  return 0;
}
