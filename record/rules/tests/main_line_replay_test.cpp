#include "record/rules/main_line_replay.h"

#include <gtest/gtest.h>

#include "record/testing/board_diagram.h"

namespace qz {
namespace {

using test::StoneDiagram;

TEST(MainLineReplay, PlaysMovesThenSetupStonesAndSkipsVariations) {
  // The first node is a black stone at D4 (from the top left) with setup stones E5 (black) and
  // F6 (white); then a white pass and black C3. The variation block is not played.
  const MainLineEnd end = PlayMainLine("B[DDBEEWFF]<V W[AA]; /V>;W[WW];B[CC]<C comment/C>;", 9);
  EXPECT_EQ(StoneDiagram(end.board), R"(
. . . . . . . . .
. . . . . . . . .
. . X . . . . . .
. . . X . . . . .
. . . . X . . . .
. . . . . O . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
)");
  EXPECT_EQ(end.nodes, 3);
  EXPECT_EQ(end.moves, 2) << "the setup node is no move, the pass is one";
}

TEST(MainLineReplay, CapturesLikeTheBoardView) {
  const MainLineEnd end = PlayMainLine("B[BA];W[AA];B[AB];W[EE];", 5);
  EXPECT_EQ(StoneDiagram(end.board), R"(
. X . . .
X . . . .
. . . . .
. . . . .
. . . . O
)");
  EXPECT_EQ(end.nodes, 4);
  EXPECT_EQ(end.moves, 4);
}

TEST(MainLineReplay, MoveThatTakesItsOwnLastLibertyRemovesItsGroup) {
  const struct {
    const char* recordText;
    std::string_view position;
    int blackTaken;
    int whiteTaken;
  } cases[] = {
      {"B[AB];B[BA];W[AA];", R"(
. X . . .
X . . . .
. . . . .
. . . . .
. . . . .
)", 0, 1},
      {"B[CA];B[CB];B[AC];B[BC];W[AA];W[BA];W[AB];W[BB];B[EE];", R"(
. . X . .
. . X . .
X X . . .
. . . . .
. . . . X
)", 0, 4},
      // An ordinary capture is counted the same way, and a black group may take its own life too.
      {"B[BA];W[AA];B[AB];W[EE];W[BB];W[CA];W[AC];B[AA];", R"(
. . O . .
. O . . .
O . . . .
. . . . .
. . . . O
)", 3, 1},
  };
  for (const auto& c : cases) {
    const MainLineEnd end = PlayMainLine(c.recordText, 5);
    EXPECT_EQ(StoneDiagram(end.board), c.position) << c.recordText;
    EXPECT_EQ(end.blackTaken, c.blackTaken) << c.recordText;
    EXPECT_EQ(end.whiteTaken, c.whiteTaken) << c.recordText;
  }
}

TEST(MainLineReplay, EmptyTextGivesAnEmptyBoard) {
  const MainLineEnd end = PlayMainLine("", 3);
  EXPECT_EQ(StoneDiagram(end.board), "\n. . .\n. . .\n. . .\n");
  EXPECT_EQ(end.moves, 0);
}

}  // namespace
}  // namespace qz
