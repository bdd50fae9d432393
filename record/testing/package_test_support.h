#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "record/package/package_format.h"
#include "record/package/resource_package.h"
#include "record/testing/qipu_test_support.h"

namespace qz::testing {

// A test with its own temporary folder, removed afterwards.
class PackageFolderTest : public ::testing::Test {
 protected:
  // Writes a package file of these files into the folder and returns its path.
  std::filesystem::path WritePackage(const std::string& fileName, const std::vector<TSingleRecord>& files,
                                     std::int32_t version = 5, const std::string& mac = "") {
    const std::filesystem::path path = folder_ / fileName;
    ReplaceFile(path, EncodePackage(files, version, mac));
    return path;
  }

  // Opens a package file.
  static std::unique_ptr<tZipRecord> Open(const std::filesystem::path& path) {
    std::unique_ptr<tZipRecord> zip;
    LoadPackageFromFile(path, zip);
    return zip;
  }

  test::TempFolder folder_;
};

// Every file of an opened package in index order, read through its file-list lines.
inline std::vector<TSingleRecord> FilesOf(const tZipRecord& zip) {
  std::vector<TSingleRecord> files;
  for (const std::string& line : zip.getFileList()) {
    const std::size_t sizeBar = line.rfind('|', line.size() - 2);
    const std::size_t offsetBar = line.rfind('|', sizeBar - 1);
    const std::size_t offset = std::stoul(line.substr(offsetBar + 1));
    const std::size_t size = std::stoul(line.substr(sizeBar + 1));
    files.push_back({line.substr(0, offsetBar), zip.dataStream.substr(offset, size)});
  }
  return files;
}

}  // namespace qz::testing

namespace qz {
inline void PrintTo(const TSingleRecord& file, std::ostream* out) {
  *out << '"' << file.FFileName << "\" (" << file.FData.size() << " bytes)";
}
}  // namespace qz
