/*
 * Plays single moves on small drawn boards and checks the verdict, the capture count and what is
 * left on the caller's board. In a diagram, a marks the move: Mark finds its column and row, and
 * Board reads that point as empty. PlayStoneOnBoard changes the board only when something is
 * captured, so a caller must take legality from the result and not from the board.
 */
#include "judger/analysis/board/trial_moves.h"

#include <gtest/gtest.h>

#include "judger/analysis/board/liberties.h"
#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;
using test::Mark;

TEST(TrialMoves, PlayStoneOnBoard) {
  const struct {
    const char* name;
    const char* before;  // 'a' marks the move
    int colour;
    bool legal;
    int captured;
    const char* after;  // the caller's board afterwards
  } cases[] = {
      {"a legal move that captures nothing leaves the board as it was", R"(
         . . .
         . a .
         . . .)", 1, true, 0, R"(
         . . .
         . . .
         . . .)"},
      {"a capture places the stone and takes the group off", R"(
         O X .
         a . .
         . . .)", 1, true, 1, R"(
         . X .
         X . .
         . . .)"},
      {"a suicide that captures nothing", R"(
         . O .
         O a O
         . O .)", 1, false, 0, R"(
         . O .
         O . O
         . O .)"},
      {"a move without liberties that captures is legal", R"(
         X O .
         a X .
         X . .)", 2, true, 1, R"(
         . O .
         O X .
         X . .)"},
      {"two groups captured by one stone", R"(
         X O a O X
         . X . X .
         . . . . .
         . . . . .
         . . . . .)", 1, true, 2, R"(
         X . X . X
         . X . X .
         . . . . .
         . . . . .
         . . . . .)"},
  };
  for (const auto& c : cases) {
    const auto [x, y] = Mark(c.before, 'a');
    TSqureBoard board = Board(c.before);
    // Starting at -1 shows that the call itself writes the 0 for a quiet move or a suicide.
    int captured = -1;
    EXPECT_EQ(PlayStoneOnBoard(x, y, c.colour, board, captured), c.legal) << c.name;
    EXPECT_EQ(captured, c.captured) << c.name;
    EXPECT_EQ(board, Board(c.after)) << c.name;
  }
}

TEST(TrialMoves, RefusedPoints) {
  TSqureBoard board = Board(R"(
     X .
     . .)");
  int captured = 7;
  // Unlike a suicide, a point refused at once leaves the count untouched, so the 7 survives all
  // four calls.
  EXPECT_FALSE(PlayStoneOnBoard(0, 0, 2, board, captured));  // occupied
  EXPECT_FALSE(PlayStoneOnBoard(2, 0, 2, board, captured));  // off the board
  EXPECT_FALSE(PlayStoneOnBoard(255, 255, 2, board, captured));
  // A board without rows has no point at all, so even (0, 0) is refused.
  TSqureBoard none;
  EXPECT_FALSE(PlayStoneOnBoard(0, 0, 1, none, captured));
  EXPECT_EQ(captured, 7);
  EXPECT_EQ(board, Board("X .\n. ."));
}

TEST(TrialMoves, SelfAtariOfACapturingMove) {
  // White at a takes the corner stone, yet before that capture its stone has a single liberty:
  // the self-atari test does not take captures off first.
  const char* diagram = R"(
     X O . .
     a X . .
     . X . .
     . . . .)";
  const auto [x, y] = Mark(diagram, 'a');
  TSqureBoard board = Board(diagram);
  // Asked first, because the next call changes the board. The stone at (0, 1) touches black above
  // and at its right, leaving only (0, 2); after the capture (0, 0) is free as well.
  EXPECT_TRUE(StepIsSelfAtari(x, y, 2, board));
  int captured = 0;
  EXPECT_TRUE(PlayStoneOnBoard(x, y, 2, board, captured));
  EXPECT_EQ(captured, 1);
  EXPECT_EQ(board, Board(R"(
     . O . .
     O X . .
     . X . .
     . . . .)"));
}

}  // namespace
}  // namespace qz
