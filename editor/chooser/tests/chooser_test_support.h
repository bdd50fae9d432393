#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/chooser/local_exercise.h"
#include "editor/chooser/log_utils.h"
#include "record/testing/package_test_support.h"

namespace qz::testing {

// The exercise library generated at build time.
inline std::filesystem::path GeneratedLibrary() { return std::filesystem::path(QZ_EXERCISE_LIBRARY_DIR) / "hwsy"; }

// Sends the debug logger's lines to a file for the life of the capture.
class LogCapture {
 public:
  LogCapture()
      : path_(std::filesystem::temp_directory_path() / ("qz_chooser_log_" + std::to_string(::getpid()) + ".txt")) {
    std::filesystem::remove(path_);
    ::setenv("QZ_DEBUG_LOG", path_.c_str(), 1);
    TLogger::ReleaseInstance();
  }
  ~LogCapture() {
    ::unsetenv("QZ_DEBUG_LOG");
    TLogger::ReleaseInstance();
    std::filesystem::remove(path_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines written so far.
  [[nodiscard]] std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The lines written so far, joined by line feeds, for substring checks.
  [[nodiscard]] std::string Text() const {
    std::string text;
    for (const std::string& line : Lines()) text += line + "\n";
    return text;
  }

 private:
  std::filesystem::path path_;
};

// A test with its own folder that releases the exercise library manager before and after.
class ManagerTest : public PackageFolderTest {
 protected:
  void SetUp() override {
    PackageFolderTest::SetUp();
    TLocalExerciseManager::ReleaseInstance();
  }
  void TearDown() override {
    TLocalExerciseManager::ReleaseInstance();
    PackageFolderTest::TearDown();
  }

  // The manager over the generated library.
  static TLocalExerciseManager& GeneratedManager() {
    return TLocalExerciseManager::GetInstance(GeneratedLibrary() / "homework.dat",
                                              GeneratedLibrary() / "classify.dat");
  }
  // The manager over packages written into the test's folder.
  TLocalExerciseManager& FolderManager(const std::vector<TSingleRecord>& homework,
                                       const std::vector<TSingleRecord>& classify) {
    return TLocalExerciseManager::GetInstance(WritePackage("homework.dat", homework),
                                              WritePackage("classify.dat", classify));
  }
};

}  // namespace qz::testing
