// The drawing layers: choice letters, chosen-point labels, drawings, numbers, teaching overlays
// and frame blocks, probed where each should or should not paint.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include "boardview/drawing/board_layers.h"
#include "boardview/drawing/drawing_shapes.h"
#include "boardview/item/board_item.h"
#include "boardview/tests/render_fixture.h"
#include "boardview/tests/view_fixture.h"

namespace qz {
namespace {

using test::Holds;
using test::kPureBlue;
using test::kWood;
using test::Near;
using test::Plain;
using test::RenderFixture;

const QColor kGreen(0, 128, 0);

TEST(Layers, BranchLettersNameTheNextMoveAThenTheVariations) {
  RenderFixture f(9);
  f.view.LoadFromString("B[CC]<V W[EE];/V><V W[FF];/V>;W[DD];");
  f.view.GotoStep(-1);
  QImage image = f.Render();
  EXPECT_EQ(f.view.CurrentWritedStr, "DDEEFF");
  for (int p : {4, 5, 6}) EXPECT_TRUE(Holds(image, f.CellBox(p, p), kPureBlue, 60)) << p;
  // Without a next move the variations start at "A"; a red disc with IsShowBranch.
  RenderFixture g(9);
  g.view.LoadFromString("B[CC]<V W[EE];/V>;");
  g.view.GotoStep(-1);
  g.view.SetIsShowBranch(true);
  image = g.Render();
  EXPECT_EQ(g.view.CurrentWritedStr, "EE");
  EXPECT_TRUE(Holds(image, g.CellBox(5, 5), QColor(227, 80, 50), 40));
  // Homework boards show no letters.
  g.view.BoardForWork = true;
  EXPECT_FALSE(Holds(g.Render(), g.CellBox(5, 5), kPureBlue, 60));
}

TEST(Layers, ChosenPointsAreLabelsAndABrokenTextStopsTheMarks) {
  RenderFixture f(9);
  f.view.LoadFromString("B[CC];");
  f.record.CurrentStepNode()->SetGraph("4FF");
  f.view.CurrentChosePoint = "BBDD";
  QImage image = f.Render();
  ASSERT_EQ(f.view.AllChosenPoint.size(), 2u);
  EXPECT_TRUE(test::NearlyEqual(f.view.AllChosenPoint[1].Box, f.CellBox(4, 4)));
  EXPECT_TRUE(f.view.AllChosenPoint[0].Visible);
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(6, 6, 3, 3)), kPureBlue, 80));  // the square
  f.view.CurrentChosePoint = "BBD";
  image = f.Render();
  EXPECT_EQ(f.view.AllChosenPoint.size(), 1u);
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(6, 6, 3, 3)), kWood, 10));
}

TEST(Layers, DrawingsOfTheShownNode) {
  RenderFixture f(9);
  f.view.LoadFromString("B[AA];");
  // Fractions of the 400 pixel width: a circle around (5, 5), a rectangle around (2, 8) and a
  // free-hand stroke; the rectangle pair is selected.
  const auto at = [&](int c, int r) {
    const QPointF p = f.view.Geometry().Centre(c, r);
    return TRealPoint{static_cast<float>(p.x() / 400), static_cast<float>(p.y() / 400)};
  };
  const auto shift = [](TRealPoint p, float d) { return TRealPoint{p.x + d, p.y + d}; };
  TStepNode& node = *f.record.CurrentStepNode();
  node.DrawingData = {{TDrawingType::tdCircle, {shift(at(5, 5), -0.05f), shift(at(5, 5), 0.05f)}},
                      {TDrawingType::tdRectangle, {shift(at(2, 8), -0.03f), shift(at(2, 8), 0.03f), at(9, 9)}}};
  node.SelectDrawing({1, 0});
  const QImage image = f.Render();
  // Green fill at half opacity over the wood; grey likewise.
  const QColor circle = image.pixelColor(f.Centre(5, 5, 12, 12));  // off the star point
  EXPECT_TRUE(Near(circle, QColor(100, 144, 50), 25)) << circle.name().toStdString();
  const QColor box = image.pixelColor(f.Centre(2, 8, 4, 4));
  EXPECT_TRUE(Near(box, QColor(164, 144, 114), 25)) << box.name().toStdString();
  // The selected rectangle is outlined red; the lone third point draws nothing.
  EXPECT_TRUE(Holds(image, f.CellBox(2, 8), QColor(230, 40, 30), 60));
  EXPECT_FALSE(Holds(image, f.CellBox(5, 5), QColor(230, 40, 30), 60));
}

