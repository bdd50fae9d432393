/*
 * Checks how lines and sets of lines grow, move their current position and shrink. Trees are built
 * with AddStep, AddToLast and AddItem, then compared by links and counts or as one text from Dump,
 * which writes a node's variations in parentheses after it, with bars between lines. AddStep works
 * from the current node, so the order of added moves and SetCurrentNode calls decides the shape of
 * the tree. The set tests depend on the current line, which switches and deletions move and later
 * calls start from.
 */
#include "record/tree/steps.h"

#include <gtest/gtest.h>

#include "record/tree/sub_steps.h"
#include "record/text/record_text_writer.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

using test::Dump;

TEST(Steps, AddingMovesNumbersThemAndMakesTheLastCurrent) {
  TSteps line;
  EXPECT_EQ(line.CurrentStep(), 0);
  line.AddStep(4, 4, 1);
  line.AddStep(16, 4, 2);
  TStepNode* third = line.AddStep(16, 16, 1);
  EXPECT_EQ(line.Count(), 3);
  EXPECT_EQ(line.CurrentNode(), third);
  EXPECT_EQ(line.CurrentStep(), 3);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(line.getCurrentStepNode(n)->StepCount(), n);
  EXPECT_EQ(line.getCurrentStepNode(0), nullptr);
  EXPECT_EQ(line.getCurrentStepNode(4), nullptr);
  EXPECT_EQ(third->preNode()->nextNode(), third);
  EXPECT_EQ(line.Box(), (TBoundingBox{4, 4, 16, 16}));
}

TEST(Steps, MovesAfterANodeWithAContinuationBecomeVariations) {
  TSteps line;
  TStepNode* first = line.AddStep(4, 4, 1);
  line.AddStep(16, 4, 2);
  line.AddStep(16, 16, 1);
  line.SetCurrentNode(first);

  TStepNode* a = line.AddStep(3, 3, 2);  // opens the node's variation set
  ASSERT_TRUE(first->SubSteps());
  EXPECT_EQ(a->parent()->parent(), first);
  // A variation numbers its moves from 1 again and adds nothing to the count of the line it
  // branches from.
  EXPECT_EQ(a->StepCount(), 1);
  line.AddStep(5, 5, 1);  // continues that same variation line after its current node
  line.AddStep(6, 6, 2, first);  // a move after the node itself opens a second line
  // Columns and rows are written as letters without I, so 16 is Q.
  EXPECT_EQ(Dump(line), "B[DD](W[CC] B[EE] | W[FF]) W[QD] B[QQ]");
  EXPECT_EQ(first->SubSteps()->CurrentSub()->HeadNode()->XValue(), 6);
  EXPECT_EQ(first->SubSteps()->Item(0)->Right(), first->SubSteps()->Item(1));
  EXPECT_EQ(line.Count(), 3);

  TSteps empty;
  EXPECT_EQ(empty.AddStep(1, 1, 1, first), nullptr);  // CNode on no path of this line
}

TEST(Steps, AddToLastReadsMoveTexts) {
  TSteps line;
  TStepNode* head = line.AddToLast(" B[PD] ");
  ASSERT_TRUE(head);
  EXPECT_EQ(line.CurrentNode(), head);
  line.AddToLast("W[WW]");
  line.AddToLast("B[Z4]");
  line.AddToLast("W[DDBQQWRR]");  // a setup node: only its first point counts
  EXPECT_EQ(line.CurrentNode(), head);  // appending never moves the current node
  EXPECT_EQ(line.LastColor(), 2);
  EXPECT_EQ(Dump(line), "B[PD] W[pass] B[hc4] W[DD]");
  // Refused in turn: no text, an unknown colour letter, a missing closing bracket, and Z without a
  // number. None of them adds a node.
  for (const char* refused : {"", "X[PD]", "B[P", "B[Zx]"}) EXPECT_EQ(line.AddToLast(refused), nullptr) << refused;
  EXPECT_EQ(line.Count(), 4);
  // Only PD (15, 4) and DD (4, 4) widen the box; the pass and Z4 have no point on the board.
  EXPECT_EQ(line.Box(), (TBoundingBox{4, 4, 15, 4}));
}

