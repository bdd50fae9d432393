/*
 * Checks a single tree node: its starting values, point marks, comment count, choice of a follower
 * by point text, boards and drawings. Variations and following need a line around the node, whose
 * AddStep makes the links and the variation sets. A move added after a node that already has a
 * continuation becomes a variation, so those tests go back to that node first. The drawing tests
 * share a fixture node and repeat one cycle: select, delete, look at what is left.
 */
#include "record/tree/step_node.h"

#include <gtest/gtest.h>

#include "record/record_error.h"
#include "record/tree/steps.h"
#include "record/tree/sub_steps.h"

namespace qz {
namespace {

TEST(StepNode, NewNodeAndLinks) {
  TStepNode node(4, 16, 1);
  EXPECT_EQ(node.XValue(), 4);
  EXPECT_EQ(node.YValue(), 16);
  EXPECT_EQ(node.GetColor(), 1);
  EXPECT_EQ(node.DrawThingsURI, 1u);
  EXPECT_EQ(node.Tag, 0);
  EXPECT_EQ(node.StepCount(), 0);
  EXPECT_EQ(node.NodeEnd, TNodeEndType::tneNone);
  EXPECT_TRUE(node.Comment.empty() && node.GraphStr.empty() && node.ShapeStr.empty());
  EXPECT_EQ(node.parent(), nullptr);
  EXPECT_EQ(node.SubSteps(), nullptr);
  EXPECT_FALSE(node.CheckIfCommentsExists());
  EXPECT_EQ(node.GetCommentCount(), 0);
  node.AudioStr = "3";
  EXPECT_TRUE(node.CheckIfCommentsExists());
  EXPECT_EQ(node.GetCommentCount(), 1);
}

TEST(StepNode, MarksKeepOneItemPerPoint) {
  TStepNode node(1, 1, 1);
  node.SetGraph("0cd");
  // Letter case and the leading digit do not make a new item: the point CD is already marked, so
  // the text stays 0cd.
  node.SetGraph("1CD");
  EXPECT_EQ(node.GraphStr, "0cd");
  node.SetGraph("1CE");
  EXPECT_EQ(node.GraphStr, "0cd1CE");
  EXPECT_TRUE(node.CheckInGraph("CE"));
  EXPECT_TRUE(node.CheckInGraph(" ce "));
  EXPECT_FALSE(node.CheckInGraph("C"));
  EXPECT_FALSE(node.CheckInGraph("DD"));
  node.SetGraph("");
  EXPECT_EQ(node.GraphStr, "");
  EXPECT_FALSE(node.CheckInGraph("CD"));
}

TEST(StepNode, CheckInGraphExPassesOverLetterLabels) {
  TStepNode node(1, 1, 1);
  EXPECT_FALSE(node.CheckInGraph_EX("CD"));
  // Each item is a label and a two-letter point. CD carries the letter a and is passed over, while
  // ce under 1 and EF under 2 are found in either case.
  node.GraphStr = "aCD1ce2EF";
  struct Row {
    const char* point;
    bool expected;
  };
  const Row rows[] = {{"CD", false}, {"CE", true}, {" ce ", true}, {"ef", true}, {"DD", false}, {"C", false}, {"CEF", false}};
  for (const Row& row : rows) EXPECT_EQ(node.CheckInGraph_EX(row.point), row.expected) << row.point;
}

TEST(StepNode, VariationsCountAsComments) {
  TSteps line;
  TStepNode* first = line.AddStep(4, 4, 1);
  line.AddStep(16, 16, 2);
  line.SetCurrentNode(first);
  line.AddStep(3, 3, 2, first);
  line.SetCurrentNode(first);
  line.AddStep(5, 5, 2, first);
  EXPECT_TRUE(first->CheckIfCommentsExists());
  EXPECT_EQ(first->GetCommentCount(), 3);  // 1 + two lines, with no comment of its own
}

TEST(StepNode, CheckNodeFollowsNextOrVariation) {
  // D16 is the next move; E5, F6 and G7 head three variation lines, F6's being the second.
  TSteps line;
  TStepNode* root = line.AddStep(4, 4, 1);
  TStepNode* next = line.AddStep(4, 16, 2);
  TStepNode* heads[3] = {};
  for (int i = 0; i < 3; ++i) {
    line.SetCurrentNode(root);
    heads[i] = line.AddStep(static_cast<std::uint8_t>(5 + i), static_cast<std::uint8_t>(5 + i), 2, root);
  }
  line.SetCurrentNode(root);
  EXPECT_EQ(root->CheckNode("D16"), next);
  EXPECT_EQ(line.CurrentNode(), next);

  // A match in a variation also makes its line the set's current one, so the next lookups start
  // from the second line and then from the first.
  EXPECT_EQ(root->CheckNode("F6"), heads[1]);
  EXPECT_EQ(root->SubSteps()->CurrentSub(), heads[1]->parent());
  EXPECT_EQ(root->CheckNode("e5"), heads[0]);  // found to the left
  EXPECT_EQ(root->CheckNode("G7"), heads[2]);  // found to the right
  EXPECT_EQ(root->CheckNode("A1"), nullptr);
  // The row after the letter must be a number. With followers to compare, a malformed text throws
  // instead of counting as not found.
  EXPECT_THROW((void)root->CheckNode("DX"), RecordError);
  EXPECT_EQ(next->CheckNode("DX"), nullptr);  // nothing follows: nothing to compare
}

TEST(StepNode, EmotionAndAnalysisBoards) {
  TStepNode node(1, 1, 1);
  // Both coordinates run from 0 to 18, and the first accepted write makes the board.
  EXPECT_TRUE(node.SetEMOValue(18, 0, 7));
  ASSERT_EQ(node.EmoAniBoard.size(), 19u);
  EXPECT_EQ(node.EmoAniBoard[18][0], 7);
  for (auto [x, y] : {std::pair{19, 0}, {0, 19}, {-1, 3}, {3, -1}, {20, 20}})
    EXPECT_FALSE(node.SetEMOValue(x, y, 1)) << x << "," << y;
  node.ClearAllEmo();
  EXPECT_TRUE(node.EmoAniBoard.empty());
  EXPECT_FALSE(node.SetEMOValue(19, 19, 1));
  EXPECT_TRUE(node.EmoAniBoard.empty());

  EXPECT_TRUE(node.EmotionBoard().empty());
  EXPECT_TRUE(node.AIANData().empty());
  EXPECT_EQ(node.AIStepBuffer(), "");
  node.SetAISteps("ai");
  EXPECT_EQ(node.AIStepBuffer(), "ai");
  node.SetEMOBoard({{1, 2, 3}, {4}, {5, 6}});  // ragged rows come out square
  EXPECT_EQ(node.EmotionBoard(), (TSqureInt{{1, 2, 3}, {4, 0, 0}, {5, 6, 0}}));
  // An empty board is ignored, so the three rows set before remain.
  node.SetEMOBoard({});
  EXPECT_EQ(node.EmotionBoard().size(), 3u);
  // The row count sets the side: two rows give 2 by 2, so the 9 is cut off and the missing cell
  // becomes 0.
  node.SetANData({{0.5f, 1, 9}, {1}});
  EXPECT_EQ(node.AIANData(), (SingleSqure{{0.5f, 1}, {1, 0}}));
}

// Entry 0 is the line and entry 1 the stroke. A selection names an entry and a point index, and
// without the point it means the whole entry.
struct DrawingFixture : ::testing::Test {
  // A line (2 points) and a free-hand stroke (6 points).
  void SetUp() override {
    node.DrawingData = {{TDrawingType::tdLine, {{0, 0}, {1, 1}}},
                        {TDrawingType::tdFree, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}}};
  }
  TStepNode node{3, 3, 1};
};

// One point cannot make a line, so the entry goes as a whole, the stroke moves up to index 0 and
// the selection is cleared.
TEST_F(DrawingFixture, DeletingAPointOfATwoPointEntryDeletesTheEntry) {
  node.SelectDrawing({0, 0});
  EXPECT_TRUE(node.DeleteSelectedDrawingPoint());
  ASSERT_EQ(node.DrawingData.size(), 1u);
  EXPECT_EQ(node.DrawingData[0].DrawMethod, TDrawingType::tdFree);
  EXPECT_FALSE(node.DrawingSelected());
}

TEST_F(DrawingFixture, DeletingAStrokePointTakesItsFollower) {
  node.SelectDrawing({1, 2});
  EXPECT_TRUE(node.DeleteSelectedDrawingPoint());
  EXPECT_EQ(node.DrawingData[1].Data, (std::vector<TRealPoint>{{0, 0}, {1, 0}, {4, 0}, {5, 0}}));
  node.SelectDrawing({1, 3});  // the last point goes with the one before it
  EXPECT_TRUE(node.DeleteSelectedDrawingPoint());
  EXPECT_EQ(node.DrawingData[1].Data, (std::vector<TRealPoint>{{0, 0}, {1, 0}}));
}

TEST_F(DrawingFixture, WholeEntriesAndRefusedSelections) {
  node.SelectDrawing({1, std::nullopt});
  EXPECT_TRUE(node.DeleteSelectedDrawingPoint());
  EXPECT_EQ(node.DrawingData.size(), 1u);

  node.SelectDrawing({5, std::nullopt});  // found nowhere: nothing changes, the selection stays
  EXPECT_FALSE(node.DeleteSelectedDrawingPoint());
  EXPECT_TRUE(node.DrawingSelected());
  node.SelectDrawing({0, 9});
  EXPECT_FALSE(node.DeleteSelectedDrawingPoint());

  node.DrawingData.push_back({TDrawingType::tdFree, {{7, 7}}});  // a single point pairs with nothing
  node.SelectDrawing({1, 0});
  EXPECT_FALSE(node.DeleteSelectedDrawingPoint());
  EXPECT_EQ(node.DrawingData[1].Data.size(), 1u);

  // Each entry counts 1 plus 8 per point: 17 for the two-point line and 9 for the single point, 26
  // in all.
  EXPECT_EQ(node.DrawDataSize(), (1 + 16) + (1 + 8u));
  node.ClearDrawingData();
  EXPECT_EQ(node.DrawDataSize(), 0u);
  node.SelectDrawing({0, std::nullopt});  // without drawings nothing can be selected
  EXPECT_FALSE(node.DrawingSelected());
}

}  // namespace
}  // namespace qz
