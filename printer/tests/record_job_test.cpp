#include "printer/record_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/text.h"
#include "printer/print_job.h"
#include "printer/print_job_error.h"
#include "printer/tests/printer_test_support.h"
#include "record/print/print_qipu.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

using test::JobErrorOf;
using test::kExampleJob;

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

TEST(RecordJob, ARefusedJobNamesItsBadFieldOrHowManyFieldsItHolds) {
  struct Case {
    std::string text;
    std::string message;  // the start of the message
  };
  const std::string kShort = "The record job holds ";
  const std::string kNeeds = ", but a record job needs 11: ";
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
      // A separator at the end opens an empty eleventh field.
      {"W[AA];`19`1`b`w`m`t`r`2`-1`", "Field 11 "},
      // A field the job holds is read as a number before the job is found short.
      {"W[AA];`nineteen`1", "Field 2 "},
      // Fewer fields: the missing text fields would be empty, the first missing number field
      // ends the job.
      {"", kShort + "0 fields" + kNeeds},
      {"  \r\n ", kShort + "0 fields" + kNeeds},
      {"W[AA];", kShort + "1 field" + kNeeds},
      {"W[AA];`19", kShort + "2 fields" + kNeeds},
      {"W[AA];`19`1", kShort + "3 fields" + kNeeds},
      {"W[AA];`19`1`b`w`m`t`r", kShort + "8 fields" + kNeeds},
      {"W[AA];`19`1`b`w`m`t`r`2`-1", kShort + "10 fields" + kNeeds},
  };
  for (const Case& c : cases) {
    const std::string message = JobErrorOf([&] { (void)ParseRecordJob(c.text); });
    EXPECT_TRUE(message.starts_with(c.message)) << c.text << ": " << message;
  }
}

TEST(RecordJob, JobFileWrittenOneFieldPerLineParses) {
  // The file's line breaks surround the fields; those inside the record text stay part of it.
  const test::TempFolder folder;
  ReplaceFile(folder / "job.txt",
              "W[AA];\nB[BB];\n`\n19\n`1\n`black\n`white\n`1a\n`2021-03-26 16:00:54\n`和棋\n`2\n`-1\n`-1");
  const TRecordJob job = ParseRecordJob(ReadPrintJobFileText("  " + (folder / "job.txt").string() + "\r\n"));
  EXPECT_TRUE(job == (TRecordJob{"W[AA];\r\nB[BB];", 19, 1, "black", "white", "1a", "2021-03-26 16:00:54", "和棋", 2,
                                 -1, -1}));
}

TEST(RecordJob, PrintTextCarriesTheJobsHeaderAndTheMainLine) {
  struct Case {
    std::string job;
    std::vector<std::string_view> lines;
  };
  const std::vector<Case> cases{
      {kExampleJob,
       {"19", "2021-03-26 16:00:54", "white", "black", "棋院", "1a", "", "和棋", "0", "0", "", "W[AA];B[BB];"}},
      // Tag blocks and variations stay out of the print text; the board size is the job's.
      {"B[DD]<C 好棋/C>;W[QQ]<V B[KK];/V>;B[RC];`13`0`b`w`m`t`r`2`0`-1",
       {"13", "t", "w", "b", "棋院", "m", "", "r", "0", "0", "", "B[DD];W[QQ];B[RC];"}},
  };
  for (const Case& c : cases) {
    const std::string text = RecordPrintText(ParseRecordJob(c.job), "棋院");
    EXPECT_EQ(SplitLines(text), c.lines) << c.job;
  }
}

TEST(RecordJob, LineBreaksInOneLineFieldsBecomeBlanks) {
  struct Case {
    std::string job;
    std::string location;
    std::string title, black, white, matchName, time, result;
  };
  const std::vector<Case> cases{
      {"B[DD];W[QQ];`19`0`Black\rEvil`w`m`t`r`2`-1`-1", "棋院", "棋院", "Black Evil", "w", "m", "t", "r"},
      {"B[DD];W[QQ];`19`0`b`W\nhite`m\r\n1`t`r`2`-1`-1", "棋院", "棋院", "b", "W hite", "m  1", "t", "r"},
      {"B[DD];W[QQ];`19`0`b`w`m`2021\r\r`\r和棋\n`2`-1`-1", "棋\r院", "棋 院", "b", "w", "m", "2021", "和棋"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    const std::string text = RecordPrintText(ParseRecordJob(c.job), c.location);
    EXPECT_EQ(SplitLines(text).size(), 12u);
    TPrintQipu printer;
    printer.LoadQipu(std::string_view(text));
    EXPECT_EQ(printer.EditMatchAddr, c.title);
    EXPECT_EQ(printer.EditBlack, c.black);
    EXPECT_EQ(printer.EditWhite, c.white);
    EXPECT_EQ(printer.EditMatchName, c.matchName);
    EXPECT_EQ(printer.EditMatchTime, c.time);
    EXPECT_EQ(printer.EditMatchResult, c.result);
    ASSERT_TRUE(printer.PrintBoard);
    EXPECT_EQ(printer.PrintBoard->GetMaxHand(), 2);
  }
}

TEST(RecordJob, ADamagedRecordTextFailsTheJob) {
  // Printing the moves before the damage would pass off a shortened game as the whole one.
  try {
    (void)RecordPrintText(ParseRecordJob("B[DD];W[QQ]<C note;B[RC];`19`0`b`w`m`t`r`3`0`-1"), "棋院");
    ADD_FAILURE() << "printed";
  } catch (const PrintJobError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("The record text is damaged at line 1, character 7"))
        << error.what();
  }
}

}  // namespace
}  // namespace qz
