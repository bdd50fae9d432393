// The editing tools: label letters and the drawing under the pointer.
#include <gtest/gtest.h>

#include "boardview/tests/view_fixture.h"
#include "boardview/tool_rules.h"

namespace qz {
namespace {

using test::ViewFixture;

TEST(LabelLetters, NextLetterFollowsTheLastLabelMet) {
  struct Case {
    const char* marks;
    const char* library;
    const char* editor;
  };
  const Case cases[] = {
      {"", "a", "a"},
      {"0DD1EE", "a", "a"},          // marks but no label
      {"aDDbEEcFF", "d", "d"},
      {"aDDcFF", "d", "d"},          // b deleted: after the last, not the first gap
      {"cFFaDD", "b", "b"},          // the most recent label, not the highest
      {"zDD", "/", "a"},
      {"aDDzEE0FF", "/", "a"},
      {"aD", "b", "b"},              // a cut triplet still names its letter
      {"0aD0bE", "a", "a"},          // letters outside the first place of a triplet are points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marks);
    EXPECT_EQ(tools::NextFreeLetter(c.marks, false), c.library);
    EXPECT_EQ(tools::NextFreeLetter(c.marks, true), c.editor);
  }
}

TEST(DrawingHitTest, EdgesOfEachShape) {
  const std::vector<TDrawPoint> drawings{
      {TDrawingType::tdFree, {{0.1f, 0.6f}, {0.5f, 0.6f}, {0.5f, 0.7f}}},
      {TDrawingType::tdLine, {{0.1f, 0.1f}, {0.5f, 0.1f}}},
      {TDrawingType::tdCircle, {{0.6f, 0.1f}, {0.8f, 0.2f}}},
      {TDrawingType::tdRectangle, {{0.1f, 0.3f}, {0.3f, 0.4f}, {0.6f, 0.3f}, {0.7f, 0.5f}}},
  };
  struct Case {
    QPointF p;
    int kind;
    std::size_t entry;
    std::size_t point;
  };
  const Case cases[] = {
      {{120, 40}, 1, 1, 0},
      {{120, 48}, 1, 1, 0},   // |AP| + |PB| = 160.8 against |AB| + 1 = 161
      {{120, 50}, 0, 0, 0},   // 161.2: outside
      {{32, 40}, 0, 0, 0},    // past the end: 168 + 8
      {{280, 60}, 2, 2, 0},   // the circle's centre
      {{240, 60}, 0, 0, 0},   // on the ellipse: not strictly inside
      {{315, 60}, 2, 2, 0},
      {{100, 140}, 3, 3, 0},
      {{40, 140}, 0, 0, 0},   // on the box's edge
      {{260, 180}, 3, 3, 2},  // the second pair of the entry
      {{200, 240}, 0, 0, 0},  // on the free-hand stroke: never hit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
    const auto hit = tools::HitDrawing(drawings, 400, c.p);
    ASSERT_EQ(hit.has_value(), c.kind != 0);
    if (!hit) continue;
    EXPECT_EQ(hit->kind, c.kind);
    EXPECT_EQ(hit->selection, (TDrawingSelection{c.entry, c.point}));
  }
  const std::vector<TDrawPoint> flat{{TDrawingType::tdCircle, {{0.1f, 0.1f}, {0.5f, 0.1f}}}};
  EXPECT_FALSE(tools::HitDrawing(flat, 400, {120, 40})) << "a circle without height holds nothing";
}

TEST(DrawingHitTest, TheHitBecomesTheNodesSelection) {
  ViewFixture f;
  EXPECT_EQ(f.view.HitTestDrawing(120, 40), 0);
  f.view.ReceiveStep("B[DD]", false);
  TStepNode* node = f.record.CurrentStepNode();
  node->DrawingData = {{TDrawingType::tdLine, {{0.1f, 0.1f}, {0.5f, 0.1f}}}};
  EXPECT_EQ(f.view.HitTestDrawing(120, 50), 0);
  EXPECT_FALSE(node->DrawingSelected());
  EXPECT_EQ(f.view.HitTestDrawing(120, 41), 1);
  EXPECT_EQ(node->DrawingSelected(), (TDrawingSelection{0, 0}));
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

using test::Manual;
using test::ViewFixture;

TEST(HostRemovals, MarksAndEmotionMarksAtAPointOrAll) {
  ViewFixture f;
  f.view.ReceiveStep("B[DD]", false);
  TStepNode* node = f.record.CurrentStepNode();
  node->GraphStr = "0EEaFF1EE";
  ASSERT_TRUE(node->SetEMOValue(4, 4, 7));
  f.view.DeleteGraphOnCor(" EE ");
  EXPECT_EQ(node->GraphStr, "aFF1EE") << "only the first mark on the point goes";
  EXPECT_EQ(node->EmoAniBoard[4][4], 0);
  f.view.DeleteGraphOnCor("GG");
  EXPECT_EQ(node->GraphStr, "aFF1EE");
  f.view.DeleteGraphOnCor("allgraph");
  EXPECT_EQ(node->GraphStr, "");

}

TEST(HostRemovals, ClicksBlockedUntilTheBlockTimerTicks) {
  ViewFixture f;
  auto& block = Manual(f.view.selfTimer);
  f.view.DeleteGraphOnCor("");
  EXPECT_FALSE(f.view.CanClick);
  EXPECT_TRUE(block.Enabled());
  EXPECT_TRUE(block.Fire());
  EXPECT_TRUE(f.view.CanClick);
  EXPECT_FALSE(block.Enabled());
}

TEST(HostRemovals, SetupStonesAtAPoint) {
  ViewFixture f;
  EXPECT_FALSE(f.view.DeleteStepOnCor("DD")) << "no current node";
  f.view.ReceiveStep("B[DD]", false);
  TStepNode* node = f.record.CurrentStepNode();
  node->ShapeStr = "BEEWFFbee";
  EXPECT_TRUE(f.view.DeleteStepOnCor("ee"));
  EXPECT_EQ(node->ShapeStr, "WFF");
  EXPECT_FALSE(f.view.DeleteStepOnCor("EE"));
  EXPECT_FALSE(f.view.DeleteStepOnCor("E"));
  node->ShapeStr = "WF";
  EXPECT_FALSE(f.view.DeleteStepOnCor("WF"));
}

}  // namespace
}  // namespace qz
