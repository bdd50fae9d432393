#pragma once
// A test fixture for running a program built with the project: a fresh temporary folder per
// test, quoted paths into it, and a runner that keeps the exit code, stdout and stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/file_io.h"

namespace qz::test {

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("qz_program_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Runs the program with arguments already quoted for the shell; its exit code (-1 when it did
  // not exit normally), with its stdout in out_ and its stderr in err_.
  int RunProgram(const std::string& program, const std::string& arguments) {
    const std::string command = "'" + program + "' " + arguments + " >" + In("out") + " 2>" + In("err");
    const int status = std::system(command.c_str());
    out_ = ReadWholeFile(folder_ / "out");
    err_ = ReadWholeFile(folder_ / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The quoted path of a file in the folder.
  [[nodiscard]] std::string In(const std::string& name) const { return "'" + (folder_ / name).string() + "'"; }

  // Writes a file into the folder; its quoted path.
  std::string Write(const std::string& name, const std::string& content) {
    ReplaceFile(folder_ / name, content);
    return In(name);
  }

  std::filesystem::path folder_;
  std::string out_;
  std::string err_;
};

}  // namespace qz::test
