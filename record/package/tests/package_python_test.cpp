// Cross-checks the package reader and writer against package_oracle.py, an independent
// Python implementation of the layout (struct, zlib, base64).
#include <gtest/gtest.h>

#include <sstream>

#include "platform/file_io.h"
#include "record/package/resource_package.h"
#include "record/testing/package_test_support.h"
#include "record/testing/python_script.h"

namespace qz {
namespace {
namespace fs = std::filesystem;
using testing::FilesOf;
using test::Hex;

struct Listing {
  std::int32_t version = -1;
  std::string mac;
  std::vector<TSingleRecord> files;
  friend bool operator==(const Listing&, const Listing&) = default;
};

// The oracle's exchange format: "version", optional "mac" and one "file" line per file.
std::string FormatListing(const Listing& listing) {
  std::string text = "version " + std::to_string(listing.version) + "\n";
  if (!listing.mac.empty()) text += "mac " + Hex(listing.mac) + "\n";
  for (const TSingleRecord& f : listing.files) text += "file " + Hex(f.FFileName) + " " + Hex(f.FData) + "\n";
  return text;
}

// Runs the oracle and returns its standard output; fails the test on a non-zero exit.
std::string RunOracle(const std::string& arguments) { return test::RunPythonScript("record/package/tests/package_oracle.py", arguments); }

// Files that exercise the name text (folders, UTF-8, names over one Base64 line) and the data
// (empty, binary, compressible and not).
std::vector<TSingleRecord> AwkwardFiles() {
  std::string binary;
  for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 7919) % 251);
  return {{"1.jpg", "first"},
          {"11.jpg", "eleven"},
          {"a\\b\\total.txt", std::string(20000, 't')},
          {"围棋\\黑棋.png", binary},
          {"empty.txt", ""},
          {std::string(120, 'n') + ".txt", std::string("\0\r\n\0", 4)},
          {"1.jpg", "second of the same name"}};
}

// Parses the oracle's output back into a Listing.
Listing ParseListing(const std::string& text) {
  const auto unhex = [](std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
  };
  Listing listing;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("version ")) listing.version = std::stoi(line.substr(8));
    if (line.starts_with("mac ")) listing.mac = unhex(std::string_view(line).substr(4));
    if (line.starts_with("file ")) {
      const std::size_t space = line.find(' ', 5);
      listing.files.push_back({unhex(std::string_view(line).substr(5, space - 5)),
                            unhex(std::string_view(line).substr(space + 1))});
    }
  }
  return listing;
}

class PackageAgainstPython : public testing::PackageFolderTest {
 protected:
  static Listing ReadWithOracle(const fs::path& package) {
    return ParseListing(RunOracle("read '" + package.string() + "'"));
  }
};

TEST_F(PackageAgainstPython, OurReaderOpensPythonPackages) {
  for (const Listing& listing : {Listing{1, "00-1A-2B-3C", AwkwardFiles()}, Listing{-5, "", {{"only", "x"}}}, Listing{0, "", {}}}) {
    ReplaceFile(folder_ / "listing.txt", FormatListing(listing));
    RunOracle("write '" + (folder_ / "listing.txt").string() + "' '" + (folder_ / "py.dat").string() + "'");
    const auto zip = Open(folder_ / "py.dat");
    EXPECT_EQ((Listing{zip->version, zip->macString, FilesOf(*zip)}), listing);
  }
}

TEST_F(PackageAgainstPython, PythonReadsOurPackages) {
  const Listing listing{2024, "AA:BB:CC", AwkwardFiles()};
  const fs::path path = WritePackage("ours.dat", listing.files, listing.version, listing.mac);
  EXPECT_EQ(ReadWithOracle(path), listing);

  // And after our writer has updated and removed files in it (a rewrite leaves the empty file out).
  auto zip = Open(path);
  ASSERT_EQ(zip->UpdateFileToPackage("11.jpg", "changed", path).status, PackageSaveStatus::Written);
  zip = Open(path);
  ASSERT_EQ(zip->RemoveFileInPackage("a\\b\\total.txt", path).status, PackageSaveStatus::Written);
  Listing expected = listing;
  expected.files[1].FData = "changed";
  expected.files.erase(expected.files.begin() + 4);  // empty.txt
  expected.files.erase(expected.files.begin() + 2);  // a\b\total.txt
  EXPECT_EQ(ReadWithOracle(path), expected);
}

}  // namespace
}  // namespace qz