TEST(Steps, DeleteLastNodeAndComments) {
  TSteps line;
  line.AddStep(1, 1, 1)->Comment = "first";
  line.AddStep(2, 2, 2);
  line.AddStep(3, 3, 1)->AudioStr = "7";
  EXPECT_EQ(line.GetCommentCount(), 2);
  // Nodes with a comment or audio are counted from the end of the line: 0 is the last one, 1 the
  // one before it.
  EXPECT_EQ(line.GetCommentNode(1)->XValue(), 1);
  EXPECT_EQ(line.GetCommentNode(0)->XValue(), 3);
  EXPECT_EQ(line.GetCommentNode(2), nullptr);
  line.DeleteLastNode();
  EXPECT_EQ(line.Count(), 2);
  EXPECT_EQ(line.CurrentNode()->XValue(), 2);
  EXPECT_EQ(line.CurrentNode()->nextNode(), nullptr);
  EXPECT_EQ(line.GetCommentNode(0)->XValue(), 1);
}

TEST(Steps, ClearResetsCountAndBoxAndKeepsTheNodes) {
  TSteps line;
  TStepNode* first = line.AddStep(4, 4, 1);
  line.AddStep(16, 4, 2);
  TStepNode* third = line.AddStep(16, 16, 1);
  line.SetCurrentNode(first);
  TStepNode* variation = line.AddStep(3, 3, 2);
  line.SetCurrentNode(third);
  const std::string tree = Dump(line);

  line.Clear();
  EXPECT_EQ(line.Count(), 0);
  EXPECT_EQ(line.Box(), TBoundingBox{});
  // Nothing is freed or unlinked: the nodes, the variation and the current node are as they were.
  EXPECT_EQ(line.HeadNode(), first);
  EXPECT_EQ(line.LastNode(), third);
  EXPECT_EQ(line.CurrentNode(), third);
  EXPECT_EQ(line.CurrentStep(), 3);
  EXPECT_EQ(first->nextNode()->nextNode(), third);
  EXPECT_EQ(third->preNode()->preNode(), first);
  EXPECT_EQ(line.getCurrentStepNode(2)->XValue(), 16);
  EXPECT_EQ(first->SubSteps()->CurrentSub()->HeadNode(), variation);
  EXPECT_EQ(Dump(line), tree);

  // The line counts and widens again from there.
  line.AddStep(10, 10, 2);
  EXPECT_EQ(line.Count(), 1);
  EXPECT_EQ(line.Box(), (TBoundingBox{10, 10, 10, 10}));
  // The number goes on from the third node, 3 + 1, although the line's own count restarted at 0.
  EXPECT_EQ(third->nextNode()->StepCount(), 4);
}

TEST(Steps, TheDeclaredTextAddStepChangesNothing) {
  TSteps line;
  TStepNode* head = line.AddStep(4, 4, 1);
  line.AddStep(16, 4, 2);
  const std::string tree = Dump(line);
  for (TStepNode* node : {static_cast<TStepNode*>(nullptr), head}) {
    // The length is given because the text holds zero bytes; built from a plain pointer, the view
    // would end at the first one.
    EXPECT_EQ(line.AddStep("B[QQ];W[CC];", std::string_view("\x01\x00\x00\x00", 4), node), nullptr);
    EXPECT_EQ(line.AddStep("", "", node), nullptr);
  }
  EXPECT_EQ(line.Count(), 2);
  EXPECT_EQ(line.Box(), (TBoundingBox{4, 4, 16, 4}));
  EXPECT_EQ(line.CurrentNode(), head->nextNode());
  EXPECT_EQ(head->SubSteps(), nullptr);
  EXPECT_EQ(Dump(line), tree);
}

TEST(SubSteps, PassesKeepBoxesEmptyAndResetTheSetsLeftAndTop) {
  TSubSteps set;
  set.AddStep(0, kPassRow, 1);
  EXPECT_EQ(set.Box(), TBoundingBox{});
  set.AddStep(3, 5, nullptr, 2);
  EXPECT_EQ(set.Box(), (TBoundingBox{3, 5, 3, 5}));

  TSubSteps passes;
  passes.AddStep(4, 4, 1);
  passes.AddItem();  // a second line that holds only passes
  passes.AddStep(0, kPassRow, 1);
  // The pass-only line pulls the set's left and top to -1, while right and bottom keep the 4 of
  // the first line's move.
  EXPECT_EQ(passes.Box(), (TBoundingBox{-1, -1, 4, 4}));
}

// A top-level set of kinds main, ref, solve, ref with one move each after a copied head.
struct TopLevelFixture : ::testing::Test {
  void SetUp() override {
    // Reference numbers count reference lines only, so reference 1 is item 1 and reference 2 is
    // item 3, past the solving line.
    const TListType kinds[] = {TListType::tlMain, TListType::tlRef, TListType::tlMainSolve, TListType::tlRef};
    for (int i = 0; i < 4; ++i) {
      TSteps& line = set.AddItem();
      line.selfType = kinds[i];
      line.AddStep(4, 4, 1);
      line.AddStep(static_cast<std::uint8_t>(10 + i), 10, 2);
    }
  }
  TSubSteps set;
};

