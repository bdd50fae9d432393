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
  EXPECT_EQ(end.moves, 3);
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
  EXPECT_EQ(end.moves, 4);
}

TEST(MainLineReplay, EmptyTextGivesAnEmptyBoard) {
  const MainLineEnd end = PlayMainLine("", 3);
  EXPECT_EQ(StoneDiagram(end.board), "\n. . .\n. . .\n. . .\n");
  EXPECT_EQ(end.moves, 0);
}

}  // namespace
}  // namespace qz
