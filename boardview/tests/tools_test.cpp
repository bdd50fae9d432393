// The editing tools: label letters and the drawing under the pointer.
#include <gtest/gtest.h>

#include "boardview/tests/view_fixture.h"
#include "boardview/tool_rules.h"
#include "record/text/record_text_writer.h"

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

namespace qz {
namespace {

using test::Commands;
using test::FakeButton;
using test::FakeMenu;
using test::ViewFixture;
using vg_board::PointerButton;

// A view with the point indicator and a context menu; the record holds B D4, shown unless the
// initial position is asked for.
struct ToolFixture : ViewFixture {
  explicit ToolFixture(bool onMove = true) {
    view.SetIndicator(&indicator, 1, 1);
    view.thePopupMenu = &menu;
    if (onMove) view.ReceiveStep("B[DD]", false);
    Sent();
  }
  // A left click as the widget delivers it: a move to the point, press, release.
  void LeftClick(float x, float y) {
    view.MouseMove(x, y);
    view.MouseDown(PointerButton::Left, x, y);
    view.MouseUp(PointerButton::Left, x, y);
  }
  // A drag with the left button from one pixel to another over the given stops.
  void Drag(QPointF from, std::initializer_list<QPointF> stops) {
    view.MouseMove(static_cast<float>(from.x()), static_cast<float>(from.y()));
    view.MouseDown(PointerButton::Left, static_cast<float>(from.x()), static_cast<float>(from.y()));
    QPointF last = from;
    for (const QPointF stop : stops) {
      view.MouseMove(static_cast<float>(stop.x()), static_cast<float>(stop.y()));
      last = stop;
    }
    view.MouseUp(PointerButton::Left, static_cast<float>(last.x()), static_cast<float>(last.y()));
  }
  void RightClick(float x, float y) {
    view.MouseMove(x, y);
    view.MouseUp(PointerButton::Right, x, y);
  }
  TStepNode& Node() { return view.pu->GetCurrentStep() ? *view.pu->GetCurrentStep() : record.InitStep(); }
  FakeButton indicator;
  FakeMenu menu;
};

TEST(LabelTool, LabelSequenceInBothBuilds) {
  struct Case {
    const char* marks;
    bool editor;
    bool onMove;
    const char* after;  // marks after clicks on G7, then H8
    int changed;
  };
  const Case cases[] = {
      {"", false, true, "aGGbHH", 2},
      {"", false, false, "aGGbHH", 2},  // the initial position's node takes them
      {"aDDbEEcFF", false, true, "aDDbEEcFFdGGeHH", 2},
      {"aDDcFF", false, true, "aDDcFFdGGeHH", 2},  // b deleted: after the last label
      {"yDD", false, true, "yDDzGG", 1},  // after z the library's build adds nothing
      {"yDD", true, true, "yDDzGGaHH", 2},  // the editor's starts again at a
      {"aGG", false, true, "aGGbHH", 1},    // a labelled point keeps its label
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.marks << (c.editor ? " editor" : " library") << (c.onMove ? "" : " initial"));
    ToolFixture f(c.onMove);
    f.view.EditorBuild = c.editor;
    f.view.addGraphAlpha = true;
    f.Node().GraphStr = c.marks;
    f.LeftClick(140, 140);
    f.LeftClick(160, 160);
    EXPECT_EQ(f.Node().GraphStr, c.after);
    EXPECT_EQ(f.Sent(), Commands(static_cast<std::size_t>(c.changed), "changed"));
  }
}

TEST(MarkTool, EachShapeAndTheEmotionMark) {
  struct Case {
    TShapeClick shape;
    const char* mark;
  };
  const Case cases[] = {
      {TShapeClick::tSCircle, "0EE"}, {TShapeClick::tSTrigle, "1EE"},    {TShapeClick::tSCross, "2EE"},
      {TShapeClick::tSItalCross, "3EE"}, {TShapeClick::tSRectangle, "4EE"}, {TShapeClick::tSStar, "5EE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    ToolFixture f;
    f.view.addgraphShape = true;
    f.view.CurrentShape = c.shape;
    f.LeftClick(100, 100);
    EXPECT_EQ(f.Node().GraphStr, c.mark);
    EXPECT_EQ(f.Sent(), Commands{"changed"});
    f.LeftClick(100, 100);
    EXPECT_EQ(f.Sent(), Commands{}) << "a second mark on the point is refused";
  }
  ToolFixture emotion;
  emotion.view.addgraphShape = true;
  emotion.view.CurrentShape = TShapeClick::tsEmo;
  emotion.LeftClick(100, 100);
  EXPECT_EQ(emotion.Sent(), Commands{}) << "emotion index 0 writes nothing";
  emotion.view.CurrentEmoIndex = 7;
  emotion.LeftClick(100, 120);
  EXPECT_EQ(emotion.Sent(), Commands{"changed"});
  EXPECT_EQ(emotion.Node().EmoAniBoard[4][5], 7);
  EXPECT_EQ(emotion.Node().GraphStr, "");
}

TEST(DrawingTools, DragsBecomeDrawingsOfTheShownNode) {
  ToolFixture f;
  f.view.NowIsDrawing = true;
  f.view.DrawingType = TDrawingType::tdLine;
  f.Drag({40, 40}, {{120, 40}, {200, 40}});
  EXPECT_EQ(f.Sent(), Commands{"changed"});
  ASSERT_EQ(f.Node().DrawingData.size(), 1u);
  EXPECT_EQ(f.Node().DrawingData[0].DrawMethod, TDrawingType::tdLine);
  EXPECT_EQ(f.Node().DrawingData[0].Data, (std::vector<TRealPoint>{{0.1f, 0.1f}, {0.5f, 0.1f}}));
  EXPECT_EQ(f.view.MouseRealPos, f.view.MouseDownPos);

  f.view.DrawingType = TDrawingType::tdRectangle;
  f.Drag({40, 120}, {{120, 160}});
  ASSERT_EQ(f.Node().DrawingData.size(), 2u);
  EXPECT_EQ(f.Node().DrawingData[1].Data, (std::vector<TRealPoint>{{0.1f, 0.3f}, {0.3f, 0.4f}}));

  // A free-hand stroke keeps its sampled points and the last position; one of fewer than four
  // sampled points is dropped with the release.
  f.Sent();
  f.view.DrawingType = TDrawingType::tdFree;
  // (Pixels half-way between two lines lie on no point, and the pointer is not followed there.)
  f.Drag({100, 300}, {{112, 300}, {124, 300}, {136, 300}, {148, 300}, {152, 300}});
  ASSERT_EQ(f.Node().DrawingData.size(), 3u);
  EXPECT_EQ(f.Node().DrawingData[2].DrawMethod, TDrawingType::tdFree);
  EXPECT_EQ(f.Node().DrawingData[2].Data.size(), 5u);
  EXPECT_EQ(f.Node().DrawingData[2].Data.back(), (TRealPoint{152 / 400.0f, 0.75f}));
  EXPECT_TRUE(f.view.FSegment.empty());
  f.Drag({100, 340}, {{120, 340}, {140, 340}});
  EXPECT_EQ(f.Node().DrawingData.size(), 3u);
  EXPECT_TRUE(f.view.FSegment.empty());
  EXPECT_EQ(f.Sent(), Commands{"changed"});
}

TEST(ToolActions, ContinuationsAndTheLimitsOfEachMethod) {
  ToolFixture f;
  f.view.ReceiveStep("W[QQ]", false);
  f.view.GotoStep(-2);  // back on D4, which continues with Q16
  f.view.MouseMove(320, 320);
  f.Sent();
  EXPECT_TRUE(f.view.MouseClick(1)) << "the continuation is selected instead";
  EXPECT_EQ(f.record.CurrentStepNode()->XValue(), 16);
  EXPECT_EQ(f.Sent().back(), "1");
  EXPECT_EQ(f.record.CurrentStepNode()->ShapeStr, "");

  f.view.GotoStep(-2);
  f.view.MouseMove(100, 100);  // E5: no continuation there
  EXPECT_TRUE(f.view.MouseClick(2));
  EXPECT_EQ(f.record.CurrentStepNode()->ShapeStr, "WEE");
  EXPECT_EQ(f.view.RulesBoard().At(4, 4), kWhiteStone);
  f.view.MouseMove(120, 120);
  f.view.GotoStep(-3);  // Q16 has a predecessor: no setup stones there
  EXPECT_FALSE(f.view.MouseClick(1));
  EXPECT_FALSE(f.view.MouseClick(16)) << "no such tool";

  ToolFixture initial(false);
  initial.view.MouseMove(100, 100);
  EXPECT_FALSE(initial.view.MouseClick(0)) << "playing needs a current node";
  EXPECT_FALSE(initial.view.MouseClick(1)) << "so do setup stones";
  initial.view.MousePos.clear();
  EXPECT_FALSE(initial.view.MouseClick(5)) << "no point under the pointer";
  EXPECT_EQ(initial.record.InitStep().GraphStr, "");
}

// A host may name the point itself: MouseClick and the queries act at the point MousePos names,
// wherever the pointer last was, and a MousePos that names no point of the board does nothing.
TEST(ToolActions, TheyActAtThePointMousePosNames) {
  struct Case {
    const char* mousePos;
    std::uint8_t method;
    bool changed;
    const char* marks;   // of the current node afterwards
    const char* stones;  // its setup stones afterwards
  };
  const Case cases[] = {
      {"Q16", 5, true, "0QQ", ""},
      {"q16", 4, true, "aQQ", ""},  // the column letter in either case
      {"A1", 10, true, "5AA", ""},
      {"T19", 2, true, "", "WTT"},
      {"K10", 3, true, "", "BKK"},  // a setup stone of the node's own colour
      {"", 5, false, "", ""},
      {"D", 5, false, "", ""},
      {"D", 1, false, "", ""},     // no row to look a continuation up by
      {"D0", 4, false, "", ""},
      {"D20", 4, false, "", ""},   // off the 19-line board
      {"I4", 4, false, "", ""},    // I is no column letter
      {"D-4", 4, false, "", ""},
      {"D+4", 4, false, "", ""},
      {"D 4", 2, false, "", ""},
      {" D4", 4, false, "", ""},
      {"D4;", 4, false, "", ""},
      {"4D", 4, false, "", ""},
      {"DD", 1, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.mousePos << "\", method " << int(c.method));
    ToolFixture f;
    f.view.MouseMove(100, 100);  // the pointer rests on E5
    f.view.MousePos = c.mousePos;
    bool changed = false;
    EXPECT_NO_THROW(changed = f.view.MouseClick(c.method));
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(f.Node().GraphStr, c.marks);
    EXPECT_EQ(f.Node().ShapeStr, c.stones);
  }

  ToolFixture f;
  f.view.MouseMove(100, 100);
  f.Node().GraphStr = "0QQ";
  f.view.MousePos = "Q16";
  EXPECT_EQ(f.view.CheckIfHasGraph(), "QQ");
  EXPECT_EQ(f.view.CheckIfInXing(), "");
  f.view.MousePos = "D4";  // the stone of the line's first move
  EXPECT_EQ(f.view.CheckIfHasGraph(), "");
  EXPECT_EQ(f.view.CheckIfInXing(), "DD");
  f.view.MousePos = "D44";
  EXPECT_EQ(f.view.CheckIfInXing(), "");
}

TEST(ContextMenu, RightClickOnADrawing) {
  struct Case {
    TDrawingType type;
    QPointF from;
    QPointF to;
    QPointF click;
    const char* caption;
  };
  const Case cases[] = {
      {TDrawingType::tdLine, {40, 40}, {200, 40}, {120, 48}, "删除线"},
      {TDrawingType::tdCircle, {240, 40}, {320, 80}, {280, 60}, "删除圆"},
      {TDrawingType::tdRectangle, {40, 120}, {120, 160}, {100, 140}, "删除框"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    ToolFixture f;
    f.view.NowIsDrawing = true;
    f.view.DrawingType = c.type;
    f.Drag(c.from, {c.to});
    f.view.theDX = 3;
    f.view.theDY = -2;
    f.view.NowSendToStudent = true;
    f.Sent();
    f.RightClick(static_cast<float>(c.click.x()), static_cast<float>(c.click.y()));
    EXPECT_EQ(f.Sent(), Commands{}) << "the menu answers, no command";
    EXPECT_EQ(f.menu.opened, 1);
    EXPECT_EQ(f.menu.first, c.caption);
    EXPECT_EQ(f.menu.second, std::optional<std::string>("删除所有图形"));
    EXPECT_EQ(f.menu.at, c.click + QPointF(3, -2));
    EXPECT_FALSE(f.view.NowSendToStudent);

    f.view.MenuCurrentWorkClick();  // delete it
    EXPECT_TRUE(f.Node().DrawingData.empty());
    EXPECT_EQ(f.view.DrawingType, c.type) << "the tool comes back after the refresh";
    EXPECT_EQ(f.view.MouseDownPos, (TRealPoint{0, 0}));
  }
  ToolFixture all;
  all.Node().DrawingData = {{TDrawingType::tdLine, {{0.1f, 0.1f}, {0.5f, 0.1f}}},
                            {TDrawingType::tdCircle, {{0.6f, 0.1f}, {0.8f, 0.2f}}}};
  all.RightClick(280, 60);
  all.view.MenuSelectPointClick();
  EXPECT_TRUE(all.Node().DrawingData.empty());
  EXPECT_EQ(all.Sent(), Commands{});
}

TEST(ContextMenu, DrawingsOnTheInitialPositionAreSelectedAndDeleted) {
  ToolFixture f(false);
  f.view.NowIsDrawing = true;
  f.view.DrawingType = TDrawingType::tdLine;
  f.Drag({40, 40}, {{200, 40}});
  f.view.DrawingType = TDrawingType::tdRectangle;
  f.Drag({40, 120}, {{120, 160}});
  ASSERT_EQ(f.record.InitDrawing.size(), 2u);
  f.view.NowIsDrawing = false;

  f.RightClick(100, 140);  // on the rectangle's edge
  EXPECT_EQ(f.menu.first, "删除框");
  EXPECT_EQ(f.record.InitStep().DrawingSelected(), (TDrawingSelection{1, 0}));
  f.view.MenuCurrentWorkClick();
  ASSERT_EQ(f.record.InitDrawing.size(), 1u);
  EXPECT_EQ(f.record.InitDrawing[0].DrawMethod, TDrawingType::tdLine);

  f.RightClick(120, 48);
  EXPECT_EQ(f.menu.first, "删除线");
  f.view.MenuCurrentWorkClick();
  EXPECT_TRUE(f.record.InitDrawing.empty());
  EXPECT_FALSE(f.record.InitStep().DrawingSelected());
}

TEST(ContextMenu, IndicatorRightClickAndLiveTeaching) {
  ToolFixture f;
  f.view.MouseMove(100, 100);  // E5; the indicator lies over it
  const QPointF corner = f.indicator.bounds.topLeft();
  f.indicator.Click(PointerButton::Right, {}, {2, 3});
  EXPECT_EQ(f.menu.opened, 0) << "outside live teaching an empty point opens nothing";
  EXPECT_EQ(f.Sent(), Commands{});

  f.view.FSpecialForZelqaTeacher = true;
  f.indicator.Click(PointerButton::Right, {}, {2, 3});
  EXPECT_EQ(f.menu.first, "给学生练一下");
  EXPECT_EQ(f.menu.second, std::nullopt) << "no letter labels to choose from";
  EXPECT_EQ(f.menu.at, corner + QPointF(2, 3));
  EXPECT_TRUE(f.view.NowSendToStudent);
  f.view.MenuCurrentWorkClick();
  f.view.MenuSelectPointClick();
  EXPECT_EQ(f.Sent(), (Commands{"CurrentWork", "SelectPoint"}));

  f.Node().GraphStr = "aFF";
  f.indicator.Click(PointerButton::Right, {}, {2, 3});
  EXPECT_EQ(f.menu.second, std::optional<std::string>("让学生选点"));

  f.Node().GraphStr = "0EE";  // a mark under the pointer is offered for deletion instead
  const int opened = f.menu.opened;
  f.indicator.Click(PointerButton::Right, {}, {2, 3});
  EXPECT_EQ(f.Sent(), Commands{"deletegraph EE 0"});
  EXPECT_EQ(f.menu.opened, opened);
}

TEST(Queries, ThePointUnderThePointerAndTheLabels) {
  ToolFixture f;
  TStepNode& node = f.Node();
  node.GraphStr = "0EEaFF1GGbHH";
  ASSERT_TRUE(node.SetEMOValue(9, 9, 2));
  struct Case {
    float x, y;
    const char* graph;
    const char* xing;
  };
  const Case cases[] = {
      {100, 100, "EE", ""},  // a mark
      {200, 200, "KK", ""},  // an emotion mark
      {80, 80, "", "DD"},    // the stone of the first move
      {300, 300, "", ""},
      {5, 5, "", ""},        // no point: MousePos empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    ToolFixture g;
    g.Node().GraphStr = node.GraphStr;
    g.Node().EmoAniBoard = node.EmoAniBoard;
    g.view.MousePos.clear();
    g.view.MouseMove(c.x, c.y);
    EXPECT_EQ(g.view.CheckIfHasGraph(), c.graph);
    EXPECT_EQ(g.view.CheckIfInXing(), c.xing);
  }
  EXPECT_EQ(f.view.CheckLetters(), "aFFbHH");
  EXPECT_EQ(f.view.GetLetterStr(), "a b");
  f.view.ReceiveStep("W[QQ]", false);
  f.view.MouseMove(80, 80);
  EXPECT_EQ(f.view.CheckIfInXing(), "") << "past the first move";
  EXPECT_EQ(f.view.GetLetterStr(), "");
}

TEST(Queries, MainLineAnswerCountTypeAndChosenPoints) {
  ToolFixture f;
  f.view.ReceiveStep("W[QQ]", false);
  f.view.ReceiveStep("B[DQ]", false);
  f.view.GotoStep(-2);
  f.view.GotoStep(-2);
  const TStepNode* first = f.record.CurrentStepNode();
  const std::string expected =
      SgfString(*first->nextNode(), f.record.TextStyle()) + SgfString(*first->nextNode()->nextNode(), f.record.TextStyle());
  EXPECT_EQ(f.view.GetMyJieda(), expected);
  f.view.GotoStep(-5);
  EXPECT_EQ(f.view.GetMyJieda(), expected) << "switching to the main line starts it again at its head";
  EXPECT_EQ(f.record.CurrentStepNode(), first);
  ToolFixture empty(false);
  EXPECT_EQ(empty.view.GetMyJieda(), "");

  std::vector<int> types;
  for (int i = 0; i < 4; ++i) {
    f.view.ChangeWriteCountType();
    types.push_back(f.view.WriteCountType());
  }
  EXPECT_EQ(types, (std::vector<int>{1, 2, 0, 1}));

  f.record.CurrentStepNode()->chosenPointStr = " ABCD ";
  f.view.SetCurrentChosenPoint();
  EXPECT_EQ(f.view.GetCurrentChosenPoint(), "ABCD");
}

}  // namespace
}  // namespace qz