TEST(Layers, TheSmoothedPathCurvesThroughItsPoints) {
  const std::vector<QPointF> points = {{0, 0}, {10, 0}, {20, 10}, {30, 0}, {40, 10}, {50, 0}};
  const QPainterPath path = drawing::SmoothedPath(points);
  EXPECT_EQ(path.elementAt(0), QPointF(0, 0));
  EXPECT_EQ(path.elementAt(1), QPointF(10, 0));
  // One cubic to p3 (control points, end), then a separate last segment p4-p5.
  EXPECT_EQ(path.elementAt(2).type, QPainterPath::CurveToElement);
  EXPECT_EQ(path.elementAt(4), QPointF(30, 0));
  EXPECT_EQ(path.elementAt(5).type, QPainterPath::MoveToElement);
  EXPECT_EQ(path.elementAt(5), QPointF(40, 10));
  EXPECT_EQ(path.elementAt(6), QPointF(50, 0));
  EXPECT_TRUE(drawing::SmoothedPath(std::vector<QPointF>{{1, 1}}).isEmpty());
}

TEST(Layers, OnlyTheLastNumberWithWriteCountTypeTwo) {
  RenderFixture f(9);
  f.view.LoadFromString("B[CC];W[DD];B[EE];");
  f.view.SetWriteCountType(2);
  const QImage image = f.Render();
  const auto inner = [&](int p) { return f.CellBox(p, p).adjusted(8, 8, -8, -8); };
  EXPECT_FALSE(Holds(image, inner(3), Qt::white));
  EXPECT_FALSE(Holds(image, inner(4), Qt::black));
  EXPECT_TRUE(Holds(image, inner(5), Qt::white));
  // No numbered last move: nothing.
  RenderFixture g(9);
  g.view.SetWriteCountType(2);
  EXPECT_FALSE(Holds(g.Render(), g.CellBox(1, 1), Qt::white));
}

TEST(Layers, AnswerPicturesFollowTheLight) {
  RenderFixture f(9);
  const QColor red(250, 0, 0);
  f.view.Pictures.LightBuffers[static_cast<std::size_t>(LightPicture::BlackWithRed)] = Plain(red);
  f.view.Pictures.LightBuffers[static_cast<std::size_t>(LightPicture::StepmoveOffYellow)] = Plain(Qt::yellow);
  TSqureBoard answers = MakeSqureBoard(9);
  TSqureBoard lights = MakeSqureBoard(9);
  answers[0][0] = 1;  // light 2: the plain black stone
  lights[0][0] = 2;
  answers[1][1] = 1;  // light 1: black with red
  lights[1][1] = 1;
  answers[2][2] = 111;
  answers[3][3] = 99;  // no picture, no background copy
  f.view.Overlays.AnswerBoard = answers;
  f.view.Overlays.LightsBoard = lights;
  const QImage image = f.Render();
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(1, 1, 3, 3)), Qt::black, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(2, 2, 3, 3)), red, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(3, 3, 3, 3)), Qt::yellow, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(4, 4, 3, 3)), kWood, 10));
}

TEST(Layers, TargetPositionWarnings) {
  RenderFixture f(9);
  const QColor warn1(255, 0, 255), warn2(0, 255, 255), warn3(255, 255, 0);
  f.view.Pictures.WarnBuffer = {Plain(warn1), Plain(warn2), Plain(warn3)};
  f.view.LoadFromString("B[AA];W[BB];");
  TSqureBoard target = MakeSqureBoard(9);
  target[0][0] = 0;  // black shown, target empty: warning 1
  target[1][1] = 1;  // white shown, target black: warning 3 over the black stone
  target[2][2] = 2;  // empty shown, target white: warning 2
  f.view.Overlays.SmartBoard = target;
  const QImage image = f.Render();
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(1, 1, 3, 3)), warn1, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(2, 2, 3, 3)), warn3, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(3, 3, 3, 3)), warn2, 10));
}

