// qzPrinter as its callers run it: one job on the command line and an exit code; a window left
// waiting only on a display, for a job that was not carried out.
#include <gtest/gtest.h>

#include <cstdlib>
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
// most seconds: without a display, or on the X server of xvfb-run.
ProgramRun RunProgram(const std::string& arguments, const std::string& pdf, int seconds = 20, bool onScreen = false) {
  const std::string display = onScreen ? "env -u QT_QPA_PLATFORM xvfb-run -a " : "QT_QPA_PLATFORM=offscreen ";
  const std::string command = "QZ_PRINT_PDF='" + pdf + "' " + display + "timeout " + std::to_string(seconds) + " '" +
                              QZ_PRINTER_PROGRAM "' " + arguments + " 2>&1 >/dev/null; echo \"exit=$?\"";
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
      {job("5`" + test::kExampleJob), 1, "Unknown job mode \"5\""},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(c.arguments, pdf);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << c.arguments << ": " << run.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(Program, OnADisplayAJobNotCarriedOutKeepsTheProgramOpen) {
  if (test::Run("command -v xvfb-run").empty()) {
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << "xvfb-run is missing";
    GTEST_SKIP() << "xvfb-run is missing (./dev setup installs it)";
  }
  const test::TempFolder folder;
  const auto job = [](const std::string& text) { return Quoted(Base64Encode(text, Base64Lines::Single)); };
  // Still running when the time is up (124): the window waits for the user.
  for (const std::string& text : {"5`" + test::kExampleJob, "4`" + (folder / "missing.txt").string()}) {
    const std::string pdf = (folder / "none.pdf").string();
    EXPECT_EQ(RunProgram(job(text), pdf, 5, true).exitCode, 124) << text;
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  const std::string pdf = (folder / "job.pdf").string();
  const ProgramRun printed = RunProgram(job("1`" + test::kExampleJob), pdf, 20, true);
  EXPECT_EQ(printed.exitCode, 0) << printed.errors;
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace qz
