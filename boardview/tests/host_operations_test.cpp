// What a host hands the view and asks of it outside the record: suggested moves, ownership and
// policy values, and the move numbers and marks drawn over the back buffer with their layers.
#include <gtest/gtest.h>

#include <QPainter>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "boardview/board_view_error.h"
#include "boardview/tests/render_fixture.h"
#include "boardview/tests/view_fixture.h"
#include "platform/binary_io.h"

namespace qz {
namespace {
using test::Holds;
using test::RenderFixture;
using Layer = vg_board::TvgWQBoard::ViewLayer;

struct Suggestion {
  std::uint8_t x;
  std::uint8_t y;
  float value;
};

std::string Stream(const std::vector<Suggestion>& moves) {
  ByteWriter writer;
  for (const Suggestion& move : moves) {
    writer.WriteUInt8(move.x);
    writer.WriteUInt8(move.y);
    writer.WriteFloat(move.value);
  }
  return std::move(writer).Take();
}

TEST(HostOperations, SuggestedMovesAreReadAndScaledByTheLargest) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    std::string bytes;
    std::optional<std::vector<float>> values;  // none: refused
  } cases[] = {
      {"scaled by the largest", Stream({{3, 3, 2.0f}, {15, 15, 0.5f}, {9, 9, 4.0f}}), std::vector{0.5f, 0.125f, 1.0f}},
      {"one move", Stream({{0, 0, 0.25f}}), std::vector{1.0f}},
      {"none positive: as read", Stream({{1, 2, -0.5f}, {2, 1, 0.0f}}), std::vector{-0.5f, 0.0f}},
      {"no bytes: no moves", "", std::vector<float>{}},
      {"ends inside a move", Stream({{3, 3, 1.0f}}) + "\x01", std::nullopt},
      {"not a number", Stream({{3, 3, 1.0f}, {4, 4, nan}}), std::nullopt},
  };
  for (const auto& c : cases) {
    test::ViewFixture f;
    f.view.AllAISteps = {{7, 7, 0.3f}};
    const int redraws = f.surface.redraws;
    if (!c.values) {
      EXPECT_THROW(f.view.SetAISteps(c.bytes), BoardViewError) << c.name;
      ASSERT_EQ(f.view.AllAISteps.size(), 1u) << c.name;  // the moves held stay
      EXPECT_EQ(f.view.AllAISteps[0].TheValue, 0.3f) << c.name;
      EXPECT_EQ(f.surface.redraws, redraws) << c.name;
      continue;
    }
    f.view.SetAISteps(c.bytes);
    ASSERT_EQ(f.view.AllAISteps.size(), c.values->size()) << c.name;
    for (std::size_t i = 0; i < c.values->size(); ++i) EXPECT_FLOAT_EQ(f.view.AllAISteps[i].TheValue, (*c.values)[i]) << c.name;
    EXPECT_EQ(f.surface.redraws, redraws + 1) << c.name;
  }
  // The points come through as sent: column, then row.
  test::ViewFixture f;
  f.view.SetAISteps(Stream({{3, 15, 1.0f}}));
  EXPECT_EQ(f.view.AllAISteps[0].X, 3);
  EXPECT_EQ(f.view.AllAISteps[0].Y, 15);
}

// Ownership values redraw the board; policy values only repaint what is drawn.
TEST(HostOperations, OwnershipRedrawsAndPolicyRepaints) {
  test::ViewFixture f;
  const SingleSqure values(19, SingleLine(19, 50.0f));
  const int redraws = f.surface.redraws;
  const int repaints = f.surface.repaints;
  f.view.SetAN(values);
  EXPECT_EQ(f.view.SelfAN, values);
  EXPECT_EQ(f.surface.redraws, redraws + 1);
  f.view.SetPN(values);
  EXPECT_EQ(f.view.SelfPN, values);
  EXPECT_EQ(f.surface.redraws, redraws + 1);
  EXPECT_EQ(f.surface.repaints, repaints + 1);

  // Drawn: an ownership square on the empty point, after the redraw.
  RenderFixture r(9);
  r.view.SetDoubleBuffer(true);
  r.view.SetAN(SingleSqure(9, SingleLine(9, 90.0f)));
  EXPECT_TRUE(Holds(r.renderer.BoardBackGround(), r.CellBox(5, 5).adjusted(15, 15, -15, -15), Qt::black, 40));
}

