/*
 * Runs the job window from its arguments to a finished PDF and checks how it ends. RunJob sends
 * printing to a file, collects the messages shown to the user, calls FormCreate and returns the
 * state, the memo text and those messages. The tests then look at the PDF with command-line tools
 * to see what was printed. The same jobs behave differently with and without a display: a job that
 * cannot be carried out ends as Failed without one, but leaves the window open with one.
 */
#include "printer/main_form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base64.h"
#include "platform/file_io.h"
#include "printer/tests/printer_test_support.h"
#include "record/print/tests/print_test_support.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

using test::kExampleJob;
using test::PdfSetting;

struct JobRun {
  TJobState state = TJobState::Open;
  std::string memo;
  std::string messages;  // what the user was told, one line each
};

// Runs the job window's start-up on these arguments, printing into pdf, for a program with or
// without a display.
JobRun RunJob(const std::vector<std::string>& arguments, const std::string& pdf, bool onScreen = false) {
  // The PDF target and the message sink must be in place before FormCreate, because the job runs
  // inside that call. Declared first, they also outlive the form.
  const PdfSetting setting(pdf);
  const test::RecordingSink sink;
  TForm1 form(arguments, onScreen);
  form.FormCreate();
  return {form.State(), form.Memo1->toPlainText().toStdString(), sink.messages.join('\n').toStdString()};
}

// The job travels as one argument holding a single line of Base64, so the window has to decode it
// before it can read the mode.
std::vector<std::string> Job(const std::string& text) { return {Base64Encode(text, Base64Lines::Single)}; }

TEST(JobWindow, ModesEndingsAndMemoLines) {
  const test::TempFolder folder;
  const std::string page = (folder / "page.html").string();
  ReplaceFile(page, "<h1>比赛信息</h1><p>第一轮</p>");
  const std::string recordJob = (folder / "job.txt").string();
  ReplaceFile(recordJob, kExampleJob + "\n");
  const std::string missing = (folder / "missing.txt").string();

  struct Case {
    std::vector<std::string> arguments;
    TJobState state;
    std::string memo;
    std::string printed;  // a text the PDF shows; empty when nothing is printed
    std::string message;  // a part of what the user is told
  };
  // A backquote inside the record text moves every later field. In the case "W[AA];<C a`b/C>;" the
  // record text ends at "a" and field 2 becomes "b/C>;", which is no board size. An HTML job is
  // cut just once, after the mode, so its own backquotes are printed. The memo shows the decoded
  // job as it came, blanks around the mode included, followed by the line of a known mode; mode 5
  // has none.
  const std::vector<Case> cases{
      {{}, TJobState::Ended, "", "", ""},
      {{"  "}, TJobState::Ended, "", "", ""},
      {{"not base64!"}, TJobState::Failed, "", "", "not Base64"},
      {Job("1`" + kExampleJob), TJobState::Ended, "1`" + kExampleJob + "\n打印棋谱", "1---2", ""},
      {Job(" 1 `" + kExampleJob), TJobState::Ended, " 1 `" + kExampleJob + "\n打印棋谱", "对局记录", ""},
      {Job("1`W[AA];<C a`b/C>;`19`1`b`w`m`t`r`2`-1`-1"), TJobState::Failed,
       "1`W[AA];<C a`b/C>;`19`1`b`w`m`t`r`2`-1`-1\n打印棋谱", "", "Field 2 "},
      {Job("1`W[AA];B[BB];`19`1`b`w`m`t`r`2`7`-1"), TJobState::Failed, "1`W[AA];B[BB];`19`1`b`w`m`t`r`2`7`-1\n打印棋谱",
       "", "Unknown diagram layout"},
      {Job("5`" + kExampleJob), TJobState::Failed, "5`" + kExampleJob, "", "Unknown job mode \"5\""},
      {Job("2`<p>a`b</p>"), TJobState::Ended, "2`<p>a`b</p>\n打印比赛", "a`b", ""},
      {Job("3`" + page), TJobState::Ended, "3`" + page + "\n从文件中打印比赛信息", "第一轮", ""},
      {Job("3`" + missing), TJobState::Failed, "3`" + missing + "\n从文件中打印比赛信息", "", "does not exist"},
      {Job("4`" + recordJob), TJobState::Ended, "4`" + recordJob + "\n从文件中打印棋谱", "1---2", ""},
      {Job("4`" + missing), TJobState::Failed, "4`" + missing + "\n从文件中打印棋谱", "", "does not exist"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // A file of its own for each case, so the existence check below cannot be satisfied by an
    // earlier case.
    const std::string pdf = (folder / ("job" + std::to_string(i) + ".pdf")).string();
    const JobRun run = RunJob(c.arguments, pdf);
    SCOPED_TRACE("case " + std::to_string(i) + ": " + c.memo);
    EXPECT_EQ(run.state, c.state);
    EXPECT_EQ(run.memo, c.memo);
    // Jobs that fail must not leave an empty PDF behind, so the file's presence is compared and
    // not just its text.
    EXPECT_EQ(std::filesystem::exists(pdf), !c.printed.empty());
    if (!c.printed.empty()) {
      EXPECT_NE(test::PdfText(pdf).find(c.printed), std::string::npos);
    }
    if (c.message.empty()) {
      // Success has to be silent: any message at all fails the case.
      EXPECT_EQ(run.messages, "");
    } else {
      EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
    }
  }
}

TEST(JobWindow, OnScreenAJobNotCarriedOutKeepsTheWindowWithTheJob) {
  const test::TempFolder folder;
  const std::string missing = (folder / "missing.txt").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string memo;
    std::string message;  // a part of what the user is told; empty when nothing is
  };
  // These jobs fail before anything reaches the printer: bad Base64, a bad number, a comment
  // without its "/C>", a missing file or an unknown mode. Mode 5 is passed over without a message
  // here, though without a display the same job is reported.
  const std::vector<Case> cases{
      {{"not base64!"}, "", "not Base64"},
      {Job("1`W[AA];`nineteen`1"), "1`W[AA];`nineteen`1\n打印棋谱", "Field 2 "},
      {Job("1`B[DD];W[QQ]<C note;B[RC];`19`0`b`w`m`t`r`3`0`-1"),
       "1`B[DD];W[QQ]<C note;B[RC];`19`0`b`w`m`t`r`3`0`-1\n打印棋谱", "record text is damaged"},
      {Job("3`" + missing), "3`" + missing + "\n从文件中打印比赛信息", "does not exist"},
      {Job("4`" + missing), "4`" + missing + "\n从文件中打印棋谱", "does not exist"},
      {Job("5`" + kExampleJob), "5`" + kExampleJob, ""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i) + ": " + c.memo);
    const std::string pdf = (folder / ("job" + std::to_string(i) + ".pdf")).string();
    const JobRun run = RunJob(c.arguments, pdf, true);
    // Open and not Failed, so the user can still read the job in the memo.
    EXPECT_EQ(run.state, TJobState::Open);
    EXPECT_EQ(run.memo, c.memo);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    if (c.message.empty()) {
      EXPECT_EQ(run.messages, "");
    } else {
      EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
    }
  }
  // A job that reaches the printer ends the program on screen too, printed or not.
  const std::string pdf = (folder / "printed.pdf").string();
  EXPECT_EQ(RunJob(Job("1`" + kExampleJob), pdf, true).state, TJobState::Ended);
  EXPECT_TRUE(std::filesystem::exists(pdf));
  // Layout 7 is refused at the printing stage, later than the cases above, so the window does not
  // stay open. The altered path keeps this run away from the PDF just printed.
  EXPECT_EQ(RunJob(Job("1`W[AA];B[BB];`19`1`b`w`m`t`r`2`7`-1"), pdf + "7", true).state, TJobState::Failed);
}

