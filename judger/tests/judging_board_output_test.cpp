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

// 19 x 19, after the first rounds of a judgement: white's ring of two dragons (F15 ... J10, with
// F12, G12, F11) holds black's four stones H13, H12, H11, G11 in atari; black's E13 reaches the
// ring's space at F13.
constexpr const char* kRingAroundFour = R"(
    ........OXX..XXO.O.
    .........OXX.XO....
    .....OOOOOOX.XOOOO.
    .OOOOXXXXXXX..XXXOO
    O.OXXOXX.OOX....XXO
    OOXX.OOOOOXX......X
    XXX.X..XOX..XX.X..X
    X...XOOXOXXXOOX..X.
    OXX.XOXXOXOOO.OXXXX
    OOOXXXOOOOXXOOOOOXO
    ...OOXXX.X.XOXOXOOO
    OO..OOOXXXXXXXOXO..
    ..O.O.OOXOOOOOXXO..
    ..O.OOXOXXO.OOOXOO.
    .OO..OXXOOOOOOXXXOO
    O..OOXXOOOO.OX...XO
    ..O.OXXXOXOOXX.X.XO
    OO..OX.XOXXX...X.XX
    ....OXX.X.X........)";

TLoosePattern* PatternAt(TAIaliasRealBoard& board, int x, int y) {
  for (const auto& pattern : board.LoosePatterns) {
    const TPointSet& stones = pattern->Pattern();
    for (std::size_t i = 0; i + 1 < stones.size(); i += 2)
      if (stones[i] == x && stones[i + 1] == y) return pattern.get();
  }
  return nullptr;
}

// The ring lives by capturing the four (the capture at G13 closes its space) and the four die.
// On the next position, which shows them gone but not the capture, the ring keeps its verdict;
// a ring whose captives stay on the board keeps none.
TEST(JudgingBoardOutput, LifeByCaptureOutlastsTheCapturedStones) {
  const TSqureBoard position = test::Board(kRingAroundFour);
  constexpr int kRingX = 7, kRingY = 5;     // H14
  constexpr int kInsideX = 7, kInsideY = 6;  // H13
  for (const bool capturedStonesLeave : {true, false}) {
    SCOPED_TRACE(capturedStonesLeave ? "captured stones taken off" : "captured stones kept");
    TJudgingStageBoard stages(position);
    stages.RebuildAnalysis(false);
    TAIaliasRealBoard& board = stages.JudgingBoard();
    ASSERT_TRUE(stages.LastCheck());
    ASSERT_EQ(PatternAt(board, kRingX, kRingY)->Live(), TLiveStatus::LSLive);
    TLoosePattern* inside = PatternAt(board, kInsideX, kInsideY);
    ASSERT_EQ(inside->Live(), TLiveStatus::LSDead);
    if (!capturedStonesLeave) inside->ForceSetLiveStatus(TLiveStatus::LSNotClear);
    const TSqureBoard next = stages.LivingStones();
    ASSERT_EQ(next[kInsideY][kInsideX] == 0, capturedStonesLeave);
    stages.FeedPureBoard(next);
    stages.RebuildAnalysis(false);
    // Judged afresh on a position without the capture, the ring's space is open to E13: one eye.
    EXPECT_EQ(PatternAt(board, kRingX, kRingY)->Live(),
              capturedStonesLeave ? TLiveStatus::LSLive : TLiveStatus::LSNotClear);
  }
}

}  // namespace
}  // namespace qz