TEST(Layers, AnalysisOverlays) {
  RenderFixture f(9);
  f.view.LoadFromString("B[AA];W[BB];");
  f.view.AllAISteps = {{4, 4, 1.0f}, {0, 0, 1.0f}, {9, 2, 1.0f}};  // (5, 5); a stone; off the board
  f.view.ReceiveHelp("cc");                                          // hint at (3, 3)
  f.view.SelfAN = SingleSqure(9, SingleLine(9, 0));
  f.view.SelfAN[0][0] = -50;  // black stone owned by white: a white square
  f.view.SelfAN[1][1] = 10;   // too weak to show
  f.view.SelfAN[5][5] = 90;   // empty point: a black square
  const QImage image = f.Render();
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(5, 5, 3, 3)), kGreen, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(3, 3, 3, 3)), kGreen, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(1, 1)), Qt::white, 60));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(2, 2)), Qt::white, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(6, 6, 3, 3)), Qt::black, 60));
}

// The PNG bytes of a picture, as a host hands them over.
std::string PngBytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes.toStdString();
}

TEST(Layers, EmotionAnimationPicturesFillTheirCells) {
  RenderFixture f(9);
  const QColor magenta(255, 0, 255), cyan(0, 255, 255), orange(255, 128, 0);
  QImage halves(100, 40, QImage::Format_ARGB32);  // left half magenta, right half cyan
  halves.fill(magenta);
  QPainter(&halves).fillRect(50, 0, 50, 40, cyan);
  f.view.Pictures.EmotionPictureList = {{3, PngBytes(halves)}, {5, "no picture"}, {7, PngBytes(Plain(orange))}};
  f.view.LoadFromString("B[AA];W[BB];");
  TStepNode& move = *f.record.GetCurrentStep();
  ASSERT_TRUE(move.SetEMOValue(2, 3, 3));  // keys are indexed column first: the point (3, 4)
  ASSERT_TRUE(move.SetEMOValue(3, 5, 9));  // a key the list lacks
  ASSERT_TRUE(move.SetEMOValue(5, 7, 5));  // bytes that are no picture
  ASSERT_TRUE(move.SetEMOValue(7, 4, -3));
  f.view.Overlays.EmoAniBoard = TSqureInt(9, TSingleIntLine(9, 0));
  f.view.Overlays.EmoAniBoard[7][1] = 7;  // the view's own board: the point (8, 2)

  const QImage image = f.Render();
  image.save(QString::fromStdString(testing::TempDir() + "emotion_animation.png"));
  const QRectF cell = f.CellBox(3, 4);
  const auto at = [&](double fx, double fy) {
    return image.pixelColor(static_cast<int>(cell.left() + fx * cell.width()), static_cast<int>(cell.top() + fy * cell.height()));
  };
  EXPECT_TRUE(Near(at(0.1, 0.1), magenta, 10));
  EXPECT_TRUE(Near(at(0.4, 0.9), magenta, 10));
  EXPECT_TRUE(Near(at(0.6, 0.1), cyan, 10));
  EXPECT_TRUE(Near(at(0.9, 0.9), cyan, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(8, 2, 3, 3)), orange, 10));
  for (const auto& [c, r] : {std::pair{4, 6}, {6, 8}, {8, 5}})
    EXPECT_TRUE(Near(image.pixelColor(f.Centre(c, r, 3, 3)), kWood, 10)) << c << "," << r;

  // The initial position shows the initial node's marks, not the move's.
  f.view.GotoStep(-2);
  f.view.GotoStep(-2);
  ASSERT_TRUE(f.record.isOnInit);
  ASSERT_TRUE(f.record.InitStep().SetEMOValue(0, 8, 7));
  const QImage initial = f.Render();
  EXPECT_TRUE(Near(initial.pixelColor(f.Centre(1, 9, 3, 3)), orange, 10));
  EXPECT_TRUE(Near(initial.pixelColor(f.Centre(3, 4, 3, 3)), kWood, 10));
}