TEST(JobWindow, RecordJobPrintsThePartsOfTheRecordPage) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "record.pdf").string();
  // The black player and the match time are left empty, and the page is expected to show 不详
  // besides the values given. The title 对局记录 is not in the job; it is the default match location.
  ASSERT_EQ(RunJob(Job("1`W[AA];B[BB];`19`0``white`名人战``和棋`2`-1`-1"), pdf).state, TJobState::Ended);
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  EXPECT_NE(test::Run("pdfinfo '" + pdf + "'").find("842 x 595 pts (A4)"), std::string::npos);  // landscape
  const std::string text = test::PdfText(pdf);
  for (const std::string part : {"对局记录", "名人战", "1---2", "和棋", "white", "不详"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

TEST(JobWindow, HtmlPageIsPrintedOnA4) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "page.pdf").string();
  std::string rows;
  // 150 rows are more than one A4 page holds, so the job has to continue on a second page.
  for (int row = 1; row <= 150; ++row) rows += "<tr><td>" + std::to_string(row) + "</td><td>选手</td></tr>";
  ASSERT_EQ(RunJob(Job("2`<table>" + rows + "</table>"), pdf).state, TJobState::Ended);
  EXPECT_GE(test::PdfPageCount(pdf), 2);
  EXPECT_NE(test::Run("pdfinfo '" + pdf + "'").find("595 x 842 pts (A4)"), std::string::npos);

  // An empty page still prints (one empty page) and the program still ends.
  const std::string empty = (folder / "empty.pdf").string();
  // Nothing follows the separator, so the page text is empty but the job still counts as one.
  EXPECT_EQ(RunJob(Job("2`"), empty).state, TJobState::Ended);
  EXPECT_EQ(test::PdfPageCount(empty), 1);
}

TEST(JobWindow, TestButtonPrintsTheTestPageBesideTheProgram) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "test.pdf").string();
  const PdfSetting setting(pdf);
  const std::filesystem::path page =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("test_page.html")).toStdString();
  // A page left by an earlier run would make the first click print, so it is removed to start from
  // a known state.
  std::filesystem::remove(page);
  // FormCreate is not called: the button works without a start-up job. The first click finds no
  // page and leaves the window open, and the second prints and ends the program.
  TForm1 form({}, true);
  form.Button1->click();
  EXPECT_EQ(form.State(), TJobState::Open);
  EXPECT_FALSE(std::filesystem::exists(pdf));

  ReplaceFile(page, "<p>测试页</p>");
  form.Button1->click();
  // Removed before the checks, since the file lies in the program's own folder and not in the
  // temporary one.
  std::filesystem::remove(page);
  EXPECT_EQ(form.State(), TJobState::Ended);
  EXPECT_NE(test::PdfText(pdf).find("测试页"), std::string::npos);
}

}  // namespace
}  // namespace qz