TEST_F(TopLevelFixture, SwitchingBetweenLines) {
  EXPECT_TRUE(set.SwitchToRefNum(2));
  EXPECT_EQ(set.CurrentSub(), set.Item(3));
  // A switch puts the line on its head, though adding the moves had left it on the second node.
  EXPECT_EQ(set.CurrentSub()->CurrentNode(), set.Item(3)->HeadNode());
  EXPECT_EQ(set.CurrentTotalStep(), 2);
  EXPECT_EQ(set.GetRefNum(), 2);
  EXPECT_FALSE(set.SwitchToRefNum(3));

  EXPECT_TRUE(set.SwitchToMainSolve());
  EXPECT_EQ(set.CurrentSub(), set.Item(2));
  EXPECT_TRUE(set.SwitchToNextRef());  // not on a reference line: true, no change
  EXPECT_EQ(set.CurrentSub(), set.Item(2));
  EXPECT_TRUE(set.SwitchToRef());
  EXPECT_EQ(set.CurrentSub(), set.Item(3));
  EXPECT_TRUE(set.SwitchToPreRef());
  EXPECT_EQ(set.CurrentSub(), set.Item(1));
  EXPECT_FALSE(set.SwitchToPreRef());
  EXPECT_TRUE(set.SwitchToMain());
  EXPECT_EQ(set.CurrentSub(), set.Item(0));
  EXPECT_EQ(set.GetFirstColor(), 2);
}

TEST_F(TopLevelFixture, TextsOfTheLines) {
  // The copied heads are left out: only the second moves, (11, 10) and (13, 10), appear, one pair
  // of braces per reference line.
  EXPECT_EQ(GetRefZhengjie(set), "{W[LK]}{W[NK]}");
  set.Item(0)->HeadNode()->Comment = "start";
  EXPECT_EQ(GetMainFirstStep(set), "B[DD]<C start/C>;");
  EXPECT_EQ(set.GetCommentCount(), 1);
  EXPECT_EQ(set.GetCommentNode(0), set.Item(0)->HeadNode());
}

TEST_F(TopLevelFixture, DeletingReferenceLines) {
  EXPECT_FALSE(set.DeleteRefNum(5));
  EXPECT_EQ(set.Count(), 4);
  EXPECT_FALSE(set.DeleteRefNum(1));  // removes, and still answers false
  EXPECT_EQ(set.Count(), 3);
  EXPECT_EQ(set.CurrentSub(), set.Item(0));  // the left neighbour of the removed line
  EXPECT_EQ(set.Item(0)->Right(), set.Item(1));
  EXPECT_EQ(set.Item(1)->Left(), set.Item(0));
  // This counts the references left, not the current one's place: the current line is now the main
  // one.
  EXPECT_EQ(set.GetRefNum(), 1);

  set.DeleteItem(set.Item(0));  // without a main line, count from the leftmost line
  EXPECT_EQ(set.Item(0)->Left(), nullptr);
  EXPECT_EQ(set.CurrentSub(), set.Item(0));
  EXPECT_FALSE(set.SwitchToMain());
  EXPECT_EQ(set.GetRefNum(), 1);
  EXPECT_EQ(GetMainFirstStep(set), "");
  set.Clear();
  EXPECT_EQ(set.GetFirstColor(), -1);
  EXPECT_EQ(set.GetRefNum(), 0);
  EXPECT_EQ(set.CurrentSub(), nullptr);
}

TEST(SubSteps, FirstColorNeedsASecondNode) {
  TSubSteps set;
  set.AddStep(4, 4, 1);
  // A lone head gives no first colour, since that is read from the node after it; -1 is also the
  // answer of an empty set.
  EXPECT_EQ(set.GetFirstColor(), -1);
}

TEST(SubSteps, GotoTopestReturnsToTheTopLevelLine) {
  TSubSteps set;
  TStepNode* first = set.AddStep(4, 4, 1);
  TStepNode* second = set.AddStep(5, 5, 2);
  set.CurrentSub()->SetCurrentNode(first);
  TStepNode* variation = set.AddStep(6, 6, first, 2);
  set.AddStep(7, 7, variation, 1);
  set.CurrentSub()->SetCurrentNode(second);
  set.GotoTopest();
  // first is both the head and the node the variation branches from; the line returns there
  // although second was made current just before.
  EXPECT_EQ(set.CurrentSub()->CurrentNode(), first);
  EXPECT_EQ(set.CurrentTotalStep(), 2);
}

}  // namespace
}  // namespace qz
