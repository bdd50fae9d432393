// The record printer's model: reading a print text and planning the pages of a job.
#include <gtest/gtest.h>

#include <climits>

#include <sstream>

#include "platform/ansi_codec.h"
#include "record/print/print_qipu.h"
#include "record/print/tests/print_test_support.h"

namespace qz {
namespace {

using test::PrintHeader;
using test::PrintText;

const std::vector<std::string> kPoints = {"PD", "DD", "PP", "DP", "QF", "NC", "RD", "QC", "QI", "QN", "NQ", "PL",
                                          "CF", "FC", "CI", "DN", "FQ", "CQ", "DQ", "CP", "DJ", "JQ", "JD", "QK"};

TEST(PrintQipu, HeaderLinesAndUnknownFields) {
  PrintHeader header;
  // A date of blanks counts as missing, just like the empty white and result texts, and all three
  // become 不详.
  header.date = "  ";
  header.white = "";
  header.result = "";
  header.place = "北京";
  TPrintQipu printer;
  printer.LoadQipu(PrintText(header, "B[PD];W[DD];"));
  EXPECT_EQ(printer.BoardSize, 19);
  EXPECT_EQ(printer.EditMatchTime, "不详");
  EXPECT_EQ(printer.EditWhite, "不详");
  EXPECT_EQ(printer.EditBlack, "Crazy Stone");
  EXPECT_EQ(printer.EditMatchResult, "不详");
  EXPECT_EQ(printer.EditMatchAddr, "北京");
  EXPECT_EQ(printer.EditMatchName, "Computer Olympiad");
  ASSERT_TRUE(printer.PrintBoard);
  EXPECT_EQ(printer.PrintBoard->StartStep, 1);
  EXPECT_EQ(printer.PrintBoard->BoardSize(), 19);
  // Rows are mirrored: the record's row D (fourth from the top) is stored as row 16.
  EXPECT_EQ(printer.PrintBoard->Board[BoardArrayIndex(15, 16)], 1);
}

TEST(PrintQipu, ShortTextsLoadNothingAndTextsWithoutMovesDropTheDiagram) {
  TPrintQipu printer;
  printer.LoadQipu(PrintText({}, "B[PD];W[DD];"));
  ASSERT_TRUE(printer.PrintBoard);
  // The same printer is used again on purpose: the diagram and date of the first text must survive
  // a text that is too short to be read.
  printer.LoadQipu("19\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n");  // ten lines: nothing happens
  EXPECT_TRUE(printer.PrintBoard);
  EXPECT_EQ(printer.EditMatchTime, "2006-05-30");
  PrintHeader other;
  other.black = "Someone";
  // Here the header is complete, so its fields are taken over even though the old diagram goes. An
  // old diagram under a new player's name would mix two games.
  printer.LoadQipu(PrintText(other, "B[PD]"));  // five characters: no moves
  EXPECT_FALSE(printer.PrintBoard);
  EXPECT_EQ(printer.EditBlack, "Someone");
}

TEST(PrintQipu, BoardSizeLine) {
  struct Case {
    const char* line;
    int size;
    bool diagram;
  };
  // Blanks around the number are ignored, and a line that is no number falls back to 19. The
  // numbers 21 and 0 are kept in BoardSize as read, but they give no diagram and one message.
  const Case cases[] = {{"13", 13, true}, {" 9 ", 9, true}, {"x", 19, true}, {"", 19, true}, {"21", 21, false},
                        {"0", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new sink for each case starts the message count at zero.
    test::RecordingSink sink;
    PrintHeader header;
    header.boardSize = c.line;
    TPrintQipu printer;
    printer.LoadQipu(PrintText(header, "B[CC];W[DD];"));
    EXPECT_EQ(printer.BoardSize, c.size);
    EXPECT_EQ(bool(printer.PrintBoard), c.diagram);
    EXPECT_EQ(sink.messages.size(), c.diagram ? 0 : 1);
  }
}

TEST(PrintQipu, HandicapRecordNumbersTheFirstWhiteMoveOne) {
  TPrintQipu printer;
  printer.LoadQipu(PrintText({}, "B[Z4];W[QC];B[CD];"));
  ASSERT_TRUE(printer.PrintBoard);
  const TPrintBoard& board = *printer.PrintBoard;
  EXPECT_EQ(board.IsHandi, 1);
  // The four handicap stones show as X and together take up hand 1. White's QC is therefore stored
  // as 2 and black's CD as 3; IsHandi is what printing subtracts to get 1 and 2.
  EXPECT_EQ(test::NumberDiagram(board), R"(
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . 2 . . .
. . 3 X . . . . . . . . . . . X . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . X . . . . . . . . . . . X . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
. . . . . . . . . . . . . . . . . . .
)");
  // Without handicap the even hands are White's as well, so the shift changes the printed number
  // but not the colour of a hand.
  EXPECT_FALSE(board.IsBlackHand(2));  // printed as 1 (2 - IsHandi)
}

TEST(PrintQipu, StreamsAreDecodedByTheirMarkOrTheAnsiCodePage) {
  PrintHeader header;
  header.black = "黑方甲";
  const std::string text = PrintText(header, "B[PD];\r\nW[DD];\r\n");
  // These bytes carry no mark, so the loader has to fall back to the ANSI code page; read as
  // UTF-8, the Chinese name would not come out right.
  std::istringstream ansi(AnsiCodec("CP936").Encode(text));
  TPrintQipu fromAnsi;
  fromAnsi.LoadQipu(ansi);
  EXPECT_EQ(fromAnsi.EditBlack, "黑方甲");
  // The three leading bytes are the UTF-8 byte order mark. It must be removed as well as
  // recognised, since it stands directly before the board size line.
  std::istringstream utf8("\xEF\xBB\xBF" + text);
  TPrintQipu fromUtf8;
  fromUtf8.LoadQipu(utf8);
  EXPECT_EQ(fromUtf8.EditBlack, "黑方甲");
  ASSERT_TRUE(fromUtf8.PrintBoard);
  EXPECT_EQ(fromUtf8.PrintBoard->GetMaxHand(), 2);  // moves over two lines are joined
}

TEST(PrintQipu, PagePlans) {
  struct Case {
    const char* mode;
    int total;
    int step;
    TPrintResult status;
    int pageCount;
    std::vector<TPrintPage> pages;
  };
  // Each row gives mode, total, step, then the expected status, page count and pages. The count
  // follows the step when one is set, while the pages end at the smaller of step and total: with
  // total 100 and step 120, mode "0" counts three pages but lists two. The same rule makes mode
  // "1" refuse a step of INT_MAX for 100 moves. Rounding up by adding 49 or 99 before dividing
  // would overflow at INT_MAX.
  const Case cases[] = {
      {"0", 120, -1, TPrintResult::Printed, 3, {{1, 1, 50}, {2, 51, 100}, {3, 101, 120}}},
      {"-1", 120, -1, TPrintResult::Printed, 1, {{1, 1, 120}}},
      {"1", 120, -1, TPrintResult::Printed, 2, {{1, 1, 100}, {2, 101, 120}}},
      {"0", 100, 120, TPrintResult::Printed, 3, {{1, 1, 50}, {2, 51, 100}}},  // third page not started
      {"-1", 100, 30, TPrintResult::Printed, 1, {{1, 1, 30}}},
      {"0", 650, -1, TPrintResult::Printed, 13, {}},
      {"0", 651, -1, TPrintResult::TooManyMoves, 0, {}},
      {"1", 700, -1, TPrintResult::Printed, 7, {}},
      {"1", 701, -1, TPrintResult::TooManyMoves, 0, {}},
      {"2", 120, -1, TPrintResult::UnknownMode, 0, {}},
      {"-1", 0, -1, TPrintResult::NothingToPrint, 0, {}},
      // The largest counts plan without overflow.
      {"-1", INT_MAX, -1, TPrintResult::Printed, 1, {{1, 1, INT_MAX}}},
      {"-1", 100, INT_MAX, TPrintResult::Printed, 1, {{1, 1, 100}}},
      {"-1", INT_MAX, INT_MAX - 1, TPrintResult::Printed, 1, {{1, 1, INT_MAX - 1}}},
      {"0", INT_MAX, -1, TPrintResult::TooManyMoves, 0, {}},
      {"1", 100, INT_MAX, TPrintResult::TooManyMoves, 0, {}},
      {"-1", INT_MIN, -1, TPrintResult::NothingToPrint, 0, {}},
  };
  TPrintQipu printer;
  // The plan needs a loaded diagram but takes its range from the settings, so 24 moves serve for
  // totals up to INT_MAX.
  printer.LoadQipu(PrintText({}, test::AlternatingMoves(kPoints, 24)));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.total) + " " + std::to_string(c.step));
    // One printer serves all cases, so each case sets all three inputs and nothing carries over
    // from the one before.
    printer.SetPrintTotal(c.mode);
    printer.SetTotalStep(c.total);
    printer.SetPrintStep(c.step);
    const TPrintPlan plan = printer.PlanPages();
    EXPECT_EQ(plan.Status, c.status);
    EXPECT_EQ(plan.PageCount, c.pageCount);
    // An empty list in the table means that the pages are not compared, as for the 13 pages of 650
    // moves, where status and count are enough.
    if (!c.pages.empty()) {
      EXPECT_EQ(plan.Pages, c.pages);
    }
  }
  // Nothing was loaded, so there is no diagram and the default settings cannot yield a page.
  TPrintQipu empty;
  EXPECT_EQ(empty.PlanPages().Status, TPrintResult::NothingToPrint);
}

}  // namespace
}  // namespace qz