// The area marking is rendered once into the back buffer and the counts come back.
TEST(Layers, DrawOutAreaRendersTheAreaMarksOnce) {
  RenderFixture f(9);
  f.view.SetDoubleBuffer(true);
  f.view.LoadFromString("B[CA];W[EA];B[CB];W[EB];B[CC];W[EC];B[CD];W[ED];B[CE];W[EE];B[CF];W[EF];B[CG];W[EG];"
                        "B[CH];W[EH];B[CJ];W[EJ];");
  int black = 0;
  int white = 0;
  f.view.DrawOutArea(black, white);
  EXPECT_GT(black, 0);
  EXPECT_GT(white, 0);
  EXPECT_FALSE(f.view.OutArea);
  EXPECT_TRUE(f.view.tmpSqure.empty());
  const QImage& back = f.renderer.BoardBackGround();
  EXPECT_TRUE(Near(back.pixelColor(f.Centre(1, 5)), Qt::black, 60));  // black's area
  EXPECT_TRUE(Near(back.pixelColor(f.Centre(8, 5)), Qt::white, 60));  // white's area
  f.renderer.RenderBoard();
  EXPECT_TRUE(Near(f.renderer.BoardBackGround().pixelColor(f.Centre(8, 5, 3, 3)), kWood, 10));
}

TEST(Layers, AFrameReadBackIsDrawn) {
  test::ViewFixture source;
  source.view.LoadFromString("B[CC];W[QQ];");
  source.record.CurrentStepNode()->SetGraph("0QQ");
  source.record.CurrentStepNode()->DrawingData = {{TDrawingType::tdRectangle, {{0.5f, 0.5f}, {0.6f, 0.6f}}}};
  std::string stream;
  std::int64_t index = 0;
  source.view.WriteFrameImageToStream(0, stream, index);

  RenderFixture f(19, 400);
  f.view.pu = nullptr;  // replay without a record
  f.view.ReadFrameImageFromStream(std::string_view(stream).substr(4), false);
  const QImage image = f.Render();
  EXPECT_FALSE(f.view.FFramePending);
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(3, 3, 5, 5)), Qt::black, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(16, 16)), Qt::black, 60));  // the circle on white
  EXPECT_TRUE(Near(image.pixelColor(QPoint(225, 225)), QColor(164, 144, 114), 25));  // the grey fill
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

// The scene item paints its view and the picture children over it, and follows a new size.
TEST(BoardItemAdaptor, PaintsTheViewAndItsPictureChildren) {
  test::EnsureApplication();
  BoardItem item({400, 400});
  vg_board::TvgWQBoard& view = item.View();
  TAliasQipu record;
  record.BoardSize = 9;
  view.DefineResMode = true;
  view.SetBoardBackgroud(Plain(kWood, 100));
  view.SetBlackQiziBackground(Plain(Qt::black));
  view.SetBoardSize(9);
  view.pu = &record;
  view.LoadFromString("B[CC];");
  view.luoziImg = PictureChild{view.Geometry().CellBox(6, 6), true, false, Plain(Qt::red)};
  const auto paint = [&item] {
    QImage image(item.boundingRect().size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter, nullptr, nullptr);
    return image;
  };
  QImage image = paint();
  const BoardGeometry geometry = view.Geometry();
  EXPECT_TRUE(Near(image.pixelColor(geometry.Centre(3, 3).toPoint() + QPoint(5, 5)), Qt::black, 10));
  EXPECT_TRUE(Near(image.pixelColor(geometry.Centre(6, 6).toPoint() + QPoint(5, 5)), Qt::red, 10));
  EXPECT_TRUE(Near(item.Renderer().Snapshot().pixelColor(geometry.Centre(6, 6).toPoint() + QPoint(5, 5)), Qt::red, 10));
  item.SetSize({200, 200});
  EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 200, 200));
  image = paint();
  EXPECT_TRUE(Near(image.pixelColor(view.Geometry().Centre(3, 3).toPoint() + QPoint(3, 3)), Qt::black, 10));
  EXPECT_FLOAT_EQ(view.stepSize, 20);
}

}  // namespace
}  // namespace qz
