#pragma once
// The shared test data (files written by other programs) lies outside the repository, in the
// folder QZ_SHARED_DATA names. A test that needs it asks for its sub-folder here and skips with
// the reason when it is missing; under CI (CI=true) the data must be there, so a missing folder
// also fails the test instead of letting it skip unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qz::test {

struct SharedDataFolder {
  std::filesystem::path path;  // the folder, when found
  std::string missing;         // why it was not found; empty when found

  explicit operator bool() const { return missing.empty(); }
};

// Looks the sub-folder (or file) up below QZ_SHARED_DATA. Use as
//   const auto data = test::FindSharedData("sgf");
//   if (!data) GTEST_SKIP() << data.missing;
inline SharedDataFolder FindSharedData(std::string_view sub) {
  const char* root = std::getenv("QZ_SHARED_DATA");
  SharedDataFolder found;
  if (root == nullptr || *root == '\0') {
    found.missing = "shared test data not found: QZ_SHARED_DATA is not set";
  } else {
    found.path = std::filesystem::path(root) / sub;
    std::error_code error;
    if (!std::filesystem::exists(found.path, error))
      found.missing = "shared test data not found: " + found.path.string();
  }
  if (!found) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string_view(ci) == "true") ADD_FAILURE() << found.missing << " (required under CI)";
  }
  return found;
}

// The regular files below folder, at any depth, whose names end in extension (".sgf"), sorted.
inline std::vector<std::filesystem::path> SharedFilesBelow(const std::filesystem::path& folder,
                                                           std::string_view extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace qz::test
