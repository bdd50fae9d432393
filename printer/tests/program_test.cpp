// qzPrinter as its callers run it: one job on the command line, an exit code, no window left
// waiting unless the job's mode is unknown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base64.h"
#include "printer/tests/printer_test_support.h"
#include "record/print/tests/print_test_support.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

struct ProgramRun {
  int exitCode = -1;  // 124 when the program was still running after the time-out
  std::string errors;
};

// Runs qzPrinter with the arguments (already quoted for the shell), printing into pdf, for at
// most seconds.
ProgramRun RunProgram(const std::string& arguments, const std::string& pdf, int seconds = 20) {
  const std::string command = "QT_QPA_PLATFORM=offscreen QZ_PRINT_PDF='" + pdf + "' timeout " + std::to_string(seconds) +
                              " '" QZ_PRINTER_PROGRAM "' " + arguments + " 2>&1 >/dev/null; echo \"exit=$?\"";
  const std::string output = test::Run(command);
  const std::size_t at = output.rfind("exit=");
  if (at == std::string::npos) return {};
  return {std::stoi(output.substr(at + 5)), output.substr(0, at)};
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

TEST(Program, JobSplitOverTwoArgumentsIsPrintedAndTheProgramEnds) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "job.pdf").string();
  const std::string base64 = Base64Encode("1`" + test::kExampleJob, Base64Lines::Single);
  const ProgramRun run = RunProgram(Quoted(base64.substr(0, 17)) + " " + Quoted(base64.substr(17)), pdf);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(test::PdfText(pdf).find("1---2"), std::string::npos);
}

TEST(Program, ExitCodes) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "none.pdf").string();
  struct Case {
    std::string arguments;
    int exitCode;
    std::string error;  // a part of the message on standard error
  };
  const auto job = [](const std::string& text) { return Quoted(Base64Encode(text, Base64Lines::Single)); };
  const std::vector<Case> cases{
      {"", 0, ""},
      {"''", 0, ""},
      {"'@@@@'", 1, "not Base64"},
      {job("1`W[AA];`nineteen`1"), 1, "Field 2 "},
      {job("3`" + (folder / "missing.html").string()), 1, "does not exist"},
      {job("4`" + (folder / "missing.txt").string()), 1, "does not exist"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(c.arguments, pdf);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << c.arguments << ": " << run.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(Program, UnknownModeKeepsTheWindowOpen) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "none.pdf").string();
  EXPECT_EQ(RunProgram(Quoted(Base64Encode("5`" + test::kExampleJob, Base64Lines::Single)), pdf, 2).exitCode, 124);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace qz
