// Game records printed: a record saved to a record file and read back gives the print text the
// printer lays out; real games imported from SGF print every move and every equal hand.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tests/shared_data.h"
#include "record/game/alias_qipu.h"
#include "record/print/print_qipu.h"
#include "record/print/print_target.h"
#include "record/print/tests/print_pdf_reader.h"
#include "record/print/tests/print_test_support.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

TEST(PrintRecord, RecordFileGivesHeaderAndMainLineWithoutVariationsOrTags) {
  const test::TempFolder folder;
  {
    TAliasQipu record;
    record.BoardSize = 9;
    record.LoadFromString("B[Z2];W[GC]<C the corner/C><T 0GC/T><V W[CG];B[GC];/V>;B[EE];W[WW];B[GC];W[CG];\r\n");
    record.MatchLocation = "北京";
    record.MatchName = "名人战";
    record.BPlayer = "黑方甲";
    record.MatchTime = "2024-05-01";
    record.SaveToFile(folder / "game.ctn", 3500);
  }
  TAliasQipu loaded;
  loaded.LoadFromFile(folder / "game.ctn");
  TPrintQipu printer;
  printer.LoadQipu(loaded.SaveToString());
  EXPECT_EQ(printer.BoardSize, 9);
  EXPECT_EQ(printer.EditMatchAddr, "北京");
  EXPECT_EQ(printer.EditMatchName, "名人战");
  EXPECT_EQ(printer.EditBlack, "黑方甲");
  EXPECT_EQ(printer.EditWhite, "不详");
  EXPECT_EQ(printer.EditMatchResult, "不详");
  EXPECT_EQ(printer.EditMatchTime, "2024-05-01");
  ASSERT_TRUE(printer.PrintBoard);
  // Two handicap stones on the third lines, white's first move numbered 2 (printed 1), the
  // variation left out, the pass numbered, and black's move on GC an equal hand.
  EXPECT_EQ(test::NumberDiagram(*printer.PrintBoard), R"(
. . . . . . . . .
. . . . . . . . .
. . X . . . 2 . .
. . . . . . . . .
. . . . 3 . . . .
. . . . . . . . .
. . 6 . . . X . .
. . . . . . . . .
. . . . . . . . .
)");
  EXPECT_EQ(printer.PrintBoard->JieList, (std::vector<TEqualHand>{{4, 0}, {5, 2}}));
  EXPECT_EQ(printer.PrintBoard->IsHandi, 1);
}

TEST(PrintRecord, RealGamesPrintEveryMoveAndEqualHandOnTheirPages) {
  struct Case {
    const char* file;
    int size;
  };
  const Case cases[] = {
      {"olympiad2006/gnu-atarist.sgf", 9},
      {"kgs/IdiotBot-TheGNUGo.sgf", 13},
      {"handtalk/handtalk5.sgf", 19},  // two handicap stones set up in the root
  };
  const auto data = test::FindSharedData("sgf/gnugo-games");
  if (!data) GTEST_SKIP() << data.missing;
  const test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    int moves = 0;
    const std::string text = test::PrintTextOfSgf(data.path / c.file, {}, moves);
    TPrintQipu printer;
    printer.LoadQipu(text);
    ASSERT_TRUE(printer.PrintBoard);
    EXPECT_EQ(printer.BoardSize, c.size);
    printer.SetTotalStep(moves);
    printer.SetPrintTotal("0");
    printer.SetPrintCord(true);
    const fs::path pdf = folder / ("game_" + std::to_string(c.size) + ".pdf");
    PdfPrintTarget target(QString::fromStdString(pdf.string()));
    ASSERT_EQ(printer.PrintOut(target), TPrintResult::Printed);
    const auto pages = test::ReadPdf(pdf);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>((moves + 49) / 50));
    for (std::size_t p = 0; p < pages.size(); ++p) {
      TPrintStyle style;
      style.StartHand = static_cast<int>(p) * 50 + 1;
      style.ShowToHand = std::min(moves, static_cast<int>(p + 1) * 50);
      const auto items = printer.PrintBoard->JieItems(style);
      EXPECT_EQ(test::CountOnPage(pages[p], "="), static_cast<int>(items.size())) << "page " << p + 1;
      EXPECT_EQ(test::CountOnPage(pages[p], std::to_string(style.StartHand) + "---" + std::to_string(style.ShowToHand)),
                1);
    }
  }
}

}  // namespace
}  // namespace qz
