/*
 * Checks how moves along a record line are numbered and how a square of large values is filled
 * from point lists. For the numbering, a line is built in TSteps, its last node goes to
 * writeToCurrent, and the results are read from NumberAt, lastNumber and GetEqualString. Numbered
 * points are 1-based, while the value square is indexed from 0.
 */
#include "judger/judging_numeric_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judger/big_value_board.h"
#include "judger/judge_error.h"
#include "judger/tests/diagram.h"
#include "record/tree/node_text_style.h"
#include "record/tree/steps.h"

namespace qz {
namespace {

// A y equal to one of the marker row codes makes the entry a pass, marker or handicap instead of a
// stone.
struct Move {
  std::uint8_t x, y;
};

TEST(JudgingNumericBoard, NumbersWithoutGaps) {
  const Move kPass = {0, kMarkerRowW};
  const Move kHandicap = {4, kHandicapRow};
  const struct {
    const char* name;
    std::vector<Move> line;  // the last move is the one numbered up to
    std::vector<std::pair<Move, int>> numbers;  // 1-based points and their numbers
    int lastNumber;
    // Records a stone played where an earlier one was numbered: in the first case the pass is not
    // counted, so the third move is 2 and lies on move 1, giving "2=1;".
    std::string equal;
  } cases[] = {
      {"a stone, a pass and a stone on the first stone's point", {{3, 3}, kPass, {3, 3}}, {{{3, 3}, 2}}, 2, "2=1;"},
      {"passes and markers take no number", {{1, 1}, kPass, {0, kMarkerRowX}, {2, 2}}, {{{1, 1}, 1}, {{2, 2}, 2}}, 2, ""},
      {"a move off the board takes none", {{1, 1}, {20, 2}, {2, 2}}, {{{1, 1}, 1}, {{2, 2}, 2}}, 2, ""},
      {"ending on a pass: the next number", {{1, 1}, {2, 2}, kPass}, {{{1, 1}, 1}, {{2, 2}, 2}}, 3, ""},
      {"ending on a handicap node: the last number", {{1, 1}, {2, 2}, kHandicap}, {{{1, 1}, 1}, {{2, 2}, 2}}, 2, ""},
      {"ending beyond the board: as it was", {{1, 1}, {2, 2}, {20, 5}}, {{{1, 1}, 1}, {{2, 2}, 2}}, 99, ""},
      {"a first move alone", {{5, 6}}, {{{5, 6}, 1}}, 1, ""},
      {"a first move that is a pass", {kPass}, {}, 1, ""},
  };
  for (const auto& c : cases) {
    TSteps line;
    const TStepNode* last = nullptr;
    // Each move is added as colour 1, so the expected numbers do not rely on colours alternating.
    for (const Move m : c.line) last = line.AddStep(m.x, m.y, 1);
    TJudgingNumericBoard board(19);
    // A value no case would reach by counting, so a lastNumber left alone shows up as 99.
    board.lastNumber = 99;
    board.writeToCurrent(last);
    int numbered = 0;
    for (int y = 1; y <= 19; ++y)
      for (int x = 1; x <= 19; ++x) numbered += board.NumberAt(x, y) != 0;
    // The count catches numbers on points the case does not list; the loop below checks only the
    // listed ones.
    EXPECT_EQ(numbered, static_cast<int>(c.numbers.size())) << c.name;
    for (const auto& [point, number] : c.numbers) EXPECT_EQ(board.NumberAt(point.x, point.y), number) << c.name;
    EXPECT_EQ(board.lastNumber, c.lastNumber) << c.name;
    EXPECT_EQ(board.GetEqualString(), c.equal) << c.name;
  }
}

TEST(JudgingNumericBoard, WithoutANodeNothingChanges) {
  TSteps line;
  TJudgingNumericBoard board(9);
  board.writeToCurrent(line.AddStep(2, 2, 1));
  // A null node neither clears the board nor fails, so the number from the previous call remains.
  board.writeToCurrent(nullptr);
  EXPECT_EQ(board.NumberAt(2, 2), 1);
}

TEST(BigValueBoard, FillAndCopy) {
  TBigValueBoard board(3);
  EXPECT_EQ(board.Board, (TSqureSmallInt{{9999, 9999, 9999}, {9999, 9999, 9999}, {9999, 9999, 9999}}));
  // Values go to the points in order; a value without a point, and a point off the board, are
  // skipped.
  board.FillValue({-40, 7, 300, 12}, test::Points({{0, 0}, {5, 5}, {2, 1}}));
  // Values and points are paired by index: 7 is used up by the point (5, 5) off the board, 300
  // goes to column 2 of row 1, and 12 has no point left.
  EXPECT_EQ(board.Board, (TSqureSmallInt{{-40, 9999, 9999}, {9999, 9999, 300}, {9999, 9999, 9999}}));
  // Each point is read from and written to the same coordinates, so only points inside both
  // squares change.
  board.CopyPartData(test::Points({{1, 1}, {2, 2}}), {{0, 0}, {0, -6666}});
  EXPECT_EQ(board.Board[1][1], -6666);
  EXPECT_EQ(board.Board[2][2], 9999);  // the source square has no such point
  board.Clear();
  EXPECT_EQ(board.Board[0][0], 9999);
  EXPECT_THROW(TBigValueBoard(0), JudgeError);
  EXPECT_THROW(TBigValueBoard(22), JudgeError);
}

}  // namespace
}  // namespace qz
