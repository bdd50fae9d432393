// Writing back the stones of the patterns that are not dead, and the test for a dead pattern.
#include <gtest/gtest.h>

#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judge/judging_stage_board.h"
#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;

TEST(JudgingBoardOutput, DeadPatternsAreLeftOut) {
  const TSqureBoard position = Board(R"(
    X X . O .
    . . . O .
    . O . . .
    . . . X X
    . . . . .)");
  TJudgingStageBoard stages(position);
  stages.RebuildAnalysis(false);
  TAIaliasRealBoard& board = stages.JudgingBoard();
  ASSERT_EQ(board.LoosePatterns.size(), 4U);
  for (const auto& pattern : board.LoosePatterns) pattern->ForceSetLiveStatus(TLiveStatus::LSLive);
  EXPECT_FALSE(board.CheckDeadExists());
  EXPECT_EQ(stages.LivingStones(), position);
  // The lone white stone at (1, 2) judged dead.
  for (const auto& pattern : board.LoosePatterns)
    if (pattern->Color() == 2 && pattern->Count() == 1) pattern->ForceSetLiveStatus(TLiveStatus::LSDead);
  EXPECT_TRUE(board.CheckDeadExists());
  TSqureBoard out = MakeSqureBoard(5);
  board.OutPutNewBoard(out);
  EXPECT_EQ(out, Board(R"(
    X X . O .
    . . . O .
    . . . . .
    . . . X X
    . . . . .)"));
  // A smaller board takes only the stones that lie on it.
  TSqureBoard small = MakeSqureBoard(2);
  board.OutPutNewBoard(small);
  EXPECT_EQ(small, Board(R"(
    X X
    . .)"));
}

}  // namespace
}  // namespace qz
