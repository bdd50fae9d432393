/*
 * Checks the text helpers that work on paths and on raw record text. The path tests read a small
 * tree through AddStep and compare the path from a node up to the top in its several forms. The
 * other tests need no tree: they cut a text node by node, strip its tag blocks, and rewrite legacy
 * variation markers into ordinary variation blocks. The last test joins both sides by reading a
 * rewritten text back into a tree.
 */
#include "record/text/path_text.h"

#include <gtest/gtest.h>

#include "record/text/record_text_reader.h"
#include "record/tree/sub_steps.h"
#include "record/text/variation_markers.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

// Main line B[PD] W[DP] B[QQ] with a variation W[DD] B[CC] at the first move, and a
// reference line that repeats the first move.
struct PathFixture : ::testing::Test {
  void SetUp() override {
    // The variation hangs on B[PD], so W[DD] is an alternative to W[DP]. The drawing buffer can be
    // empty because the text has no D tag.
    AddStep(content, "B[PD]<C 一/C><V W[DD]<P 选/P>;B[CC]<C 二/C><T 0CD/T>;/V>;W[DP];B[QQ];\r\n<R B[PD];W[EE];/R>",
            {});
    main = content.Item(0);
    variation = main->HeadNode()->SubSteps()->Item(0);
  }
  // Owns the whole tree; main and variation only point into it and are set once SetUp has read the
  // text.
  TSubSteps content;
  TSteps* main = nullptr;
  TSteps* variation = nullptr;
};

TEST_F(PathFixture, PathsFromTheTop) {
  const TStepNode& second = *variation->LastNode();
  // The path climbs from the variation into the main line up to B[PD], so W[DP] and B[QQ] are
  // absent. The P tag stays while comments and marks are dropped.
  EXPECT_EQ(StepStrToTop(second), "B[PD];W[DD]<P 选/P>;B[CC];");
  // With a node as second argument, braces enclose the part of the path on that node's line: here
  // from W[DD] on, and in the next check the whole main line.
  EXPECT_EQ(StepStrToTop(second, &second), "B[PD];{W[DD]<P 选/P>;B[CC];}");
  EXPECT_EQ(StepStrToTop(*main->LastNode(), main->LastNode()), "{B[PD];W[DP];B[QQ];}");
  EXPECT_EQ(StepStrToTopWithComment(second), "B[PD]<C 一/C>;W[DD]<P 选/P>;B[CC]<C 二/C><T 0CD/T>;");
  EXPECT_EQ(StepStrToTop_pure(second), "W[DD];B[CC]<C 二/C><T 0CD/T>;");  // top-level heads left out
  // A top-level head is still written when it is the node asked for.
  EXPECT_EQ(StepStrToTop_pure(*main->HeadNode()), "B[PD]<C 一/C>;");
  // On the reference line the head B[PD] is left out, which leaves W[EE] alone.
  EXPECT_EQ(StepStrToTop_pure(*content.Item(1)->LastNode()), "W[EE];");
}

TEST(CutNextStepNode, TakesOneNodeAtATime) {
  std::string_view text = "B[PD];W[DD]<C a/C><T 0CD/T>;B[VV]2<V B[CC];/V><V B[EE];/V>;W[QQ]";
  // A ";" inside a block does not end a node, so the marker node keeps its digit and both V blocks
  // as one piece. The last node is taken although it has no ";".
  const std::vector<std::string_view> nodes = {"B[PD];", "W[DD]<C a/C><T 0CD/T>;",
                                               "B[VV]2<V B[CC];/V><V B[EE];/V>;", "W[QQ]"};
  // Each call also shortens text by the piece it returns, so the order of the expected pieces
  // matters.
  for (std::string_view expected : nodes) EXPECT_EQ(CutNextStepNode(text), expected);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(CutNextStepNode(text), "");

  // Without progress on damaged input, a caller looping until the text is empty would never
  // finish.
  for (std::string_view damaged : {"no bracket", "B[PD]<C open", "B[PD]x<", "B[PD]9<V never", "]"}) {
    std::string_view rest = damaged;
    EXPECT_FALSE(CutNextStepNode(rest).empty()) << damaged;  // always progress
    EXPECT_LT(rest.size(), damaged.size()) << damaged;
  }
}

TEST(StripTagBlocks, KeepsTheBareNodes) {
  // Blocks go as a whole, nested ones and a bracketed "<b>" in a comment included, and blanks at
  // both ends are trimmed.
  EXPECT_EQ(StripTagBlocks("  B[PD]<C a<b>c/C><V W[DD]<V B[EE];/V>;/V>;W[QQ]<T 0CD/T>;  "), "B[PD];W[QQ];");
  EXPECT_EQ(StripTagBlocks("B[PD];W[DD];"), "B[PD];W[DD];");
  // From here on the angle brackets do not pair up, and such a text comes back unchanged.
  EXPECT_EQ(StripTagBlocks("B[PD];<"), "B[PD];<");
  EXPECT_EQ(StripTagBlocks("B[PD]<C open;W[DD];"), "B[PD]<C open;W[DD];");
  EXPECT_EQ(StripTagBlocks("B[PD]>;"), "B[PD]>;");
}