// Numbers and marks drawn over the back buffer as it stands, each bringing its layer to front.
TEST(HostOperations, NumbersAndMarksAreDrawnOverTheBackBufferWithTheirLayerInFront) {
  RenderFixture f(9);
  f.view.LoadFromString("B[CC];W[EE];");
  f.view.SetDoubleBuffer(true);
  f.renderer.RenderBoard();
  // From here changes no longer reach the back buffer by themselves.
  f.view.SetDoubleBuffer(false);
  f.view.SetWriteCount(true);
  f.record.CurrentStepNode()->SetGraph("4GG");
  const QRectF number = f.CellBox(3, 3).adjusted(10, 10, -10, -10);
  const QRectF mark = f.CellBox(7, 7).adjusted(10, 10, -10, -10);
  EXPECT_FALSE(Holds(f.renderer.BoardBackGround(), number, Qt::white, 30));
  EXPECT_FALSE(Holds(f.renderer.BoardBackGround(), mark, test::kPureBlue, 60));

  f.renderer.repaintCount();
  EXPECT_TRUE(Holds(f.renderer.BoardBackGround(), number, Qt::white, 30));
  EXPECT_FALSE(Holds(f.renderer.BoardBackGround(), mark, test::kPureBlue, 60));
  EXPECT_EQ(f.view.Layers.back(), Layer::NumericLayer);

  f.renderer.DrawGraph_Ex();
  EXPECT_TRUE(Holds(f.renderer.BoardBackGround(), mark, test::kPureBlue, 60));
  EXPECT_EQ(f.view.Layers, (std::array{Layer::DrawingLayer, Layer::NumericLayer, Layer::GraphLayer}));
  f.renderer.repaintCount();
  EXPECT_EQ(f.view.Layers, (std::array{Layer::DrawingLayer, Layer::GraphLayer, Layer::NumericLayer}));

  // Before the back buffer exists nothing is drawn, but the layer still comes to the front.
  RenderFixture g(9);
  g.renderer.DrawGraph_Ex();
  EXPECT_TRUE(g.renderer.BoardBackGround().isNull());
  EXPECT_EQ(g.view.Layers.back(), Layer::GraphLayer);
}

// Every later render draws the marks, drawings and move numbers in the layer order the host
// last asked for. A grey rectangle drawn over the whole middle of the board shows which layers
// lie above it: a number above it keeps its pure white, a mark above it its own blue.
TEST(HostOperations, LaterRendersDrawTheLayersInTheOrderBroughtToFront) {
  RenderFixture f(9);
  f.view.LoadFromString("B[CC];W[EE];");
  f.view.SetDoubleBuffer(true);
  f.view.SetWriteCount(true);
  f.record.CurrentStepNode()->SetGraph("0GG");  // a blue disc on the empty point G7
  // The number 1 on the black stone at C3, the disc at G7, each probed inside its cell.
  const QRectF number = f.CellBox(3, 3).adjusted(10, 10, -10, -10);
  const QPoint disc = f.Centre(7, 7, 4, 4);
  const QColor plainDisc = f.Render().pixelColor(disc);
  ASSERT_TRUE(test::Near(plainDisc, test::kPureBlue, 120)) << plainDisc.name().toStdString();
  ASSERT_TRUE(Holds(f.Render(), number, Qt::white, 8));
  f.record.CurrentStepNode()->DrawingData = {{TDrawingType::tdRectangle, {{0.2f, 0.2f}, {0.8f, 0.8f}}}};

  const auto drawOutThings = [&] {
    QImage scratch(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    f.renderer.DrawOutThings("", painter);  // no path: the play-back marks and drawings only
  };
  struct Step {
    const char* what;
    std::function<void()> action;
    std::array<Layer, 3> layers;
    bool numberAboveDrawing;
    bool markAboveDrawing;
  };
  const Step steps[] = {
      {"as made: marks, drawings, numbers", [] {}, {Layer::GraphLayer, Layer::DrawingLayer, Layer::NumericLayer},
       true, false},
      {"marks and drawings drawn out last", drawOutThings,
       {Layer::NumericLayer, Layer::GraphLayer, Layer::DrawingLayer}, false, false},
      {"numbers drawn by repaintCount come to the front", [&] { f.renderer.repaintCount(); },
       {Layer::GraphLayer, Layer::DrawingLayer, Layer::NumericLayer}, true, false},
      {"marks drawn by DrawGraph_Ex come to the front, above the numbers", [&] { f.renderer.DrawGraph_Ex(); },
       {Layer::DrawingLayer, Layer::NumericLayer, Layer::GraphLayer}, true, true},
      {"numbers again above the marks", [&] { f.renderer.repaintCount(); },
       {Layer::DrawingLayer, Layer::GraphLayer, Layer::NumericLayer}, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.action();
    EXPECT_EQ(f.view.Layers, step.layers);
    // A render of its own, as any later change of the view makes.
    const QImage image = f.Render();
    EXPECT_EQ(Holds(image, number, Qt::white, 8), step.numberAboveDrawing);
    EXPECT_EQ(test::Near(image.pixelColor(disc), plainDisc, 8), step.markAboveDrawing)
        << image.pixelColor(disc).name().toStdString();
    image.save(QString::fromStdString(::testing::TempDir() + "layers_" + std::to_string(&step - steps) + ".png"));
  }
}

// A frame that carries move numbers shows them in front, as repaintCount does.
TEST(HostOperations, AFrameWithMoveNumbersBringsThemToTheFront) {
  test::ViewFixture recorder;
  recorder.view.LoadFromString("B[CC];W[EE];");
  recorder.view.SetWriteCount(true);
  std::string frame;
  std::int64_t index = -1;
  recorder.view.WriteFrameImageToStream(1, frame, index);
  test::ViewFixture player;
  player.view.BringToFront(Layer::GraphLayer);
  player.view.ReadFrameImageFromStream(std::string_view(frame).substr(4), false);
  EXPECT_EQ(player.view.Layers.back(), Layer::NumericLayer);
}

}  // namespace
}  // namespace qz
