#include "record/rules/numeric_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "record/tree/node_text_style.h"
#include "record/rules/path_move.h"
#include "record/text/path_text.h"
#include "record/record_error.h"
#include "record/tree/steps.h"
#include "record/tree/sub_steps.h"

namespace qz {
namespace {

// The numbers as a diagram: one text line a row, top row (row letter A) first, "." for no
// number, with a leading newline so it lines up with raw-string literals.
std::string Numbers(const TNewNumericBoard& board) {
  std::string text = "\n";
  for (int y = 1; y <= board.BoardSize(); ++y) {
    for (int x = 1; x <= board.BoardSize(); ++x) {
      if (x > 1) text += ' ';
      const int n = board.NumberAt(x, y);
      text += n == 0 ? "." : std::to_string(n);
    }
    text += '\n';
  }
  return text;
}

constexpr std::string_view kEmpty5 = R"(
. . . . .
. . . . .
. . . . .
. . . . .
. . . . .
)";

// Appends nodes given as texts to a line: "B[DD]" a move, "W[WW]" a pass, "B[Z4]" a handicap
// node, "B[X]" and "B[V]" the stoneless markers 252 and 253; a trailing "*" marks a trial move.
void AddNodes(TSteps& line, const std::vector<std::string>& nodes) {
  for (std::string text : nodes) {
    const bool trial = text.ends_with('*');
    if (trial) text.pop_back();
    TStepNode* node = nullptr;
    if (text == "B[X]") node = line.AddStep(0, kMarkerRowX, 1);
    else if (text == "B[V]") node = line.AddStep(0, kMarkerRowV, 1);
    else node = line.AddToLast(text);
    ASSERT_NE(node, nullptr) << text;
    if (trial) node->Tag = kTrialMoveTag;
  }
}

// One line numbered up to one of its nodes, by the line and by its path text. The path text
// form of the markers ("[0]") reads as a move off the board, so marker lines say so.
struct LineCase {
  const char* name;
  std::vector<std::string> nodes;
  int current;  // 1-based place of the current node in the line
  std::string_view byLine;  // writeToCurrent
  std::string byLineEqual;
  int byLineLast;
  std::string_view byText;  // writeFromString of the path text
  std::string byTextEqual;
  int byTextLast;
};

TEST(NumericBoard, CurrentLineAgainstPathText) {
  const LineCase cases[] = {
      {"a pass leaves a gap only on the line", {"B[AA]", "W[BB]", "B[WW]", "W[AA]"}, 4, R"(
4 . . . .
. 2 . . .
. . . . .
. . . . .
. . . . .
)", "4=1;", 4, R"(
3 . . . .
. 2 . . .
. . . . .
. . . . .
. . . . .
)", "3=1;", 3},
      {"first node on the last row", {"B[AE]"}, 1, R"(
. . . . .
. . . . .
. . . . .
. . . . .
1 . . . .
)", "", 1, R"(
. . . . .
. . . . .
. . . . .
. . . . .
1 . . . .
)", "", 1},
      {"handicap head current", {"B[Z4]", "W[CC]"}, 1, kEmpty5, "", 0, kEmpty5, "", 0},
      {"handicap head takes number 1 on the line", {"B[Z4]", "W[CC]"}, 2, R"(
. . . . .
. . . . .
. . 2 . .
. . . . .
. . . . .
)", "", 2, R"(
. . . . .
. . . . .
. . 1 . .
. . . . .
. . . . .
)", "", 1},
      {"current pass", {"B[AA]", "W[BB]", "B[WW]"}, 3, R"(
1 . . . .
. 2 . . .
. . . . .
. . . . .
. . . . .
)", "", 2, R"(
1 . . . .
. 2 . . .
. . . . .
. . . . .
. . . . .
)", "", 2},
      {"move off the board takes a number", {"B[AA]", "W[FF]", "B[BB]"}, 3, R"(
1 . . . .
. 3 . . .
. . . . .
. . . . .
. . . . .
)", "", 3, R"(
1 . . . .
. 3 . . .
. . . . .
. . . . .
. . . . .
)", "", 3},
      {"current move off the board", {"B[AA]", "W[FF]"}, 2, R"(
1 . . . .
. . . . .
. . . . .
. . . . .
. . . . .
)", "", 1, R"(
1 . . . .
. . . . .
. . . . .
. . . . .
. . . . .
)", "", 2},
      {"markers", {"B[AA]", "B[X]", "B[V]", "W[BB]"}, 4, R"(
1 . . . .
. 4 . . .
. . . . .
. . . . .
. . . . .
)", "", 4, R"(
1 . . . .
. 4 . . .
. . . . .
. . . . .
. . . . .
)", "", 4},
      {"three moves on one point", {"B[CC]", "W[DD]", "B[CC]", "W[WW]", "B[CC]"}, 5, R"(
. . . . .
. . . . .
. . 5 . .
. . . 2 .
. . . . .
)", "3=1;5=3;", 5, R"(
. . . . .
. . . . .
. . 4 . .
. . . 2 .
. . . . .
)", "3=1;4=3;", 4},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSteps line;
    AddNodes(line, c.nodes);
    const TStepNode* current = line.getCurrentStepNode(c.current);
    ASSERT_NE(current, nullptr);

    TNewNumericBoard board(5);
    board.writeToCurrent(current);
    EXPECT_EQ(Numbers(board), c.byLine);
    EXPECT_EQ(board.GetEqualString(), c.byLineEqual);
    EXPECT_EQ(board.GetLastNumber(), c.byLineLast);

    board.writeFromString(StepStrToTop(*current));
    EXPECT_EQ(Numbers(board), c.byText);
    EXPECT_EQ(board.GetEqualString(), c.byTextEqual);
    EXPECT_EQ(board.GetLastNumber(), c.byTextLast);
  }
}

TEST(NumericBoard, LastMoveIsTheLastNumberedNodeOfTheLine) {
  TSteps line;
  AddNodes(line, {"B[AA]", "W[CE]", "B[WW]", "W[FF]"});
  TNewNumericBoard board(5);
  board.writeToCurrent(line.getCurrentStepNode(4));  // a pass and a move off the board end the line
  EXPECT_EQ(board.LastX, 2);
  EXPECT_EQ(board.LastY, 4);
  EXPECT_EQ(board.GetLastNumber(), 3);

  // The other writes keep the last move.
  board.writeFromString("B[AA];");
  board.writeNewToCurrent(line.getCurrentStepNode(2));
  EXPECT_EQ(board.LastX, 2);
  EXPECT_EQ(board.LastY, 4);
}

TEST(NumericBoard, VariationLineAgainstWholePath) {
  // Main line AA, BB, CC; a variation from the first move: DD, EE.
  TSubSteps top;
  TStepNode* first = top.AddStep(1, 1, 1);
  top.AddStep(2, 2, 2);
  top.AddStep(3, 3, 1);
  TSteps& mainLine = *top.CurrentSub();
  mainLine.SetCurrentNode(first);
  mainLine.AddStep(4, 4, 2);
  const TStepNode* tip = mainLine.AddStep(5, 5, 1);
  ASSERT_EQ(tip->parent()->parent(), first);

  TNewNumericBoard board(5);
  board.writeToCurrent(tip);  // only the variation line itself
  EXPECT_EQ(Numbers(board), R"(
. . . . .
. . . . .
. . . . .
. . . 1 .
. . . . 2
)");
  EXPECT_EQ(board.GetLastNumber(), 2);

  board.writeFromString(StepStrToTop(*tip));  // from the top of the tree
  EXPECT_EQ(Numbers(board), R"(
1 . . . .
. . . . .
. . . . .
. . . 2 .
. . . . 3
)");
  EXPECT_EQ(board.GetLastNumber(), 3);
}

struct TrialCase {
  const char* name;
  std::vector<std::string> nodes;  // "*" marks a trial move
  int current;
  std::string_view numbers;
  int lastNumber;  // 7 when it keeps the value written before
};

TEST(NumericBoard, TrialMoveRuns) {
  const TrialCase cases[] = {
      {"two trial moves after a normal move", {"B[AA]", "W[BB]*", "B[CC]*"}, 3, R"(
. . . . .
. 1 . . .
. . 2 . .
. . . . .
. . . . .
)", 2},
      {"a single trial move shows no number", {"B[AA]", "W[BB]*"}, 2, kEmpty5, 7},
      {"a line's head alone", {"B[AA]*"}, 1, kEmpty5, 7},
      {"a pass inside the run leaves a gap", {"B[AA]", "W[BB]*", "B[WW]*", "W[CC]*"}, 4, R"(
. . . . .
. 1 . . .
. . 3 . .
. . . . .
. . . . .
)", 3},
      {"current pass in the run", {"B[AA]", "W[BB]*", "B[WW]*"}, 3, R"(
. . . . .
. 1 . . .
. . . . .
. . . . .
. . . . .
)", 1},
      {"the run stops at a normal move", {"B[AA]*", "W[BB]", "B[CC]*", "W[AA]*"}, 4, R"(
2 . . . .
. . . . .
. . 1 . .
. . . . .
. . . . .
)", 2},
  };
  for (const TrialCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSteps line;
    AddNodes(line, c.nodes);
    TNewNumericBoard board(5);
    board.writeFromString("B[EE];B[WW];B[EE];B[EE];B[EE];B[EE];B[EE];B[EE];");  // 7, with pairs to clear
    ASSERT_EQ(board.GetLastNumber(), 7);
    board.writeNewToCurrent(line.getCurrentStepNode(c.current));
    EXPECT_EQ(Numbers(board), c.numbers);
    EXPECT_EQ(board.GetEqualString(), "");
    EXPECT_EQ(board.GetLastNumber(), c.lastNumber);
  }
}

struct TextCase {
  const char* name;
  int size;
  std::string text;
  std::vector<std::array<int, 3>> numbers;  // column, row, number; every other point has none
  std::string equal;
  int lastNumber;
};

TEST(NumericBoard, PathTexts) {
  const TextCase cases[] = {
      {"empty text", 19, "", {}, "", 0},
      {"passes, handicap and markers take no number", 19, "B[DD];W[WW];B[XX];W[VV];B[Z4];W[EE];",
       {{4, 4, 1}, {5, 5, 2}}, "", 2},
      {"tags after a node", 19, "B[AA]<P AB/P>;W[BB]<E 1/E>;B[AA];", {{1, 1, 3}, {2, 2, 2}}, "3=1;", 3},
      {"blanks between nodes", 9, " B[AA];\r\n W[BB]; ", {{1, 1, 1}, {2, 2, 2}}, "", 2},
      {"last node without its ;", 9, "B[AA];W[BB]", {{1, 1, 1}, {2, 2, 2}}, "", 2},
      {"a cut-off node has no point part", 9, "B[AA];W[B", {{1, 1, 1}}, "", 1},
      {"a text that is no move still takes a number", 9, "基础信息;B[AA];", {{1, 1, 2}}, "", 2},
      {"lower-case letters", 9, "B[cc];", {{3, 3, 1}}, "", 1},
      {"column V on 21 lines", 21, "B[VA];W[VV];B[AV];B[VW];",
       {{21, 1, 1}, {21, 21, 2}, {1, 21, 3}}, "", 3},
      {"V is a marker below 21 lines", 19, "B[VA];W[VV];B[AV];", {}, "", 1},
      {"line U on 20 lines", 20, "B[UU];W[AU];", {{20, 20, 1}, {1, 20, 2}}, "", 2},
      {"line U off 19 lines", 19, "B[UU];W[AA];", {{1, 1, 2}}, "", 2},
      {"one line", 1, "B[AA];W[AB];B[AA];", {{1, 1, 3}}, "3=1;", 3},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    TNewNumericBoard board(c.size);
    board.writeFromString("B[AA];B[AA];");  // numbers and a pair the text must clear first
    board.writeFromString(c.text);
    std::vector<std::array<int, 3>> found;
    for (int y = 1; y <= c.size; ++y)
      for (int x = 1; x <= c.size; ++x)
        if (board.NumberAt(x, y) != 0) found.push_back({x, y, board.NumberAt(x, y)});
    std::sort(found.begin(), found.end());
    std::vector<std::array<int, 3>> expected = c.numbers;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(board.GetEqualString(), c.equal);
    EXPECT_EQ(board.GetLastNumber(), c.lastNumber);

    TNewNumericBoard only(c.size);
    only.writeOnlyString(c.text);
    EXPECT_EQ(only.Board(), board.Board());
    EXPECT_EQ(only.GetLastNumber(), board.GetLastNumber());
  }
}

TEST(NumericBoard, PathNodeMoves) {
  using Move = std::array<int, 3>;  // colour, x, y
  struct Case {
    std::string_view text;
    int size;
    std::optional<Move> move;
  };
  const Case cases[] = {
      {"B[PD];", 19, Move{1, 15, 4}},
      {"W[WW];", 19, Move{2, 0, kMarkerRowW}},
      {"B[Z4];", 19, Move{1, 4, kHandicapRow}},
      {"B[Zx];", 19, Move{1, 0, kHandicapRow}},
      {"W[XX];", 19, Move{2, 0, kMarkerRowX}},
      {"B[VV];", 19, Move{1, 0, kMarkerRowV}},
      {"B[VV];", 21, Move{1, 21, 21}},
      {"B[V];", 21, Move{1, 0, kMarkerRowV}},  // no row letter after V
      {"I[00];", 19, Move{0, 0, 0}},
      {"B[A", 19, std::nullopt},
      {"", 19, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " on " + std::to_string(c.size));
    const auto move = ReadPathNodeMove(c.text, c.size);
    ASSERT_EQ(move.has_value(), c.move.has_value());
    if (!move) continue;
    EXPECT_EQ((Move{move->color, move->x, move->y}), *c.move);
  }
}

TEST(NumericBoard, PathNodeSetupStones) {
  using Stones = std::vector<std::array<int, 3>>;  // colour, x, y
  const std::pair<std::string_view, Stones> cases[] = {
      {"B[CCWEEBGG];", {{2, 5, 5}, {1, 7, 7}}},
      {" W[DDBAA] ", {{1, 1, 1}}},
      {"B[CCWE", {}},           // an incomplete item
      {"B[CCB!!];", {{1, 0, 0}}},  // letters that name no line
      {"B[CC];", {}},
      {"B[CC", {}},
      {"B[C", {}},
  };
  for (const auto& [text, stones] : cases) {
    Stones read;
    for (const TMoveOfText& stone : ReadPathSetupStones(text)) read.push_back({stone.color, stone.x, stone.y});
    EXPECT_EQ(read, stones) << text;
  }
}

TEST(NumericBoard, NothingHappensWithoutANode) {
  TNewNumericBoard board(5);
  board.writeFromString("B[AA];W[BB];");
  board.writeToCurrent(nullptr);
  board.writeNewToCurrent(nullptr);
  EXPECT_EQ(board.NumberAt(2, 2), 2);
  EXPECT_EQ(board.GetLastNumber(), 2);
}

TEST(NumericBoard, ClearResetAndSizes) {
  TSteps line;
  AddNodes(line, {"B[AA]", "W[BB]", "B[AA]"});
  TNewNumericBoard board(5);
  board.writeToCurrent(line.getCurrentStepNode(3));
  ASSERT_EQ(board.GetEqualString(), "3=1;");

  board.Clear();  // numbers and pairs go, the last number and move stay
  EXPECT_EQ(Numbers(board), kEmpty5);
  EXPECT_EQ(board.GetEqualString(), "");
  EXPECT_EQ(board.GetLastNumber(), 3);
  EXPECT_EQ(board.LastX, 0);

  board.writeToCurrent(line.getCurrentStepNode(3));
  board.Reset(2);
  EXPECT_EQ(board.BoardSize(), 2);
  EXPECT_EQ(board.Board(), (TSqureInt{{0, 0}, {0, 0}}));
  EXPECT_EQ(board.GetEqualString(), "");
  EXPECT_EQ(board.GetLastNumber(), 0);

  for (const int bad : {0, -1, 22, 255}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(TNewNumericBoard{bad}, RecordError);
    EXPECT_THROW(board.Reset(bad), RecordError);
    EXPECT_EQ(board.BoardSize(), 2);  // a refused size changes nothing
    EXPECT_EQ(board.Board().size(), 2u);
  }
  EXPECT_NO_THROW(board.Reset(kMaxBoardSize));
}

TEST(NumericBoard, PointsOffTheBoardAreNeverWritten) {
  // Nodes of a 21-line record numbered on a smaller board (after a Reset) and extreme bytes.
  TSteps line;
  line.AddStep(21, 21, 1);
  line.AddStep(255, 1, 2);
  line.AddStep(1, 255, 1);
  line.AddStep(0, 3, 2);
  const TStepNode* last = line.AddStep(2, 2, 1);
  TNewNumericBoard board(21);
  board.Reset(3);
  board.writeToCurrent(last);
  EXPECT_EQ(Numbers(board), R"(
. . .
. 5 .
. . .
)");
  EXPECT_EQ(board.GetLastNumber(), 5);

  EXPECT_FALSE(board.StoreNumber(0, 1, 9));
  EXPECT_FALSE(board.StoreNumber(4, 1, 9));
  EXPECT_FALSE(board.StoreNumber(1, -1, 9));
  EXPECT_TRUE(board.StoreNumber(3, 3, 9));
  EXPECT_EQ(board.NumberAt(3, 3), 9);
  EXPECT_EQ(board.NumberAt(4, 4), 0);
  EXPECT_EQ(board.GetEqualString(), "");  // stored numbers add no pairs
}

TEST(NumericBoard, RandomTextsNeverLeaveTheBoard) {
  // Texts of bracket, separator, letter and arbitrary bytes: every reading ends, stays on the
  // board, and numbers no point above the last number.
  std::mt19937 random(20240611);
  const std::string alphabet = "BWZXVI[];<>/ADTUVabz019\r\n\x80\xe5";
  for (int round = 0; round < 2000; ++round) {
    const int size = 1 + static_cast<int>(random() % kMaxBoardSize);
    std::string text;
    const std::size_t length = random() % 40;
    for (std::size_t i = 0; i < length; ++i)
      text += (random() % 8 == 0) ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    TNewNumericBoard board(size);
    board.writeFromString(text);
    ASSERT_EQ(board.Board().size(), static_cast<std::size_t>(size)) << text;
    for (const TSingleIntLine& row : board.Board()) {
      ASSERT_EQ(row.size(), static_cast<std::size_t>(size));
      for (const int n : row) ASSERT_TRUE(n >= 0 && n <= board.GetLastNumber()) << text;
    }
  }
}

}  // namespace
}  // namespace qz
