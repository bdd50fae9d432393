// The preview board driven as a host would drive it (the chooser never does): play-back
// positions, the area display, frame records, the pointer and its tools, the host's buttons,
// painting, the capture effect and the stone package.
#include <QPainter>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "boardview/manual_timer.h"
#include "boardview/tests/view_fixture.h"
#include "editor/chooser/preview/tests/preview_fixture.h"
#include "record/package/package_format.h"

namespace qz::testing {
namespace {

using test::FakeButton;
using vg_boards_fordead::TvgWQBoard;

// The timers the board makes, to fire by hand.
struct Timers {
  std::vector<ManualBoardTimer*> made;
  BoardTimerFactory Factory() {
    return [this](int ms, std::function<void()> tick) {
      auto timer = std::make_unique<ManualBoardTimer>(ms, std::move(tick));
      made.push_back(timer.get());
      return timer;
    };
  }
  ManualBoardTimer& Of(int ms) {
    for (ManualBoardTimer* timer : made)
      if (timer->Interval() == ms) return *timer;
    throw std::logic_error("no timer of " + std::to_string(ms) + " ms");
  }
};

// The pixel centre of a point, for the pointer.
QPointF Pixel(const TvgWQBoard& board, int c, int r) { return board.Geometry().Centre(c, r); }

TEST(PreviewBoardHost, PlayBackPositionsUseTheMemoAndTellAMoveThatCannotBePlayed) {
  PreviewFixture f(9);
  f.board.DrawOutThings("B[CC];W[DD];");
  EXPECT_EQ(f.board.RulesBoard().At(2, 2), 1);
  EXPECT_EQ(f.board.RulesBoard().At(3, 3), 2);
  ASSERT_EQ(f.board.AllImages.size(), 1u);
  EXPECT_EQ(f.board.AllImages[0].puStr, "B[CC];W[DD];");
  EXPECT_TRUE(Near(f.At(3, 3), Qt::black));
  // Another position, then the first again: laid from the memo.
  f.board.DrawOutThings("B[EE];");
  EXPECT_EQ(f.board.RulesBoard().At(2, 2), 0);
  f.board.DrawOutThings("B[CC];W[DD];");
  EXPECT_EQ(f.board.RulesBoard().At(3, 3), 2);
  EXPECT_EQ(f.board.OldPuStr, "B[CC];W[DD];");
  EXPECT_TRUE(f.messages.empty());
}

TEST(PreviewBoardHost, TheAreaDisplayStaysInTheBackBufferUntilTheNextRender) {
  PreviewFixture f(9);
  f.Show("B[CA];W[DA];B[CB];W[DB];B[CC];W[DC];B[CD];W[DD];B[CE];W[DE];B[CF];W[DF];B[CG];W[DG];B[CH];W[DH];B[CJ];W[DJ];");
  int black = 0;
  int white = 0;
  f.board.DrawOutArea(black, white);
  // The empty points of each side: columns A and B, E to I.
  EXPECT_EQ(black, 18);
  EXPECT_EQ(white, 45);
  EXPECT_FALSE(f.board.OutArea);
  EXPECT_TRUE(f.board.tmpSqure.empty());
  // Black's area gets black half-cell squares, white's white ones (at opacity 0.8).
  EXPECT_TRUE(Near(f.At(1, 5, 5, 5), Qt::black, 60));
  EXPECT_TRUE(Near(f.At(8, 5, 5, 5), Qt::white, 60));
  f.board.refreshBoard();
  EXPECT_FALSE(Near(f.At(1, 5, 5, 5), Qt::black, 60));
}

TEST(PreviewBoardHost, AFrameRecordReadsBackOnAnotherBoard) {
  PreviewFixture f(9);
  f.Show("B[CC];W[DD];B[EE];");
  f.record.GetCurrentStep()->GraphStr = "1CDaEF";
  f.record.GetCurrentStep()->DrawingData = {TDrawPoint{TDrawingType::tdLine, {{0.1f, 0.1f}, {0.5f, 0.5f}}}};
  std::string stream = "head";
  std::int64_t index = 0;
  f.board.WriteFrameImageToStream(0x01020304, stream, index);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(stream.substr(4, 4), std::string("\x04\x03\x02\x01", 4));
  // The packed board covers 19 lines: no size marker in its last byte.
  TSelfDefinedData packed{};
  f.board.writeBoardToImage(packed);
  EXPECT_EQ(packed[94], 0);

  PreviewFixture shown(9);
  const std::string frame = stream.substr(8);
  EXPECT_EQ(shown.board.ReadFrameImageFromStream(frame), frame.size());
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) EXPECT_EQ(shown.board.RulesBoard().At(i, j), f.board.RulesBoard().At(i, j));
  ASSERT_TRUE(shown.board.FShownFrame);
  EXPECT_EQ(shown.board.FShownFrame->marks, "1CDaEF");
  EXPECT_EQ(shown.board.FShownFrame->drawings, f.record.GetCurrentStep()->DrawingData);
  EXPECT_TRUE(shown.board.WriteCount());
  // The numbers read back show as they were shown: the third move as 2.
  EXPECT_EQ(shown.board.NumericBoard().NumberAt(5, 5) - shown.board.CountStart, 2);
  EXPECT_TRUE(Near(shown.At(5, 5, 12, 12), Qt::black));

