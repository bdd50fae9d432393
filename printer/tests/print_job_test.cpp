/*
 * Checks the first steps of a print job: the arguments are joined and decoded from Base64 into
 * text, the part before the first separator picks the mode, and a job file's text is read with
 * uniform line ends. Most failures are matched by a fragment of the error's message, so rewording
 * those messages breaks these tests. The inputs are built at run time with the same Base64 and
 * file helpers the program code includes.
 */
#include "printer/print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base64.h"
#include "platform/file_io.h"
#include "printer/tests/printer_test_support.h"
#include "record/tree/board_common.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

using test::JobErrorOf;
using test::kExampleJob;

std::string Decode(const std::vector<std::string>& arguments) { return DecodePrintJobText(arguments); }

// Writes a file into the test's folder and returns its path.
std::string Write(const test::TempFolder& folder, const std::string& name, const std::string& bytes) {
  ReplaceFile(folder / name, bytes);
  return (folder / name).string();
}

TEST(PrintJobDecoding, SplitAtAnyPointDecodesAsOneArgument) {
  const std::string job = "1`" + kExampleJob;
  const std::string base64 = Base64Encode(job, Base64Lines::Single);
  ASSERT_EQ(Decode({base64}), job);
  // Most cuts fall inside a group of four characters, so the pieces must be joined before
  // decoding. The bounds keep both pieces non-empty.
  for (std::size_t at = 1; at < base64.size(); ++at)
    EXPECT_EQ(Decode({base64.substr(0, at), base64.substr(at)}), job) << "split at " << at;
  // The wrapped form, with its CR LF line breaks inside one argument or as separate arguments.
  const std::string wrapped = Base64Encode(job + job, Base64Lines::Wrap76);
  // Without a break in the wrapped text, the two checks below would prove nothing about line
  // breaks.
  ASSERT_NE(wrapped.find("\r\n"), std::string::npos);
  EXPECT_EQ(Decode({wrapped}), job + job);
  // Characters 0 to 75 are the first line; starting again at 78 drops its CR LF, as when the shell
  // splits there. Later breaks stay inside the second argument.
  EXPECT_EQ(Decode({wrapped.substr(0, 76), wrapped.substr(78)}), job + job);
}

TEST(PrintJobDecoding, NoArgumentsOrBlankTextMeanNoJob) {
  EXPECT_EQ(Decode({}), "");
  EXPECT_EQ(Decode({""}), "");
  EXPECT_EQ(Decode({"  ", "\t"}), "");
  EXPECT_EQ(Decode({Base64Encode("", Base64Lines::Single)}), "");
}

TEST(PrintJobDecoding, MalformedBase64OrUtf8IsAClearError) {
  // In turn: a character outside the alphabet, a blank inside a line, padding before the end, and
  // a lone character, which is too short to hold a byte.
  for (const std::string bad : {"MWA$", "M Wxh", "MWxh=MWxh", "M"})
    EXPECT_NE(JobErrorOf([&] { (void)Decode({bad}); }).find("not Base64"), std::string::npos) << bad;
  // This is sound Base64, but the byte FF never occurs in UTF-8, so the error comes from the step
  // after decoding.
  EXPECT_THROW((void)Decode({Base64Encode("1`\xff\xfe", Base64Lines::Single)}), PrintJobError);
}

TEST(PrintJobMode, ModesAndTheirLines) {
  struct Case {
    std::string text;
    TPrintJobMode mode;
    std::string line;
    std::string rest;
  };
  const std::vector<Case> cases{
      {"1`" + kExampleJob, TPrintJobMode::Record, "打印棋谱", kExampleJob},
      {" 1 `x", TPrintJobMode::Record, "打印棋谱", "x"},
      {"2`<p>`</p>", TPrintJobMode::MatchPage, "打印比赛", "<p>`</p>"},
      {"3` /tmp/page.html", TPrintJobMode::MatchPageFile, "从文件中打印比赛信息", " /tmp/page.html"},
      {"4`/tmp/job.txt", TPrintJobMode::RecordFile, "从文件中打印棋谱", "/tmp/job.txt"},
      {"5`anything", TPrintJobMode::Unknown, "", "anything"},
      {"11`x", TPrintJobMode::Unknown, "", "x"},
      {"1", TPrintJobMode::Record, "打印棋谱", ""},
  };
  for (const Case& c : cases) {
    std::string rest = c.text;
    // CutToken shortens rest in place: "2`<p>`</p>" gives "2" and leaves "<p>`</p>", later
    // separators included. The whole token counts, so "11" is not mode 1.
    const TPrintJobMode mode = PrintJobModeOf(CutToken(rest, kJobSeparator));
    EXPECT_EQ(mode, c.mode) << c.text;
    EXPECT_EQ(PrintJobModeLine(mode), c.line) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

TEST(JobFile, LinesEndWithCrLfAndTheByteOrderMarkIsSkipped) {
  const test::TempFolder folder;
  // LF, CR LF and a lone CR each end one line, and the unfinished last line "d" gets an ending
  // too.
  EXPECT_EQ(ReadPrintJobFileText(Write(folder, "a.txt", "a\nb\r\nc\rd")), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(ReadPrintJobFileText(Write(folder, "b.txt", "\xEF\xBB\xBF<p>页</p>\r\n")), "<p>页</p>\r\n");
  EXPECT_EQ(ReadPrintJobFileText(Write(folder, "c.txt", "")), "");
  EXPECT_EQ(ReadPrintJobFileText(Write(folder, "d.txt", "x\n\n")), "x\r\n\r\n");
}

TEST(JobFile, MissingOrUnreadableFilesAreClearErrors) {
  const test::TempFolder folder;
  // B6 is a continuation byte in UTF-8 and cannot start a character.
  const std::string notUtf8 = Write(folder, "gbk.txt", "\xB6\xD4\xBE\xD6`19");
  struct Case {
    std::string path;
    std::string message;
  };
  // /dev/zero has no end, so the kind of file must be checked before reading.
  const std::vector<Case> cases{
      {(folder / "missing.txt").string(), "does not exist"},
      {"", "does not exist"},
      {folder.Path().string(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {notUtf8, "not UTF-8"},
  };
  for (const Case& c : cases)
    EXPECT_NE(JobErrorOf([&] { (void)ReadPrintJobFileText(c.path); }).find(c.message), std::string::npos) << c.path;
}

}  // namespace
}  // namespace qz
