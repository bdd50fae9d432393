#include "printer/print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base64.h"
#include "printer/print_job_error.h"
#include "record/board_common.h"
#include "record/tests/qipu_test_support.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

const std::string kExampleJob = "W[AA];B[BB];`19`1`black`white`1a`2021-03-26 16:00:54`和棋`2`-1`-1";

std::string Decode(const std::vector<std::string>& arguments) { return DecodePrintJobText(arguments); }

// The message of the PrintJobError that run raises, or "(no error)".
template <typename Run>
std::string JobErrorOf(Run run) {
  try {
    run();
  } catch (const PrintJobError& error) {
    return error.what();
  }
  return "(no error)";
}

// A file in a fresh folder of the test's own.
class JobFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  test::TempFolder folder_;
};

TEST(PrintJobDecoding, SplitAtAnyPointDecodesAsOneArgument) {
  const std::string job = "1`" + kExampleJob;
  const std::string base64 = Base64Encode(job, Base64Lines::Single);
  ASSERT_EQ(Decode({base64}), job);
  for (std::size_t at = 1; at < base64.size(); ++at)
    EXPECT_EQ(Decode({base64.substr(0, at), base64.substr(at)}), job) << "split at " << at;
  // The wrapped form, with its CR LF line breaks inside one argument or as separate arguments.
  const std::string wrapped = Base64Encode(job + job, Base64Lines::Wrap76);
  ASSERT_NE(wrapped.find("\r\n"), std::string::npos);
  EXPECT_EQ(Decode({wrapped}), job + job);
  EXPECT_EQ(Decode({wrapped.substr(0, 76), wrapped.substr(78)}), job + job);
}

TEST(PrintJobDecoding, NoArgumentsOrBlankTextMeanNoJob) {
  EXPECT_EQ(Decode({}), "");
  EXPECT_EQ(Decode({""}), "");
  EXPECT_EQ(Decode({"  ", "\t"}), "");
  EXPECT_EQ(Decode({Base64Encode("", Base64Lines::Single)}), "");
}

TEST(PrintJobDecoding, MalformedBase64OrUtf8IsAClearError) {
  for (const std::string bad : {"MWA$", "M Wxh", "MWxh=MWxh", "M"})
    EXPECT_NE(JobErrorOf([&] { (void)Decode({bad}); }).find("not Base64"), std::string::npos) << bad;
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
    const TPrintJobMode mode = PrintJobModeOf(CutToken(rest, kJobSeparator));
    EXPECT_EQ(mode, c.mode) << c.text;
    EXPECT_EQ(PrintJobModeLine(mode), c.line) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

TEST(RecordJob, FieldsInJobOrder) {
  struct Case {
    std::string text;
    TRecordJob job;
  };
  const std::vector<Case> cases{
      {kExampleJob, {"W[AA];B[BB];", 19, 1, "black", "white", "1a", "2021-03-26 16:00:54", "和棋", 2, -1, -1}},
      // Every field is trimmed; empty text fields stay empty; numbers may carry a sign.
      {"  B[DD];  ` +9 ` 0 ` ` `name` `` 3 ` 0 `-1  ", {"B[DD];", 9, 0, "", "", "name", "", "", 3, 0, -1}},
  };
  for (const Case& c : cases) EXPECT_TRUE(ParseRecordJob(c.text) == c.job) << c.text;
}

TEST(RecordJob, NumberFieldsThatAreNotIntegersNameTheField) {
  struct Case {
    std::string text;
    std::string field;  // the start of the message
  };
  const std::vector<Case> cases{
      // A "`" inside the record text makes the rest of the record text the board size.
      {"W[AA];<C a`b/C>;`19`1`b`w`m`t`r`2`-1`-1", "Field 2 "},
      {"W[AA];`19.0`1`b`w`m`t`r`2`-1`-1", "Field 2 "},
      {"W[AA];`0x13`1`b`w`m`t`r`2`-1`-1", "Field 2 "},
      {"W[AA];`$13`1`b`w`m`t`r`2`-1`-1", "Field 2 "},
      {"W[AA];`19`yes`b`w`m`t`r`2`-1`-1", "Field 3 "},
      {"W[AA];`19`1`b`w`m`t`r`two`-1`-1", "Field 9 "},
      {"W[AA];`19`1`b`w`m`t`r`2`99999999999`-1", "Field 10 "},
      {"W[AA];`19`1`b`w`m`t`r`2`- 1`-1", "Field 10 "},
      {"W[AA];`19`1`b`w`m`t`r`2`-1`", "Field 11 "},
      // Fewer fields: the missing text fields are empty, the first missing number fails.
      {"W[AA];`19`1", "Field 9 "},
      {"", "Field 2 "},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(JobErrorOf([&] { (void)ParseRecordJob(c.text); }).starts_with(c.field)) << c.text;
}

TEST_F(JobFile, JobWrittenOneFieldPerLineParses) {
  // The file's line breaks surround the fields; those inside the record text stay part of it.
  const std::string path = Write("job.txt",
                                 "W[AA];\nB[BB];\n`\n19\n`1\n`black\n`white\n`1a\n`2021-03-26 16:00:54\n`和棋\n`2\n`-1\n`-1");
  const TRecordJob job = ParseRecordJob(ReadPrintJobFileText("  " + path + "\r\n"));
  EXPECT_EQ(job.RecordText, "W[AA];\r\nB[BB];");
  EXPECT_EQ(job.BoardSize, 19);
  EXPECT_EQ(job.MatchResult, "和棋");
  EXPECT_EQ(job.PrintStep, -1);
}

TEST_F(JobFile, LinesEndWithCrLfAndTheByteOrderMarkIsSkipped) {
  EXPECT_EQ(ReadPrintJobFileText(Write("a.txt", "a\nb\r\nc\rd")), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(ReadPrintJobFileText(Write("b.txt", "\xEF\xBB\xBF<p>页</p>\r\n")), "<p>页</p>\r\n");
  EXPECT_EQ(ReadPrintJobFileText(Write("c.txt", "")), "");
  EXPECT_EQ(ReadPrintJobFileText(Write("d.txt", "x\n\n")), "x\r\n\r\n");
}

TEST_F(JobFile, MissingOrUnreadableFilesAreClearErrors) {
  const std::string notUtf8 = Write("gbk.txt", "\xB6\xD4\xBE\xD6`19");
  struct Case {
    std::string path;
    std::string message;
  };
  const std::vector<Case> cases{
      {(folder_ / "missing.txt").string(), "does not exist"},
      {"", "does not exist"},
      {folder_.Path().string(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {notUtf8, "not UTF-8"},
  };
  for (const Case& c : cases)
    EXPECT_NE(JobErrorOf([&] { (void)ReadPrintJobFileText(c.path); }).find(c.message), std::string::npos) << c.path;
}

}  // namespace
}  // namespace qz
