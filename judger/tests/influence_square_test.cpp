// The influence square (edge extension, contested marking) and the count boards with their
// gap fill and counts.
#include <gtest/gtest.h>

#include "judger/analysis/influence/count_boards.h"
#include "judger/analysis/influence/influence_square.h"
#include "judger/probe/probe_round.h"
#include "judger/tests/judging_round.h"

namespace qz {
namespace {
using test::Board;
using test::JudgedRound;
using test::JudgeOf;
using test::NineLines;
using test::Square;

TEST(InfluenceSquare, EdgeExtension) {
  const struct {
    const char* name;
    const char* square;
    int x, y;  // the point looked at
    int expected;
  } cases[] = {
      {"zeros stay zeros", "0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0", 1, 2, 0},
      {"the second line takes the third", "0 0 0 0 0\n0 0 0 0 0\n0 0 30 0 0\n0 0 0 0 0\n0 0 0 0 0", 1, 2, 30},
      {"the first line takes what the second took", "0 0 0 0 0\n0 0 0 0 0\n0 0 30 0 0\n0 0 0 0 0\n0 0 0 0 0", 0, 2,
       30},
      {"the right edge too", "0 0 0 0 0\n0 0 0 0 0\n0 0 30 0 0\n0 0 0 0 0\n0 0 0 0 0", 4, 2, 30},
      {"the top edge too", "0 0 0 0 0\n0 0 0 0 0\n0 0 -30 0 0\n0 0 0 0 0\n0 0 0 0 0", 2, 0, -30},
      {"an opposite value beside blocks", "0 0 0 0 0\n0 0 0 0 0\n0 0 30 0 0\n0 -20 0 0 0\n0 0 0 0 0", 1, 2, 0},
      {"and nothing passes it", "0 0 0 0 0\n0 0 0 0 0\n0 0 30 0 0\n0 -20 0 0 0\n0 0 0 0 0", 0, 2, 0},
      {"a stone beside blocks", "0 0 0 0 0\n0 9999 0 0 0\n0 0 30 0 0\n0 0 0 0 0\n0 0 0 0 0", 1, 2, 0},
      {"a stone is no source", "0 0 0 0 0\n0 0 0 0 0\n0 0 9999 0 0\n0 0 0 0 0\n0 0 0 0 0", 1, 2, 0},
      {"a set value stays", "0 0 0 0 0\n0 0 0 0 0\n0 7 30 0 0\n0 0 0 0 0\n0 0 0 0 0", 1, 2, 7},
  };
  for (const auto& c : cases) {
    TSqureSmallInt square = Square(c.square);
    ExtendEdgeInfluence(square);
    EXPECT_EQ(square[c.y][c.x], c.expected) << c.name;
  }
  TSqureSmallInt small = Square("0 5\n0 0");
  ExtendEdgeInfluence(small);  // too small to read past the second line: left alone
  EXPECT_EQ(small, Square("0 5\n0 0"));
}

TEST(InfluenceSquare, ALoneStoneOnTheFourFourPoint) {
  TSqureBoard board = MakeSqureBoard(19);
  board[3][3] = 1;
  TAIaliasRealBoard judge(19);
  judge.FeedPureBoard(board);
  judge.FillBigValue();
  const TSqureSmallInt& big = judge.BigValue;
  EXPECT_EQ(big[3][3], 9999);
  // The second line holds an alias value of its own; the first line, out of the stone's reach,
  // takes it over.
  EXPECT_GT(big[1][3], 0);
  EXPECT_EQ(big[0][3], big[1][3]);
  EXPECT_GT(big[3][1], 0);
  EXPECT_EQ(big[3][0], big[3][1]);
  EXPECT_EQ(big[18][18], 0);
  // Nothing opposes black, so nothing is contested after the backup.
  EXPECT_EQ(judge.BackUpBigValue, big);
}

TEST(InfluenceSquare, ContestedMarking) {
  // A black-leaning point P (2,2) of 50 inside black stones (so the board gives it to black)
  // beside a white-leaning point N (3,2); with the white wall the board gives N to white.
  const struct {
    const char* name;
    int e;
    bool whiteWall;
    int p;
    int n;
  } cases[] = {
      {"weak: both contested", -39, false, 6666, -6666},
      {"weak, even where white's own", -39, true, 6666, -6666},
      {"strong: only N, P keeps its value", -40, false, 50, -6666},
      {"strong where white's own: nothing", -40, true, 50, -40},
  };
  for (const auto& c : cases) {
    TSqureBoard board = Board(c.whiteWall ? R"(
        . . . . .
        . . X O .
        . X . . O
        . . X O .
        . . . . .)"
                                          : R"(
        . . . . .
        . . X . .
        . X . . .
        . . X . .
        . . . . .)");
    TSqureSmallInt square(5, TSingleSmallInt(5, 0));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        if (board[y][x] != 0) square[y][x] = board[y][x] == 1 ? 9999 : -9999;
    square[2][2] = 50;
    square[2][3] = static_cast<std::int16_t>(c.e);
    const TSqureSmallInt before = square;
    MarkContestedPoints(square, board);
    EXPECT_EQ(square[2][2], c.p) << c.name;
    EXPECT_EQ(square[2][3], c.n) << c.name;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        if (board[y][x] != 0) {
          EXPECT_EQ(square[y][x], before[y][x]) << c.name << " stone " << x << "," << y;
        }
  }
}

TEST(CountBoards, GapFill) {
  const TSqureBoard count = {
      {0, 2, 0, 2, 0},  // (2,0): first row between equal values
      {1, 0, 0, 0, 0},  //
      {0, 1, 0, 1, 1},  // (0,2): first column between equal values; (2,2): inside, left and right
      {1, 0, 2, 0, 0},  // (1,3): inside beside a 0
      {0, 0, 0, 0, 0},
  };
  TSqureBoard filled = count;
  FillCountBoardGaps(filled, MakeSqureBoard(5));
  EXPECT_EQ(filled[0][2], 2) << "first row between equal values";
  EXPECT_EQ(filled[2][0], 1) << "first column between equal values";
  EXPECT_EQ(filled[2][2], 1) << "inside between equal left and right";
  EXPECT_EQ(filled[3][1], 0) << "inside beside a 0";
  EXPECT_EQ(filled[0][0], 0) << "a corner never changes";

  TSqureBoard cross = {{0, 2, 0}, {1, 0, 1}, {0, 2, 0}};
  FillCountBoardGaps(cross, MakeSqureBoard(3));
  EXPECT_EQ(cross[1][1], 2) << "the vertical pair wins";

  TSqureBoard stoneBoard = MakeSqureBoard(5);
  stoneBoard[2][2] = 2;
  TSqureBoard onStone = count;
  FillCountBoardGaps(onStone, stoneBoard);
  EXPECT_EQ(onStone[2][2], 0) << "a stone's point stays 0";
}

// The territory and area drawings of the round report.
std::string Drawings(std::string_view diagram) {
  auto position = ReadAnalysisDiagram(diagram);
  position->FillInfluence();
  const std::string report = DescribeRound(*position);
  return report.substr(report.find("territory\n"));
}

TEST(CountBoards, KnownTerritory) {
  // White lives in the corner with two one-point eyes; black's wall owns the rest.
  EXPECT_EQ(Drawings(NineLines({".O.OX", "OOOOX", "XXXXX"})),
            "territory\n"
            "- O - O X + + + +\nO O O O X + + + +\nX X X X X + + + +\n+ + + + + + + + +\n+ + + + + + + + +\n"
            "+ + + + + + + + +\n+ + + + + + + + +\n+ + + + + + + + +\n+ + + + + + + + +\n"
            "area\n"
            "- O - O X + + + +\nO O O O X + + + +\nX X X X X + + + +\n+ + + + + + + + +\n+ + + + + + + + +\n"
            "+ + + + + + + + +\n+ + + + + + + + +\n+ + + + + + + + +\n+ + + + + + + + +\n");
  // One living group alone on the board owns every empty point, its eyes among them.
  EXPECT_EQ(Drawings(". . . . .\n. X X X .\n. X . X .\n. X X X .\n. . . . .\n"),
            "territory\n+ + + + +\n+ X X X +\n+ X + X +\n+ X X X +\n+ + + + +\n"
            "area\n+ + + + +\n+ X X X +\n+ X + X +\n+ X X X +\n+ + + + +\n");
  // Seki: each inner group keeps its eye, the liberty they share (C9) is nobody's.
  const std::string seki =
      Drawings(NineLines({".X.O.OX", "XXXOOOX", "OOOXXXX", "..OX", "..OX", "..OX", "..OX", "..OX", "..OX"}));
  EXPECT_TRUE(seki.starts_with("territory\n+ X . O - O X + +\n")) << seki;
}

TEST(CountBoards, WithoutPatternsTheBoardIsLeftAlone) {
  auto judge = JudgedRound(NineLines({}));
  TSqureBoard kept = {{7}};
  judge->GetOutMuBoard(kept);
  judge->GetOutKoBoard(kept);
  EXPECT_EQ(kept, (TSqureBoard{{7}}));
}

TEST(CountBoards, Counts) {
  // Black's area around the wall is open; white's two eyes are closed.
  auto judge = JudgedRound(NineLines({".O.OX", "OOOOX", "XXXXX"}));
  EXPECT_EQ(judge->blackZi(), 7);
  EXPECT_EQ(judge->whiteZi(), 6);
  EXPECT_EQ(judge->blackKo(), 0);
  EXPECT_EQ(judge->whiteKo(), 2);
  EXPECT_EQ(test::PointsText(judge->whitePointsInTrueEyes()), "(0,0)(2,0)");
  EXPECT_TRUE(judge->blackPointsInTrueEyes().empty());

  TSqureBoard board = MakeSqureBoard(9);
  board[0][0] = 1;
  auto corner = JudgeOf(NineLines({}));
  corner->FeedPureBoard(board);
  const TByteArray blank = corner->BlankPoints();
  ASSERT_EQ(blank.size(), 160u);
  EXPECT_EQ(blank[0], 1);  // row 1
  EXPECT_EQ(blank[1], 0);  // column 0
  EXPECT_EQ(blank[16], 0);  // the ninth pair starts the second column: row 0 ...
  EXPECT_EQ(blank[17], 1);  // ... column 1
}

}  // namespace
}  // namespace qz
