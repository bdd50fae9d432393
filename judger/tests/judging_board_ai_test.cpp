#include <gtest/gtest.h>

#include "judger/judging_board.h"
#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;
using test::Points;

TEST(JudgingBoardAI, OwnershipThreshold) {
  // One white stone at (1, 0) and one black stone at (0, 1), the rest empty.
  const TSqureBoard position = Board(R"(
     . O
     X .)");
  const struct {
    float onWhite;
    float onBlack;
    int whiteDead;
    int blackDead;
    const char* final;
  } cases[] = {
      {0.6f, -0.6f, 1, 1, ". .\n. ."},
      {0.59f, -0.59f, 0, 0, ". O\nX ."},
      {1.f, 0.f, 1, 0, ". .\nX ."},
      {-1.f, 1.f, 0, 0, ". O\nX ."},  // each stone on its own colour's point
  };
  for (const auto& c : cases) {
    TAIaliasRealBoard board(2);
    board.FeedPureBoard(position);
    board.SetAN({{0.f, c.onWhite}, {c.onBlack, 0.f}});
    EXPECT_EQ(board.AIWhiteDead(), c.whiteDead) << c.onWhite;
    EXPECT_EQ(board.AIBlackDead(), c.blackDead) << c.onBlack;
    TSqureBoard final = MakeSqureBoard(2);
    board.GetAIFinalBoard(final);
    EXPECT_EQ(final, Board(c.final)) << c.onWhite << " " << c.onBlack;
  }
}

TEST(JudgingBoardAI, CountsAndPointsNotSure) {
  TAIaliasRealBoard board(3);
  board.FeedPureBoard(Board(R"(
     X . O
     O . X
     . . .)"));
  board.SetAN({{0.9f, 0.7f, 0.8f},     // black's: a black stone, an empty point, a white stone
                {-0.9f, -0.3f, -0.6f},  // white's: a white stone, unsure, a black stone
                {0.2f, -0.7f, 0.f}});
  EXPECT_EQ(board.BlackC(), 3);
  EXPECT_EQ(board.WhiteC(), 3);
  EXPECT_EQ(board.AIBlackMu(), 1 + 2);  // the empty point, the white stone counted twice
  EXPECT_EQ(board.AIWhiteMu(), 2 + 1);  // the black stone twice, the empty point (1, 2)
  EXPECT_EQ(board.AIWhiteDead(), 1);
  EXPECT_EQ(board.AIBlackDead(), 1);
  EXPECT_EQ(board.GetAINotSureData(), Points({{1, 1}, {0, 2}, {2, 2}}));
  EXPECT_FLOAT_EQ(board.AN()[1][2], -60.f);

  // Without ownership data every count is 0 and the final board is not touched.
  board.SetAN({});
  EXPECT_EQ(board.BlackC() + board.WhiteC() + board.AIBlackMu() + board.AIWhiteMu(), 0);
  EXPECT_EQ(board.AIBlackDead() + board.AIWhiteDead(), 0);
  EXPECT_TRUE(board.GetAINotSureData().empty());
  TSqureBoard untouched = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  board.GetAIFinalBoard(untouched);
  EXPECT_EQ(untouched[0][0], 7);
}

TEST(JudgingBoardAI, SquaresOfAnotherSize) {
  TAIaliasRealBoard board(2);
  board.FeedPureBoard(Board("O .\n. ."));
  // A square larger than the board: the points beyond it are left out of every count.
  board.SetAN({{0.9f, 0.9f, 0.9f}, {0.9f, 0.9f, 0.9f}, {0.9f, 0.9f, 0.9f}});
  EXPECT_EQ(board.BlackC(), 4);
  EXPECT_EQ(board.AIBlackMu(), 2 + 3);
  TSqureBoard small = {{5}};  // a final board too small: only the points it has are written
  board.GetAIFinalBoard(small);
  EXPECT_EQ(small, (TSqureBoard{{0}}));

  board.SetPN({{0.25f, 0.5f}});
  EXPECT_EQ(board.PN(), (TSingleSqure{{0.25f, 0.5f}}));  // the policy is kept as handed in
  board.SetPN({});
  EXPECT_TRUE(board.PN().empty());
}

}  // namespace
}  // namespace qz
