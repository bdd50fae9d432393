/*
 * Runs the judging board through coded moves, whole positions and point lists, and checks what it
 * returns, what it sends and which stones it holds. Moves go in through inStep, which plays them,
 * or inStepCheck, which only tries them; positions replace the whole board through FeedPureBoard.
 * Replies arrive through OnMessage, which the tests point at a local vector, so a test clears that
 * vector before it checks the next reply. Calls take the column first, while the squares are
 * indexed [row][column].
 */
#include "judger/judging_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/judge_error.h"
#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;
using test::Points;
using Messages = std::vector<std::string>;

// Records every message the board sends and allows every position asked about ("6").
TSendOut Recorder(Messages& messages) {
  // The vector is captured by reference, so it has to outlive the last call that can make the
  // board send something.
  return [&messages](std::string& message) {
    // The text is copied before it is cleared, so the vector keeps the "6" although the board gets
    // an empty string back as its answer.
    messages.push_back(message);
    if (message == "6") message.clear();
  };
}

using RowColumn = std::pair<int, int>;

// The [row][column] points holding a stone, in row order.
std::vector<RowColumn> StonePoints(const TSqureBoard& board) {
  // Pairs hold the row first, the reverse of the column-first calls, and expected lists must be
  // written in row order because the vectors are compared element by element.
  std::vector<RowColumn> points;
  for (std::size_t row = 0; row < board.size(); ++row)
    for (std::size_t column = 0; column < board[row].size(); ++column)
      if (board[row][column] != 0) points.emplace_back(static_cast<int>(row), static_cast<int>(column));
  return points;
}

TEST(JudgingBoard, HandicapLayouts) {
  const struct {
    int size;
    int stones;
    bool accepted;
    // Empty both for refused calls and for accepted ones that place nothing, such as 0 or 10
    // stones on 19 lines.
    std::vector<RowColumn> points;
  } cases[] = {
      {9, 4, true, {{2, 2}, {2, 6}, {6, 2}, {6, 6}}},
      {9, 5, true, {{2, 2}, {2, 6}, {4, 4}, {6, 2}, {6, 6}}},
      {19, 9, true, {{3, 3}, {3, 9}, {3, 15}, {9, 3}, {9, 9}, {9, 15}, {15, 3}, {15, 9}, {15, 15}}},
      {19, 1, true, {{15, 15}}},
      {19, 3, true, {{3, 3}, {3, 15}, {15, 15}}},
      {13, 6, true, {{3, 3}, {3, 9}, {6, 3}, {6, 9}, {9, 3}, {9, 9}}},
      {13, 8, true, {{3, 3}, {3, 6}, {3, 9}, {6, 3}, {6, 9}, {9, 3}, {9, 6}, {9, 9}}},
      {18, 4, true, {{3, 3}, {3, 14}, {14, 3}, {14, 14}}},
      {18, 5, false, {}},
      {10, 7, false, {}},
      {7, 2, false, {}},
      {7, 0, false, {}},
      {19, 0, true, {}},
      {19, 10, true, {}},
  };
  // The expected points mirror each other: on 13 lines the outer rows are 3 and 12 - 3 = 9, with
  // the middle at 6. An even size has no middle line, and 18 lines takes 4 stones but refuses 5.
  for (const auto& c : cases) {
    TAIaliasRealBoard board(c.size);
    Messages messages;
    board.OnMessage = Recorder(messages);
    const std::string name = std::to_string(c.size) + " lines, " + std::to_string(c.stones) + " stones";
    // With the handicap row as y, x carries the number of stones instead of a column.
    EXPECT_EQ(board.inStep(c.stones, kHandicapRow, 1, kReplayWay), c.accepted) << name;
    // A refusal sends "1"; an accepted layout sends nothing, even though it puts stones down.
    EXPECT_EQ(messages, c.accepted ? Messages{} : Messages{"1"}) << name;
    EXPECT_EQ(StonePoints(board.Board()), c.points) << name;
    // The flag goes down on each accepted call, including the one for 0 stones on 19 lines, and is
    // up after a refusal.
    EXPECT_EQ(board.isCleared, !c.accepted) << name;
  }
  // The stones take the colour passed in, so a handicap can also be white.
  TAIaliasRealBoard white(9);
  EXPECT_TRUE(white.inStep(2, kHandicapRow, 2, kReplayWay));
  EXPECT_EQ(white.At(6, 6), 2);
  EXPECT_EQ(white.At(2, 2), 2);
}

