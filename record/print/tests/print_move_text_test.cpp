// Preparing a print text's moves: variations, comments and marks out, rows mirrored, handicap
// nodes replaced by their setup stones.
#include <gtest/gtest.h>

#include "record/print/print_move_text.h"
#include "record/print/tests/print_test_support.h"

namespace qz {
namespace {

TEST(PrintMoveText, ReverseQipuMirrorsEveryRowLetterOfThePointParts) {
  struct Case {
    const char* text;
    int size;
    const char* mirrored;
  };
  const Case cases[] = {
      {"B[PD];", 19, "B[PQ];"},
      {"B[PD];W[DP];", 19, "B[PQ];W[DE];"},
      {"B[AA];W[TT];", 19, "B[AT];W[TA];"},
      {"B[CC];W[GJ];", 9, "B[CG];W[GA];"},
      {"B[DD];", 13, "B[DK];"},
      {"B[CCBGGWCG];", 9, "B[CGBGCWCC];"},  // setup node: every stone's row
      {"W[WW];", 19, "W[WW];"},               // pass
      {"B[Z4];", 19, "B[Z4];"},               // handicap count
      {"B[0];", 19, "B[00];"},
      {"B[PD]<E 1/E>;", 19, "B[PQ]<E 1/E>;"},  // nothing after the point part
      {"B[PD];W[D", 19, "B[PQ];W[D"},          // text after the last ";" kept
      {"", 19, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(reverseQipu(c.text, c.size), c.mirrored) << c.text;
}

TEST(PrintMoveText, ReverseQipuReportsARowBeyondTheBoard) {
  test::RecordingSink sink;
  EXPECT_EQ(reverseQipu("B[CC];W[CK];", 9), "");
  ASSERT_EQ(sink.messages.size(), 1);
  EXPECT_TRUE(sink.messages[0].startsWith("error in reverseQipu = ")) << sink.messages[0].toStdString();
}

TEST(PrintMoveText, VariationsCommentsAndMarksAreRemoved) {
  EXPECT_EQ(RemoveVariationBlocks("B[PD]<C a/C><V W[DD];<V B[QQ];/V>W[DP];/V>;W[QQ];"), "B[PD];W[QQ];");
  EXPECT_EQ(RemoveVariationBlocks("B[PD];W[DD]<V B[QQ];"), "B[PD];W[DD]");  // unclosed: to the end
  EXPECT_EQ(RemoveVariationBlocks("<V B[QQ];/V>W[DD];"), "W[DD];");
  EXPECT_EQ(RemoveMarkedBlocks("B[PD]<C one; two/C>;W[DD]<C x/C>;", "<C", "/C>"), "B[PD];W[DD];");
  EXPECT_EQ(RemoveMarkedBlocks("B[PD]<T 0PD/T>;W[DD]<T 1Q", "<T", "/T>"), "B[PD];W[DD]");
}

TEST(PrintMoveText, HandicapSetupNodesFitTheBoard) {
  EXPECT_EQ(HandicapSetupNode(2, 19), "B[DQBQD]");
  EXPECT_EQ(HandicapSetupNode(4, 19), "B[DQBQDBQQBDD]");
  EXPECT_EQ(HandicapSetupNode(9, 19), "B[DDBQQBQDBDQBDKBQKBKDBKQBKK]");
  EXPECT_EQ(HandicapSetupNode(4, 13), "B[DKBKDBKKBDD]");
  EXPECT_EQ(HandicapSetupNode(5, 9), "B[CGBGCBGGBCCBEE]");
  EXPECT_EQ(HandicapSetupNode(4, 10), "B[DGBGDBGGBDD]");
  EXPECT_EQ(HandicapSetupNode(5, 10), "");  // no centre line
  EXPECT_EQ(HandicapSetupNode(2, 5), "");   // too small for star points
  EXPECT_EQ(HandicapSetupNode(1, 19), "");
  EXPECT_EQ(HandicapSetupNode(10, 19), "");
}

TEST(PrintMoveText, PreparedTextIsUpperCaseMirroredWithTheHandicapInPlace) {
  EXPECT_EQ(PrepareMoveText("b[z4];w[qd]<C hi/C>;b[dc]<V W[CC];/V>;", 19), "B[DQBQDBQQBDD];W[QQ];B[DR];");
  EXPECT_EQ(PrepareMoveText("B[Z1];W[QD];", 19), "B[Z1];W[QQ];");  // no layout for one stone
  test::RecordingSink sink;
  EXPECT_EQ(PrepareMoveText("B[Z4];W[CQ];", 9), "");  // row Q is beyond a 9-line board
  EXPECT_EQ(sink.messages.size(), 1);
}

}  // namespace
}  // namespace qz
