// The diagram model: which number each point shows, the equal hands, setup stones and colours.
#include <gtest/gtest.h>

#include "record/print/print_board.h"
#include "record/print/tests/print_test_support.h"
#include "record/tree/board_common.h"
#include "record/record_error.h"

namespace qz {
namespace {

using test::NumberDiagram;

// Diagrams take rows counted from the bottom (the printer mirrors the record's rows first), so
// the stored row C is the third line from the bottom.
TPrintBoard Diagram9(std::string_view moves) {
  TPrintBoard board(moves);
  board.SetBoardSize(9);
  return board;
}

TEST(PrintBoard, MoveOnAUsedPointIsListedAsAnEqualHand) {
  const TPrintBoard board = Diagram9("B[CC];W[GG];B[CC];");
  EXPECT_EQ(NumberDiagram(board), R"(
. . . . . . . . .
. . . . . . . . .
. . . . . . 2 . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . 1 . . . . . .
. . . . . . . . .
. . . . . . . . .
)");
  EXPECT_EQ(board.JieList, (std::vector<TEqualHand>{{3, 1}}));
  EXPECT_EQ(board.JieCount(), 1);
  EXPECT_EQ(board.GetMaxHand(), 3);
  EXPECT_EQ(board.IsHandi, 0);
}

TEST(PrintBoard, NineteenLinePointKeepsItsFirstMove) {
  const TPrintBoard board("B[PD];W[DD];B[PD];");
  EXPECT_EQ(board.Board[BoardArrayIndex(16 - 1, 4)], 1);  // P is the 15th letter: I is skipped
  EXPECT_EQ(board.Board[BoardArrayIndex(4, 4)], 2);
  EXPECT_EQ(board.JieList, (std::vector<TEqualHand>{{3, 1}}));
}

TEST(PrintBoard, PassTakesANumberAndIsListedWithoutAPoint) {
  const TPrintBoard board = Diagram9("B[CC];W[WW];B[GG];");
  EXPECT_EQ(NumberDiagram(board), R"(
. . . . . . . . .
. . . . . . . . .
. . . . . . 3 . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . 1 . . . . . .
. . . . . . . . .
. . . . . . . . .
)");
  EXPECT_EQ(board.JieList, (std::vector<TEqualHand>{{2, 0}}));
  EXPECT_EQ(board.GetMaxHand(), 3);
}

TEST(PrintBoard, HandicapSetupStonesShiftTheNumbering) {
  const TPrintBoard board = Diagram9("B[CCBGGBCG];W[GC];B[EE];");
  EXPECT_EQ(NumberDiagram(board), R"(
. . . . . . . . .
. . . . . . . . .
. . X . . . X . .
. . . . . . . . .
. . . . 3 . . . .
. . . . . . . . .
. . X . . . 2 . .
. . . . . . . . .
. . . . . . . . .
)");
  EXPECT_EQ(board.IsHandi, 1);
  EXPECT_EQ(board.Board[BoardArrayIndex(3, 3)], -359);
  EXPECT_EQ(board.Board[BoardArrayIndex(7, 7)], -357);
  EXPECT_FALSE(board.IsBlackHand(2));
  EXPECT_EQ(board.GetMaxHand(), 3);
}

TEST(PrintBoard, SetupStonesOnUsedPointsOrWithLetterWAreNotStoredButNumbered) {
  // White's setup node: CC is taken (-358 unused), GG gets the next even number, the black stone
  // on "WW" is dropped.
  const TPrintBoard board = Diagram9("B[CC];W[CCWGGBWW];");
  EXPECT_EQ(board.Board[BoardArrayIndex(3, 3)], 1);
  EXPECT_EQ(board.Board[BoardArrayIndex(7, 7)], -356);
  EXPECT_FALSE(board.IsBlackHand(-356));
  EXPECT_TRUE(board.IsBlackHand(-359));
  EXPECT_TRUE(board.JieList.empty());
}

TEST(PrintBoard, ColourComesFromTheRecordedMoveNotItsNumber) {
  const TPrintBoard whiteFirst = Diagram9("W[CC];B[GG];W[EE];W[DD];");
  EXPECT_FALSE(whiteFirst.IsBlackHand(1));
  EXPECT_TRUE(whiteFirst.IsBlackHand(2));
  EXPECT_FALSE(whiteFirst.IsBlackHand(3));
  EXPECT_FALSE(whiteFirst.IsBlackHand(4));  // two white moves in a row

  TBoardArray points{};
  points[BoardArrayIndex(1, 1)] = 1;
  points[BoardArrayIndex(2, 1)] = 2;
  const TPrintBoard fromArray(points);  // no colours recorded: odd is black
  EXPECT_TRUE(fromArray.IsBlackHand(1));
  EXPECT_FALSE(fromArray.IsBlackHand(2));
  EXPECT_TRUE(fromArray.JieList.empty());
  EXPECT_EQ(fromArray.HandNumSize, 9.0f);
}

TEST(PrintBoard, NodesThatAreNotPointsAreSkippedButCounted) {
  // Each text's last node is W[CC], which must be stored as move 2 and nothing else.
  const char* const texts[] = {
      "B[Z1];W[CC];",         // a handicap node without setup stones
      "B[00];W[CC];",         // the initial node's point part
      "B[UV];W[CC];",         // beyond the 19th line
      "B[II];W[CC];",         // I is no point letter
      "B[C];W[CC];",          // one letter
      "X;W[CC];",             // no point part at all
      "B[;W[CC];",            // unclosed
      " ;W[CC];",             // blank node
      "B[\xe4\xb8\xad];W[CC];",  // not even ASCII
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const TPrintBoard board(text);
    int stones = 0;
    for (const int v : board.Board) stones += v != 0;
    EXPECT_EQ(stones, 1);
    EXPECT_EQ(board.Board[BoardArrayIndex(3, 3)], 2);
    EXPECT_TRUE(board.JieList.empty());
  }
}

TEST(PrintBoard, TextAfterThePointPartAndAfterTheLastSemicolonIsIgnored) {
  const TPrintBoard board = Diagram9("B[CC]<E 1/E>;W[GG];B[EE]");
  EXPECT_EQ(board.IsHandi, 0);  // the tag does not make the move a setup node
  EXPECT_EQ(board.Board[BoardArrayIndex(3, 3)], 1);
  EXPECT_EQ(board.Board[BoardArrayIndex(7, 7)], 2);
  EXPECT_EQ(board.Board[BoardArrayIndex(5, 5)], 0);
  EXPECT_EQ(TPrintBoard("").GetMaxHand(), 0);
  EXPECT_EQ(TPrintBoard("B[CCBGG];").GetMaxHand(), 0);
}

TEST(PrintBoard, SetupNumbersNeverReachTheMoveNumbers) {
  // A setup node of 200 black stones: numbers run -359, -357, … and stop before 0.
  std::string node = "B[AA";
  int placed = 1;
  for (int x = 1; x <= 19 && placed < 200; ++x) {
    for (int y = 1; y <= 19 && placed < 200; ++y) {
      if (x == 1 && y == 1) continue;
      node += "B" + BoardIndexToLetter(x) + BoardIndexToLetter(y);
      ++placed;
    }
  }
  const TPrintBoard board(node + "];");
  int stones = 0;
  for (const int v : board.Board) {
    EXPECT_LE(v, 0);
    stones += v != 0;
  }
  EXPECT_EQ(stones, 180);
}

TEST(PrintBoard, BoardSizeOutsideTheDiagramIsRefused) {
  TPrintBoard board("B[CC];");
  EXPECT_THROW(board.SetBoardSize(1), RecordError);
  EXPECT_THROW(board.SetBoardSize(20), RecordError);
  board.SetBoardSize(2);
  EXPECT_EQ(board.BoardSize(), 2);
}

TEST(PrintBoard, EqualHandItemsAreGroupedSortedAndFilteredByTheStyle) {
  // 1 CC, 2 GG, 3 on GG, 4 pass, 5 on CC, 6 on CC, 7 on GG.
  const TPrintBoard board = Diagram9("B[CC];W[GG];B[GG];W[WW];B[CC];W[CC];B[GG];");
  EXPECT_EQ(board.JieList, (std::vector<TEqualHand>{{3, 2}, {4, 0}, {5, 1}, {6, 1}, {7, 2}}));
  struct Case {
    int startHand;
    int showToHand;
    std::vector<TJieItem> items;
  };
  const Case cases[] = {
      {1, -1, {{{5, 6}, 1}, {{3, 7}, 2}}},
      {4, -1, {{{5, 6}, 1}, {{7}, 2}}},
      {1, 5, {{{5}, 1}, {{3}, 2}}},
      {8, -1, {}},
  };
  for (const Case& c : cases) {
    TPrintStyle style;
    style.StartHand = c.startHand;
    style.ShowToHand = c.showToHand;
    EXPECT_EQ(board.JieItems(style), c.items) << c.startHand << " to " << c.showToHand;
  }
}

TEST(PrintBoard, EqualHandLinesFillTheirAreaThenFlowIntoTheNext) {
  const std::vector<TJieItem> items(5, TJieItem{{9}, 1});  // each 10 * 3 + 5 = 35 wide
  const QRectF single(0, 0, 100, 1e9);
  const auto oneArea = LayoutJieLines(items, 10, 5, {&single, 1});
  ASSERT_EQ(oneArea.size(), 3u);
  EXPECT_EQ(oneArea[0].Items.size(), 2u);
  EXPECT_EQ(oneArea[2].Band, QRectF(0, 20, 100, 10));

  const std::array<QRectF, 2> areas = {QRectF(0, 0, 100, 25), QRectF(200, 50, 40, 15)};
  const auto flowing = LayoutJieLines(items, 10, 5, areas);
  ASSERT_EQ(flowing.size(), 3u);
  EXPECT_EQ(flowing[0].Band, QRectF(0, 0, 100, 10));
  EXPECT_EQ(flowing[1].Band, QRectF(0, 10, 100, 10));
  EXPECT_EQ(flowing[2].Band, QRectF(200, 50, 40, 10));
  EXPECT_EQ(flowing[2].Items.size(), 1u);

  // The last area takes what remains even past its height; an item wider than its line still
  // gets a line of its own.
  const std::vector<TJieItem> many(6, TJieItem{{9}, 1});
  EXPECT_EQ(LayoutJieLines(many, 10, 5, areas).back().Band, QRectF(200, 60, 40, 10));
  const TJieItem wide{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11};
  EXPECT_EQ(LayoutJieLines({wide, wide}, 10, 5, {&single, 1}).size(), 2u);
  EXPECT_TRUE(LayoutJieLines({}, 10, 5, {&single, 1}).empty());
}

}  // namespace
}  // namespace qz