TEST(JudgingBoard, MarkersAndPointsOffTheBoard) {
  TAIaliasRealBoard board(19);
  Messages messages;
  board.OnMessage = Recorder(messages);
  for (int row : {250, 252, 253, 255}) {
    // Filled beforehand so that the emptying by a marker row shows.
    board.recordString = "A1;";
    EXPECT_TRUE(board.inStep(0, row, 1, kReplayWay)) << row;
    EXPECT_TRUE(board.recordString.empty()) << row;
    // Row 255 is tried with inStep alone; inStepCheck gets 250 in its place.
    EXPECT_TRUE(board.inStepCheck(0, row == 255 ? 250 : row, 1, kReplayWay)) << row;
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(StonePoints(board.Board()).empty());

  // A column letter that reads as 0 arrives as x = -1: as far off the board as x = 19.
  const struct {
    // The pair {0, 254} shows that a high row number is not enough to be a marker: 254 is refused
    // although 253 and 255 are accepted.
    int x, y;
  } offBoard[] = {{19, 3}, {3, 19}, {-1, 3}, {3, -1}, {0, 254}, {300, 300}};
  for (const auto& p : offBoard) {
    messages.clear();
    EXPECT_FALSE(board.inStep(p.x, p.y, 1, kReplayWay)) << p.x << "," << p.y;
    EXPECT_EQ(messages, Messages{"Error"}) << p.x << "," << p.y;
    messages.clear();
    EXPECT_FALSE(board.inStepCheck(p.x, p.y, 1, 0)) << p.x << "," << p.y;
    EXPECT_EQ(messages, Messages{"Error"}) << p.x << "," << p.y;
  }
  EXPECT_TRUE(StonePoints(board.Board()).empty());
}

TEST(JudgingBoard, MovesWithoutPlacementNotice) {
  TAIaliasRealBoard board(5);
  Messages messages;
  board.OnMessage = Recorder(messages);
  board.FeedPureBoard(Board(R"(
     . X . . .
     X O X . .
     . . . . .
     . . . . .
     . . . . .)"));
  EXPECT_TRUE(board.inStep(4, 4, 2, kReplayWay));
  EXPECT_TRUE(messages.empty());  // the rules board would say "23 "
  // This takes the last liberty of the white stone at (1, 1), and the message names that stone
  // with 1-based coordinates, "22".
  EXPECT_TRUE(board.inStep(1, 2, 1, kReplayWay));
  EXPECT_EQ(messages, Messages{"22 W 1"});
  EXPECT_EQ(board.Board(), Board(R"(
     . X . . .
     X . X . .
     . X . . .
     . . . . .
     . . . . O)"));
  messages.clear();
  EXPECT_FALSE(board.inStep(1, 2, 2, kReplayWay));  // occupied
  EXPECT_EQ(messages, Messages{"1"});
  // White at (0, 0) would have black on both neighbours and capture nothing, since the black stone
  // at (1, 0) still has liberties.
  EXPECT_FALSE(board.inStepCheck(0, 0, 2, 0));  // a suicide is no legal trial
  messages.clear();
  // The trial asks for permission with "6" and succeeds here because Recorder empties the string.
  // The replayed moves above sent no such question.
  EXPECT_TRUE(board.inStepCheck(3, 3, 2, 0));
  EXPECT_EQ(messages, Messages{"6"});
  EXPECT_EQ(board.At(3, 3), 0);  // the trial leaves the board as it was
}

TEST(JudgingBoard, FeedPureBoard) {
  TAIaliasRealBoard board(19);
  board.inStep(3, 3, 1, 0);
  board.StartRemove(3, 3);
  board.SetAN({{0.5f}});
  board.BigValue = {{40, -9999}, {6666, 0}};
  board.LoosePatterns.push_back(std::make_unique<TLoosePattern>());
  // These are plain pointers to objects that LoosePatterns owns, so whatever empties LoosePatterns
  // must drop this list too, or it would dangle.
  board.LivePatterns = TLoosePatternList{board.LoosePatterns.front().get()};
  board.GroupList.push_back(std::make_unique<TPatternGroup>());
  board.CombinedGroups.push_back(std::make_unique<TPatternGroup>());
  board.CurrentColor = 2;
  board.RuleType = 1;

  board.FeedPureBoard({});  // an empty board changes nothing
  EXPECT_EQ(board.BoardSize(), 19);
  EXPECT_EQ(board.LoosePatterns.size(), 1u);

  // The size differs from the board's 19, so the feed has to resize as well as copy.
  TSqureBoard position = MakeSqureBoard(13);
  position[2][5] = 2;
  position[12][0] = 1;
  board.FeedPureBoard(position);
  EXPECT_EQ(board.BoardSize(), 13);
  EXPECT_EQ(board.Board(), position);
  EXPECT_TRUE(board.LoosePatterns.empty());
  EXPECT_FALSE(board.LivePatterns.has_value());
  EXPECT_TRUE(board.GroupList.empty());
  // Only GroupList is emptied; the combined groups survive a new position.
  EXPECT_EQ(board.CombinedGroups.size(), 1u);
  // The values are zeroed in place: the square keeps its 2 x 2 shape and does not follow the new
  // 13 lines.
  EXPECT_EQ(board.BigValue, (TSqureSmallInt{{0, 0}, {0, 0}}));
  EXPECT_TRUE(board.RemovedString.empty());
  EXPECT_EQ(board.CurrentColor, 1);
  EXPECT_EQ(board.RuleType, 0);
  EXPECT_TRUE(board.isCleared);
  // SetAN stores the ownership times 100, so 0.5 reads back as 50.
  EXPECT_FLOAT_EQ(board.AN()[0][0], 50.f);  // the AI data stays

  // Boards the judge cannot take are refused whole.
  const TSqureBoard refused[] = {
      {{0, 0}, {0}},                 // not square
      {{0, 3}, {0, 0}},              // a value that is no colour
      MakeSqureBoard(22),            // too many lines
  };
  for (const TSqureBoard& bad : refused) {
    EXPECT_THROW(board.FeedPureBoard(bad), JudgeError);
    // The position fed before must still stand, so a bad board has to be rejected before anything
    // is overwritten.
    EXPECT_EQ(board.Board(), position);
  }
  EXPECT_THROW(TAIaliasRealBoard(0), JudgeError);
  EXPECT_THROW(TAIaliasRealBoard(22), JudgeError);
}

TEST(JudgingBoard, StoneGroupsAndPointWrites) {
  TAIaliasRealBoard board(4);
  const TSqureBoard stones = Board(R"(
     . X X .
     X X . .
     . X O O
     . . O X)");
  TPointSet points;
  // With filter 0 the group takes the colour of its starting stone. From (1, 1) the fill goes left
  // to (0, 1), up to (1, 0) and on to (2, 0), then down to (1, 2).
  board.CollectStoneGroup(1, 1, points, stones, 0);
  // A point is listed before the fill enters its first neighbour of the same colour.
  EXPECT_EQ(points, Points({{1, 1}, {0, 1}, {1, 0}, {2, 0}, {1, 2}}));
  TPointSet white;
  board.CollectStoneGroup(2, 2, white, stones, 1);  // the colour filter
  EXPECT_TRUE(white.empty());
  board.CollectStoneGroup(2, 2, white, stones, 2);
  EXPECT_EQ(white, Points({{2, 2}, {3, 2}, {2, 3}}));

  // A larger board than the judging board: the fill stays within the judging board's size.
  TAIaliasRealBoard small(2);
  TPointSet clipped;
  small.CollectStoneGroup(1, 0, clipped, stones, 0);
  // The stones at (2, 0) and (1, 2) belong to the same group but lie beyond the two lines of this
  // board.
  EXPECT_EQ(clipped, Points({{1, 0}, {1, 1}, {0, 1}}));

  TSqureBoard marks = MakeSqureBoard(3);
  // Points are column and row, so (2, 0) lands in marks[0][2]; (3, 3) is off the square and is
  // skipped.
  TAIaliasRealBoard::WritePointsToBoard(Points({{2, 0}, {0, 2}, {3, 3}}), marks, 5);
  EXPECT_EQ(marks, (TSqureBoard{{0, 0, 5}, {0, 0, 0}, {5, 0, 0}}));
}

}  // namespace
}  // namespace qz