TEST(NormalizeVariationMarkers, RewritesLegacyMarkers) {
  // A marker's number tells how many V blocks follow it. The first block becomes the continuation
  // of the line and the others move to the node before the marker. In the first row, B[CC] takes
  // the marker's place and the B[DD] block goes to W[BB]; with a count of 1 nothing is left to
  // move.
  const struct {
    const char* text;
    const char* result;
    // The kind of marker that was rewritten; None both for a text left as it was and for one given
    // back empty.
    TVariationMarkers kind;
  } cases[] = {
      {"W[BB];B[VV]2<V B[CC];/V><V B[DD];/V>;", "W[BB]<V B[DD];/V>;B[CC];", TVariationMarkers::VV},
      {"W[BB];B[VV]1<V B[CC];/V>;W[EE];", "W[BB];B[CC];W[EE];", TVariationMarkers::VV},
      {"W[BB];B[XX]3<V B[CC];/V><V B[DD];/V> <V B[EE];/V>;", "W[BB]<V B[DD];/V> <V B[EE];/V>;B[CC];",
       TVariationMarkers::XX},
      {"W[BB];B[VV]2<V B[CC];B[VV]2<V W[FF];/V><V W[GG];/V>;/V><V B[DD];/V>;",
       "W[BB]<V B[DD];/V>;B[CC]<V W[GG];/V>;W[FF];", TVariationMarkers::VV},
      // A marker inside a variation block is rewritten too; "[VV]" markers leave "[XX]" ones alone.
      {"W[BB];B[VV]2<V B[CC];/V><V B[DD];W[VV]1<V W[EE];/V>;/V>;", "W[BB]<V B[DD];W[EE];/V>;B[CC];",
       TVariationMarkers::VV},
      {"W[BB];B[XX]1<V B[CC];/V>;W[VV]1<V W[DD];/V>;", "W[BB];B[XX]1<V B[CC];/V>;W[DD];", TVariationMarkers::VV},
      // Text between the first block and the variations stays after the continuation.
      {"W[BB];B[VV]2<V B[CC];/V>><V B[DD];/V>;", "W[BB]<V B[DD];/V>;B[CC];>", TVariationMarkers::VV},
      {"  B[PD]<V W[DD];/V>;  ", "B[PD]<V W[DD];/V>;", TVariationMarkers::None},
      {"B[PD];W[DD];", "B[PD];W[DD];", TVariationMarkers::None},
      {"", "", TVariationMarkers::None},
      {"W[BB];B[VV]2 B[CC];", "W[BB];B[VV]2 B[CC];", TVariationMarkers::None},  // no block: left alone
      {"W[BB];B[VV]2 B[CC];<V W[DD];/V>", "", TVariationMarkers::None},
      // Malformed markers give an empty text.
      {"[VV]2<V B[CC];/V>", "", TVariationMarkers::None},
      {"W[BB];B[VV]<V B[CC];/V>;", "", TVariationMarkers::None},
      {"W[BB];B[VV]2<V B[CC];/V>;", "", TVariationMarkers::None},
      {"W[BB];B[VV]1<V B[CC];>;", "", TVariationMarkers::None},
      {"W[BB];B[VV]0<V B[CC];/V>;", "", TVariationMarkers::None},
      {"W[BB];B[VV]99999999999<V B[CC];/V>;", "", TVariationMarkers::None},
      {"W[BB];B[VV] 1 2 <V B[CC];/V>  <V B[DD];/V>;", "", TVariationMarkers::None},  // the count is 12
  };
  for (const auto& c : cases) {
    const TNormalizedText normalized = NormalizeVariationMarkers(c.text);
    EXPECT_EQ(normalized.text, c.result) << c.text;
    EXPECT_EQ(normalized.kind, c.kind) << c.text;
  }
}

TEST(NormalizeVariationMarkers, RewrittenTextReads) {
  TSubSteps set;
  // The reader must take the rewritten text as a tree: B[DD] becomes a variation at W[BB], shown
  // in parentheses by the dump, and B[CC] the next move of the line.
  AddStep(set, NormalizeVariationMarkers("W[BB];B[VV]2<V B[CC];/V><V B[DD];/V>;").text, {});
  EXPECT_EQ(test::Dump(set), "0: W[BB](B[DD]) B[CC]\n");
}

}  // namespace
}  // namespace qz