  // A 19-line board keeps its size and takes the part of the frame that lies on it.
  PreviewFixture large(19);
  large.board.ReadFrameImageFromStream(frame);
  EXPECT_EQ(large.board.BoardSize(), 19);
  EXPECT_EQ(large.board.RulesBoard().At(3, 3), 2);

  // A damaged frame changes nothing.
  PreviewFixture damaged(9);
  EXPECT_THROW(damaged.board.ReadFrameImageFromStream(frame.substr(0, frame.size() - 3)), frames::FrameError);
  EXPECT_EQ(damaged.board.RulesBoard().At(2, 2), 0);
  EXPECT_FALSE(damaged.board.FShownFrame);

  PreviewFixture huge(21);
  EXPECT_THROW(huge.board.writeBoardToImage(packed), frames::FrameError);
}

// The timers exist before the board that makes them.
struct WithTimers {
  Timers timers;
};

struct HostFixture : WithTimers, PreviewFixture {
  HostFixture() : PreviewFixture(9, 400, Services()) {
    board.SetIndicator(&indicator, 5, 5);
    board.SetActiveIndicator(&small, 1, 1);
    board.SetActiveIndicator1(&large, 1, 1);
  }
  vg_boards_fordead::PreviewServices Services() {
    vg_boards_fordead::PreviewServices services;
    services.makeTimer = timers.Factory();
    return services;
  }
  void Point(int c, int r) {
    const QPointF p = Pixel(board, c, r);
    board.MouseMove(static_cast<float>(p.x()), static_cast<float>(p.y()));
  }
  void Release(PointerButton button = PointerButton::Left) {
    board.MouseDown(button, 0, 0);
    board.MouseUp(button, 0, 0);
  }
  FakeButton indicator;
  FakeButton small;
  FakeButton large;
};

TEST(PreviewBoardHost, ThePointerFollowsPointsAndProposesMoves) {
  HostFixture f;
  f.Show("B[CC];W[DD];");
  const double s = f.board.stepSize;
  f.Point(5, 6);
  EXPECT_EQ(f.board.CurX, 5);
  EXPECT_EQ(f.board.CurY, 6);
  EXPECT_EQ(f.board.MousePos, "E6");
  EXPECT_TRUE(f.indicator.visible);
  const QPointF centre = Pixel(f.board, 5, 6);
  EXPECT_EQ(f.indicator.bounds, QRectF(centre.x() - s / 3, centre.y() - s / 3, s / 1.5, s / 1.5));
  // Over a stone the indicator hides.
  f.Point(3, 3);
  EXPECT_FALSE(f.indicator.visible);

  // A click on an empty point proposes the move in the colour after the current move.
  f.Point(5, 6);
  f.Release();
  EXPECT_EQ(f.sent.back(), "STEP EF");
  f.sent.clear();
  // A point the rules board refuses (a stone) proposes nothing.
  f.Point(3, 3);
  f.indicator.visible = true;
  f.Release();
  EXPECT_TRUE(f.sent.empty());
  // A setup-stone press past the first move is refused.
  f.board.NowShiftClicked = true;
  f.Point(7, 7);
  f.Release();
  EXPECT_EQ(f.sent, std::vector<std::string>{"invalidxing"});
  f.board.NowShiftClicked = false;
  // The indicator's own click on the point of a variation head of the current move selects it.
  f.record.GotoStep(-2);
  f.board.GotoStep(0);
  f.board.ReceiveStep("W[EE];");
  f.record.GotoStep(-2);
  f.board.GotoStep(0);
  EXPECT_EQ(f.board.RulesBoard().At(4, 4), 0);
  f.sent.clear();
  f.board.CurX = 5;
  f.board.CurY = 5;
  f.indicator.Click(PointerButton::Left);
  ASSERT_FALSE(f.sent.empty());
  EXPECT_EQ(f.sent.back(), "1");
  EXPECT_EQ(f.board.RulesBoard().At(4, 4), 2);

  // Counting mode: a stone is marked dead, an empty point restored.
  f.board.SetBoardType(TAliasBoardType::taBTCalc);
  f.board.NowShowMoveIndicator = false;
  f.sent.clear();
  f.Point(3, 3);
  f.Release();
  f.Point(8, 8);
  f.Release();
  EXPECT_EQ(f.sent, (std::vector<std::string>{"STONE CC", "UNDOR HH"}));
  // A tap puts the indicator on the nearest point.
  EXPECT_TRUE(f.board.DoGesture(static_cast<float>(4 * 40 + 3), static_cast<float>(2 * 40 - 5)));
  EXPECT_EQ(f.board.CurX, 4);
  EXPECT_EQ(f.board.CurY, 2);
  EXPECT_FALSE(f.board.DoGesture(-100, 5));
}

// A new board size puts the host's point indicator over the point (9, 9) at the new cell and
// counts one click; a received move hides the indicator.
TEST(PreviewBoardHost, ANewSizePlacesTheIndicatorAndAReceivedMoveHidesIt) {
  const struct {
    bool coordinates;
    int n;
    QRectF box;  // 400 pixels: cell 400 / (n + 1) with coordinates, 400 / n without
  } cases[] = {
      {true, 13, QRectF(9 * 400.0 / 14 - 400.0 / 42, 9 * 400.0 / 14 - 400.0 / 42, 400.0 / 21, 400.0 / 21)},
      {false, 11, QRectF(8 * 400.0 / 11, 8 * 400.0 / 11, 400.0 / 16.5, 400.0 / 16.5)},
  };
  for (const auto& c : cases) {
    HostFixture f;
    f.board.SetShowCor(c.coordinates);
    f.board.indicatorCount = 0;
    f.board.SetBoardSize(c.n);
    EXPECT_TRUE(test::NearlyEqual(f.indicator.bounds, c.box)) << c.n;
    EXPECT_EQ(f.board.indicatorCount, 1) << c.n;
    // The same size again changes nothing.
    f.board.indicatorCount = 0;
    f.board.SetBoardSize(c.n);
    EXPECT_EQ(f.board.indicatorCount, 0) << c.n;

    f.record.BoardSize = c.n;
    f.indicator.SetVisible(true);
    f.board.ReceiveStep("  ");
    EXPECT_TRUE(f.indicator.visible) << "a blank text changes nothing";
    f.board.ReceiveStep("B[CC];");
    EXPECT_FALSE(f.indicator.visible) << c.n;
    EXPECT_EQ(f.board.RulesBoard().At(2, 2), 1) << c.n;
  }
}

TEST(PreviewBoardHost, ToolsMarkLabelAndDrawOnTheCurrentMove) {
  HostFixture f;
  f.Show("B[CC];W[DD];");
  f.board.addgraphShape = true;
  f.board.CurrentShape = TShapeClick::tSTrigle;
  f.Point(3, 3);
  f.Release();
  EXPECT_EQ(f.record.GetCurrentStep()->GraphStr, "1CC");
  EXPECT_EQ(f.sent.back(), "changed");
  f.board.addgraphShape = false;
  f.board.addGraphAlpha = true;
  for (int c : {5, 6}) {
    f.Point(c, 2);
    f.Release();
  }
  EXPECT_EQ(f.record.GetCurrentStep()->GraphStr, "1CCaEBbFB");
  f.record.GetCurrentStep()->GraphStr = "zGG";
  f.Point(7, 2);
  f.Release();
  EXPECT_EQ(f.record.GetCurrentStep()->GraphStr, "zGGaGB");
  f.board.addGraphAlpha = false;

  // A line dragged from E5 to G7, sampled as fractions of the width.
  f.board.NowIsDrawing = true;
  f.board.DrawingType = TDrawingType::tdLine;
  f.Point(5, 5);
  f.board.MouseDown(PointerButton::Left, 0, 0);
  f.Point(7, 7);
  f.board.MouseUp(PointerButton::Left, 0, 0);
  ASSERT_EQ(f.record.GetCurrentStep()->DrawingData.size(), 1u);
  const TDrawPoint& line = f.record.GetCurrentStep()->DrawingData[0];
  EXPECT_EQ(line.DrawMethod, TDrawingType::tdLine);
  ASSERT_EQ(line.Data.size(), 2u);
  EXPECT_NEAR(line.Data[0].x, 0.5, 1e-6);
  EXPECT_NEAR(line.Data[1].y, 0.7, 1e-6);
  f.board.NowIsDrawing = false;

  // The right button on a marked point asks the host to delete the mark; the host's answer
  // blocks clicks until the click timer fires.
  f.sent.clear();
  f.Point(3, 3);
  EXPECT_EQ(f.board.CheckIfHasGraph(), "");
  f.board.MouseUp(PointerButton::Right, 0, 0);
  EXPECT_TRUE(f.sent.empty());
  f.Point(7, 7);
  EXPECT_EQ(f.board.CheckIfHasGraph(), "GG");
  f.board.MouseUp(PointerButton::Right, 0, 0);
  EXPECT_EQ(f.sent, std::vector<std::string>{"deletegraph GG"});
  f.board.DeleteGraphOnCor("GG");
  EXPECT_EQ(f.record.GetCurrentStep()->GraphStr, "aGB");
  EXPECT_FALSE(f.board.CanClick);
  f.board.MouseUp(PointerButton::Right, 0, 0);
  EXPECT_EQ(f.sent.size(), 1u);
  EXPECT_TRUE(f.timers.Of(500).Fire());
  EXPECT_TRUE(f.board.CanClick);
  f.board.DeleteGraphOnCor("allgraph");
  EXPECT_EQ(f.record.GetCurrentStep()->GraphStr, "");
}

TEST(PreviewBoardHost, PaintPlacesTheLastMoveMarkerAndDrawsTheBackBuffer) {
  HostFixture f;
  f.Show("B[CC];W[DD];");
  const double s = f.board.stepSize;
  QImage screen(200, 200, QImage::Format_ARGB32);
  screen.fill(Qt::red);
  QPainter painter(&screen);
  f.board.Paint(painter, QRectF(0, 0, 200, 200));
  painter.end();
  // Numbers on: the small marker at the top-left corner of the last move's cell.
  EXPECT_TRUE(f.small.visible);
  EXPECT_FALSE(f.large.visible);
  EXPECT_EQ(f.small.bounds, QRectF(f.Cell(4, 4).topLeft(), QSizeF(s / 3, s / 3)));
  EXPECT_GT(f.small.raised, 0);
  // The back buffer is drawn at half size: the white stone of D4 around (80, 80), beside its number.
  EXPECT_TRUE(Near(screen.pixelColor(87, 87), Qt::white));
  f.board.SetWriteCount(false);
  QPainter again(&screen);
  f.board.Paint(again, QRectF(0, 0, 200, 200));
  again.end();
  EXPECT_FALSE(f.small.visible);
  EXPECT_TRUE(f.large.visible);
  const QPointF centre = Pixel(f.board, 4, 4);
  EXPECT_EQ(f.large.bounds, QRectF(centre.x() - s / 3, centre.y() - 8 * s / 21, 2 * s / 3, 2 * s / 3));
  // Without a current move both markers hide.
  f.record.isOnInit = true;
  f.board.SetCurrentActive();
  EXPECT_FALSE(f.small.visible);
  EXPECT_FALSE(f.large.visible);
}

TEST(PreviewBoardHost, TheCaptureEffectShowsNineFramesOnTheCapturedPoints) {
  QTemporaryDir folder;
  const std::filesystem::path root = folder.path().toStdString();
  std::filesystem::create_directories(root / "stoneeffect");
  QImage frame(8, 8, QImage::Format_ARGB32);
  frame.fill(Qt::green);
  frame.save(QString::fromStdString((root / "stoneeffect" / "chizi-1.png").string()));
  // The stone package is opened when present.
  std::filesystem::create_directories(root / "data");
  const std::vector<TSingleRecord> files{{"hei3.png", "stone"}};
  std::ofstream(root / "data" / "stone.dat", std::ios::binary) << EncodePackage(files, 1, "");

  Timers timers;
  vg_boards_fordead::PreviewServices services;
  services.programFolder = root;
  services.makeTimer = timers.Factory();
  PreviewFixture f(9, 400, services);
  ASSERT_TRUE(f.board.qiziFilePackage);
  std::string stone;
  EXPECT_TRUE(f.board.qiziFilePackage->LoadFileFromPackage("hei3.png", stone));
  EXPECT_EQ(stone, "stone");

  f.board.refreshBoard();
  f.board.ShowDeadqizi("C3;bad;D4;Z9;E;");
  ASSERT_EQ(f.board.DonghuaImg.size(), vg_boards_fordead::kCapturePictures);
  EXPECT_TRUE(f.board.DonghuaImg[0].Visible);
  EXPECT_EQ(f.board.DonghuaImg[0].Box, f.Cell(3, 3));
  EXPECT_EQ(f.board.DonghuaImg[1].Box, f.Cell(4, 4));
  EXPECT_FALSE(f.board.DonghuaImg[2].Visible);
  ManualBoardTimer& effect = timers.Of(40);
  EXPECT_TRUE(effect.Fire());
  EXPECT_EQ(f.board.DonghuaImg[0].Picture.pixelColor(1, 1), QColor(Qt::green));
  for (int tick = 2; tick <= vg_boards_fordead::kCaptureFrames; ++tick) EXPECT_TRUE(effect.Fire());
  // A missing frame file leaves the picture empty for its tick.
  EXPECT_TRUE(f.board.DonghuaImg[0].Picture.isNull());
  EXPECT_TRUE(f.board.DonghuaImg[0].Visible);
  EXPECT_TRUE(effect.Fire());
  EXPECT_FALSE(f.board.DonghuaImg[0].Visible);
  EXPECT_FALSE(effect.Enabled());

  // SetStone moves a picture onto a cell measured as with coordinates.
  PictureChild child;
  child.Box = QRectF(0, 0, 10, 10);
  f.board.SetStone(child, 2, 3, false);
  EXPECT_EQ(child.Box, QRectF(80 - 5, 120 - 5, 10, 10));
  f.board.SetStone(child, 2, 3, true);
  EXPECT_EQ(child.Box, QRectF(60, 100, 40, 40));
}

TEST(PreviewBoardHost, RendersStonesMarksAndADrawing) {
  PreviewFixture f(9, 450);
  f.Show("B[CC];W[DD];B[EE];W[CE];B[GC];");
  TStepNode& node = *f.record.GetCurrentStep();
  node.GraphStr = "1GC2DD0BCaBH4HH";
  node.DrawingData = {TDrawPoint{TDrawingType::tdCircle, {{0.55f, 0.55f}, {0.85f, 0.85f}}},
                      TDrawPoint{TDrawingType::tdFree, {{0.1f, 0.9f}, {0.2f, 0.8f}, {0.3f, 0.85f}, {0.4f, 0.75f}, {0.45f, 0.8f}, {0.5f, 0.7f}}}};
  f.board.refreshBoard();
  const QImage& image = f.Image();
  if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty())
    image.save(folder + "/preview_board_host.png");
  // A triangle on a black stone is white, a cross on a white stone black, a disc on an empty
  // point blue.
  EXPECT_TRUE(Near(f.At(7, 3, 0, 2), Qt::white, 60));
  EXPECT_TRUE(Near(f.At(2, 3), Qt::blue, 90));
  EXPECT_GT(CountNear(image, f.Cell(4, 4), Qt::black, 60), 10);
  // The circle's grey fill.
  EXPECT_GT(CountNear(image, QRectF(0.65 * 450, 0.65 * 450, 20, 20), QColor(0xCC, 0xCC, 0xCC), 60), 50);
}

}  // namespace
}  // namespace qz::testing
