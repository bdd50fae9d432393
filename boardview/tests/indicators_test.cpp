// The host's buttons: where the view puts the point indicator and the last-move markers, what
// the indicator's own presses do (setup stones), and taps.
#include <gtest/gtest.h>

#include <QPainter>
#include <filesystem>
#include <functional>

#include "boardview/tests/view_fixture.h"

namespace qz {
namespace {

using test::Commands;
using test::FakeButton;
using test::NearlyEqual;
using test::ViewFixture;
using vg_board::PointerButton;

// With coordinates shown, point n is centred at n * kCell, so D4 lies at (80, 80) and the 19th
// line at 380, one cell in from the edge.
constexpr double kCell = 20;  // 400 pixels, 19 lines, coordinates shown

// Takes the top left corner, not the centre. A box centred on a point is therefore written as the
// centre minus half the side: with side kCell / 1.5 = 13.33 the offset is kCell / 3 = 6.67.
QRectF Square(double x, double y, double side) { return {x, y, side, side}; }

KeyModifiers Keys(bool shift, bool ctrl, bool alt = false) {
  KeyModifiers keys;
  keys.shift = shift;
  keys.ctrl = ctrl;
  keys.alt = alt;
  return keys;
}

// The two setters anchor the same size of box differently. SetIndicator puts the corner half a
// cell before the point, 4 * 20 - 10 = 70, while SetIndicator_EX centres the box on the point, 80
// - 6.67 = 73.33.
TEST(IndicatorSetters, PlacementAndBinding) {
  ViewFixture f;
  FakeButton indicator;
  f.view.SetIndicator(&indicator, 4, 4);
  EXPECT_TRUE(NearlyEqual(indicator.bounds, Square(70, 70, kCell / 1.5)));
  EXPECT_TRUE(indicator.HasClickHandler());
  EXPECT_TRUE(indicator.handlers.mouseDown && indicator.handlers.mouseUp);
  EXPECT_EQ(f.view.indicatorCount, 1);

  // The box follows CurX and CurY instead of the arguments: 3 * 20 - 10 = 50 and 5 * 20 - 10 = 90.
  f.view.CurX = 3;  // a current point wins over the one given
  f.view.CurY = 5;
  f.view.JustReadStream = true;
  f.view.SetIndicator(&indicator, 4, 4);
  EXPECT_TRUE(NearlyEqual(indicator.bounds, Square(50, 90, kCell / 1.5)));
  EXPECT_FALSE(indicator.visible) << "hidden during frame replay";
  EXPECT_EQ(indicator.bindings, 1) << "a button with a click handler keeps it";

  // CurX, CurY and JustReadStream are still set from the step above, so this also shows that
  // SetIndicator_EX uses the point it is given, (4, 4), and ignores the replay flag.
  FakeButton ex;
  f.view.SetIndicator_EX(&ex, 4, 4);
  EXPECT_TRUE(NearlyEqual(ex.bounds, Square(80 - kCell / 3, 80 - kCell / 3, kCell / 1.5)));
  EXPECT_TRUE(ex.visible) << "never hidden";
  EXPECT_TRUE(ex.HasClickHandler());
  EXPECT_FALSE(ex.handlers.mouseUp) << "only the click is bound";
  EXPECT_EQ(f.view.selfIndicator, &ex);
}

TEST(IndicatorSetters, PositionByPoint) {
  ViewFixture f;
  FakeButton indicator;
  f.view.SetIndicator(&indicator, 1, 1);
  f.view.ReceiveStep("B[DD]", false);

  f.view.SetIndicatorPosition(5, 6);
  EXPECT_TRUE(indicator.visible);
  EXPECT_EQ(f.view.IndicatorX(), 5);
  EXPECT_EQ(f.view.IndicatorY(), 6);
  EXPECT_TRUE(NearlyEqual(indicator.bounds, Square(100 - kCell / 3, 120 - kCell / 3, kCell / 1.5)));

  // The point is recorded even though the button is hidden, so IndicatorX and the visible state
  // have to be checked separately.
  f.view.SetIndicatorPosition(4, 4);
  EXPECT_FALSE(indicator.visible) << "over the stone";
  EXPECT_EQ(f.view.IndicatorX(), 4);

  const QRectF before = indicator.bounds;
  f.view.SetIndicatorPosition(20, 1);
  EXPECT_EQ(f.view.IndicatorX(), 4) << "beyond the board: nothing";
  EXPECT_EQ(indicator.bounds, before);

  // The stone at D4 left the button hidden. It is shown by hand here so that the hiding done by
  // (0, 0) can be observed; that call also resets the stored point to -1, unlike (20, 1), which
  // changes nothing.
  indicator.visible = true;
  f.view.SetIndicatorPosition(0, 0);
  EXPECT_EQ(f.view.IndicatorX(), -1);
  EXPECT_EQ(f.view.IndicatorY(), -1);
  EXPECT_FALSE(indicator.visible);
}

// Both setters leave their marker hidden. The large box is centred across but sits slightly high:
// its top is 8/21 of a cell (7.62) above the point, while half its side is 6.67.
TEST(MoveMarkers, SettersPlaceAndHide) {
  ViewFixture f;
  FakeButton small;
  FakeButton large;
  f.view.SetActiveIndicator(&small, 4, 16);
  f.view.SetActiveIndicator1(&large, 4, 16);
  EXPECT_TRUE(NearlyEqual(small.bounds, Square(70, 310, kCell / 3)));
  EXPECT_TRUE(NearlyEqual(large.bounds, Square(80 - kCell / 3, 320 - kCell * 8 / 21, 2 * kCell / 3)));
  EXPECT_FALSE(small.visible);
  EXPECT_FALSE(large.visible);

  f.view.isPlaying = true;  // the last move played wins
  f.view.LastStepX = 10;
  f.view.LastStepY = 10;
  f.view.SetShowCor(false);
  f.view.SetActiveIndicator1(&large, 4, 16);
  // Without coordinates the 19 lines share the full width, so a cell is 400 / 19 = 21.05 pixels.
  // This setter then anchors point 10 at 9 * c = 189.47.
  const double c = 400.0 / 19;
  EXPECT_TRUE(NearlyEqual(large.bounds, Square(9 * c - c / 3, 9 * c - c * 8 / 21, 2 * c / 3)));
}

// The large marker belongs to a bare stone. Once a number, an emotion stone, a voice lesson or a
// mark on that very point is in play, the small corner marker replaces it.
TEST(MoveMarkers, PlacedOnEveryPaintByWhatIsShown) {
  struct Case {
    const char* name;
    // Runs after the move at D16 is played and before the markers are placed, so CurrentStepNode()
    // in these functions is that move's node.
    std::function<void(ViewFixture&)> setUp;
    bool small;  // which marker shows
    QRectF box;
  };
  const double c = 400.0 / 19;
  const QRectF largeOnD16 = Square(80 - kCell / 3, 320 - 8 * kCell / 21, 2 * kCell / 3);
  const QRectF smallOnD16 = Square(70, 310, kCell / 3);
  const Case cases[] = {
      {"the current move", [](ViewFixture&) {}, false, largeOnD16},
      {"move numbers", [](ViewFixture& f) { f.view.SetWriteCount(true); }, true, smallOnD16},
      {"number type", [](ViewFixture& f) { f.view.SetWriteCountType(2); }, true, smallOnD16},
      {"emotion stones", [](ViewFixture& f) { f.view.SetEMOType(1); }, true, smallOnD16},
      {"voice lesson", [](ViewFixture& f) { f.view.BoardForYuyin = true; }, true, smallOnD16},
      {"a mark on the move", [](ViewFixture& f) { f.record.CurrentStepNode()->SetGraph("0DQ"); }, true, smallOnD16},
      {"a mark elsewhere", [](ViewFixture& f) { f.record.CurrentStepNode()->SetGraph("0DD"); }, false, largeOnD16},
      {"play mode: the last move played",
       [](ViewFixture& f) {
         // The record still stands on D16, but in play mode the marker goes to the last step, 10 *
         // 20 = 200 on both axes.
         f.view.isPlaying = true;
         f.view.LastStepX = 10;
         f.view.LastStepY = 10;
       },
       false, Square(200 - kCell / 3, 200 - 8 * kCell / 21, 2 * kCell / 3)},
      {"a frame's last move",
       [](ViewFixture& f) {
         // With a frame shown, the marker comes from FActiveX and FActiveY, here 3 * 20 = 60, and
         // not from the record's current move.
         f.view.FShownFrame.emplace();
         f.view.FActiveX = 3;
         f.view.FActiveY = 3;
       },
       false, Square(60 - kCell / 3, 60 - 8 * kCell / 21, 2 * kCell / 3)},
      {"without coordinates", [](ViewFixture& f) { f.view.SetShowCor(false); }, false,
       Square(3.5 * c - c / 3, 15.5 * c - 8 * c / 21, 2 * c / 3)},
      {"without coordinates, small", [](ViewFixture& f) {
         // Without coordinates the paint-time centre of point n is (n - 0.5) * c, so D16 is at
         // (3.5 * c, 15.5 * c). The small marker starts half a cell before that, at (3 * c, 15 *
         // c).
         f.view.SetShowCor(false);
         f.view.SetWriteCount(true);
       }, true, Square(3 * c, 15 * c, c / 3)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ViewFixture f;
    FakeButton small;
    FakeButton large;
    // Both markers start at (1, 1), away from every expected box, so a match below can come only
    // from PlaceMoveMarkers.
    f.view.SetActiveIndicator(&small, 1, 1);
    f.view.SetActiveIndicator1(&large, 1, 1);
    // Move text gives the column, then the row, and the letters skip I: D is 4 and Q is 16, hence
    // the centre (80, 320).
    f.view.ReceiveStep("B[DQ]", false);
    k.setUp(f);
    f.view.PlaceMoveMarkers();
    FakeButton& shown = k.small ? small : large;
    FakeButton& hidden = k.small ? large : small;
    EXPECT_TRUE(shown.visible);
    // The shown marker is raised exactly once per placement.
    EXPECT_EQ(shown.raised, 1);
    EXPECT_FALSE(hidden.visible);
    EXPECT_TRUE(NearlyEqual(shown.bounds, k.box)) << shown.bounds.x() << "," << shown.bounds.y();
  }
}

TEST(MoveMarkers, HiddenWithoutAMoveToMark) {
  ViewFixture f;
  FakeButton small;
  FakeButton large;
  f.view.selfActiveIndicator = &small;
  f.view.selfActiveIndicator1 = &large;
  f.view.PlaceMoveMarkers();  // the initial position
  EXPECT_FALSE(small.visible || large.visible);

  f.view.ReceiveStep("B[DQ]", false);
  // The move has been played, but with no record attached there is nothing to read it from. Both
  // markers are switched on by hand first, here and below, so that a call that did nothing would
  // be noticed.
  f.view.pu = nullptr;
  small.visible = large.visible = true;
  f.view.PlaceMoveMarkers();
  EXPECT_FALSE(small.visible || large.visible) << "no record";

  f.view.pu = &f.record;
  // The record is back and still holds D16, yet the shown frame takes precedence: without a last
  // move of its own it hides both markers instead of falling back to the record.
  f.view.FShownFrame.emplace();  // a frame without a last move
  small.visible = large.visible = true;
  f.view.PlaceMoveMarkers();
  EXPECT_FALSE(small.visible || large.visible);

  f.view.JustReadStream = true;  // frame replay places its own markers
  small.visible = large.visible = true;
  f.view.PlaceMoveMarkers();
  EXPECT_TRUE(small.visible && large.visible);
}

TEST(IndicatorPicture, LoadedFromAFileAndStretchedOverTheButton) {
  ViewFixture f;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qz_indicator_picture";
  // Accepts a folder that already exists, so the test can be run repeatedly.
  std::filesystem::create_directories(folder);
  QImage red(2, 2, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString((folder / "indicator.png").string())));
  f.view.SetIndacatorBkg(folder / "missing.png");
  EXPECT_TRUE(f.view.FIndicatorBmp.isNull());
  f.view.SetIndacatorBkg(folder / "indicator.png");
  ASSERT_FALSE(f.view.FIndicatorBmp.isNull());
  f.view.SetIndacatorBkg(folder / "missing.png");
  EXPECT_FALSE(f.view.FIndicatorBmp.isNull()) << "a missing file keeps the picture";

  QImage button(20, 20, QImage::Format_ARGB32);
  button.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image's pixels are read or filled again.
    QPainter painter(&button);
    f.view.OnIndicatorPaint(painter, QRectF(0, 0, 20, 20));
  }
  // The picture is only 2 by 2 pixels, so the far corner would stay transparent if it were drawn
  // at its own size.
  EXPECT_EQ(button.pixelColor(19, 19), QColor(Qt::red)) << "stretched over the whole button";
  f.view.pu = nullptr;
  button.fill(Qt::transparent);
  {
    QPainter painter(&button);
    f.view.OnIndicatorPaint(painter, QRectF(0, 0, 20, 20));
  }
  EXPECT_EQ(button.pixelColor(10, 10).alpha(), 0) << "nothing without a record";
  std::filesystem::remove_all(folder);
}

// A view with the point indicator bound and the pointer over E5.
struct SetupFixture : ViewFixture {
  // Plays the first `moves` entries of `line`, so the count must be from 0 to 2. The pointer at
  // (100, 100) is over 100 / 20 = 5, that is E5, and the final Sent() empties the log so that
  // tests see only what their own click sends.
  explicit SetupFixture(int moves) {
    view.SetIndicator(&indicator, 1, 1);
    const char* line[] = {"B[DD]", "W[QQ]"};
    for (int i = 0; i < moves; ++i) view.ReceiveStep(line[i], false);
    view.MouseMove(100, 100);
    Sent();
  }
  FakeButton indicator;
};

// Setup stones are accepted while the first move is current. Shift gives black and ctrl white;
// both together take the colour of that move, black for B[DD]. Holding alt turns the press back
// into an ordinary click.
TEST(SetupStones, ShiftAndCtrlOnTheIndicator) {
  struct Case {
    const char* name;
    KeyModifiers keys;
    int moves;
    bool editor;
    Commands sent;
    std::uint8_t stone;  // on E5 afterwards
  };
  const KeyModifiers shift = Keys(true, false);
  const KeyModifiers ctrl = Keys(false, true);
  const KeyModifiers both = Keys(true, true);
  const Case cases[] = {
      {"shift: black", shift, 1, false, {"shapeStepin"}, kBlackStone},
      {"ctrl: white", ctrl, 1, false, {"shapeStepin"}, kWhiteStone},
      {"both: the move's colour, silently", both, 1, false, {}, kBlackStone},
      {"editor: placed silently", shift, 1, true, {}, kBlackStone},
      {"second move: refused", shift, 2, false, {"invalidxing"}, kEmptyPoint},
      {"second move, both keys", both, 2, false, {"invalidxing"}, kEmptyPoint},
      {"no move: nothing to set up on", ctrl, 0, false, {}, kEmptyPoint},
      {"with alt: an ordinary click", Keys(true, false, true), 1, false, {"STEP EE"}, kEmptyPoint},
      {"plain click", {}, 1, false, {"STEP EE"}, kEmptyPoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupFixture f(c.moves);
    f.view.EditorBuild = c.editor;
    f.indicator.Click(PointerButton::Left, c.keys);
    EXPECT_EQ(f.Sent(), c.sent);
    // At() counts from 0, so E5 is (4, 4). An ordinary click leaves it empty because STEP only
    // proposes the move to the host.
    EXPECT_EQ(f.view.RulesBoard().At(4, 4), c.stone);
    const bool setup = c.keys.shift || c.keys.ctrl;
    // The flag records that the keys were held, not that a stone was placed: it is also set for
    // the refused second move and for the empty record.
    EXPECT_EQ(f.view.NowShiftClicked, setup && !c.keys.alt);
  }
  SetupFixture occupied(1);
  occupied.view.MouseMove(80, 80);  // D4 holds the move
  occupied.indicator.Click(PointerButton::Left, shift);
  EXPECT_EQ(occupied.Sent(), Commands{}) << "an occupied point takes no setup stone";
  EXPECT_EQ(occupied.record.CurrentStepNode()->ShapeStr, "");
}

TEST(SetupStones, PressesMarkTheClickOnlyInTheirModes) {
  SetupFixture f(1);
  // Calls the press handler alone, without a click. With UseShiftAndCtrl off, the held ctrl key
  // does not mark the press.
  f.indicator.handlers.mouseDown(PointerButton::Left, Keys(false, true));
  EXPECT_FALSE(f.view.NowShiftClicked);
  f.view.UseShiftAndCtrl = true;
  f.indicator.handlers.mouseDown(PointerButton::Left, Keys(false, true));
  EXPECT_TRUE(f.view.NowShiftClicked);
  // A right press with the same key clears the mark left by the left press.
  f.indicator.handlers.mouseDown(PointerButton::Right, Keys(false, true));
  EXPECT_FALSE(f.view.NowShiftClicked);
}

TEST(Gestures, TapMovesTheIndicatorAndRebindsIt) {
  ViewFixture f;
  FakeButton indicator;
  f.view.SetIndicator(&indicator, 1, 1);
  f.view.indicatorCount = 3;
  // The tap snaps to the nearest point: 101 / 20 = 5.05 and 99 / 20 = 4.95 both give 5.
  EXPECT_TRUE(f.view.DoGesture(101, 99));
  EXPECT_EQ(f.view.IndicatorX(), 5);
  EXPECT_EQ(f.view.IndicatorY(), 5);
  EXPECT_TRUE(NearlyEqual(indicator.bounds, Square(100 - kCell / 3, 100 - kCell / 3, kCell / 1.5)));
  // Unlike a repeated SetIndicator, a tap binds the handlers again although they are already
  // there, and resets indicatorCount to 1. The click below still sends a single command.
  EXPECT_EQ(indicator.bindings, 2);
  EXPECT_EQ(f.view.indicatorCount, 1);
  indicator.Click(PointerButton::Left);
  EXPECT_EQ(f.Sent(), Commands{"STEP EE"});

  EXPECT_FALSE(f.view.DoGesture(5, 5)) << "in the margin";
  EXPECT_EQ(f.view.IndicatorX(), 5);

  f.view.SetShowCor(false);  // taps keep the grid cell whatever the coordinates
  EXPECT_TRUE(f.view.DoGesture(60, 60));
  EXPECT_EQ(f.view.IndicatorX(), 3);

  f.view.SetBoardType(TAliasBoardType::taBTCalc);
  const QRectF before = indicator.bounds;
  // The tap is still reported as handled and the stored point moves to 200 / 20 = 10; only the
  // button stays where it was.
  EXPECT_TRUE(f.view.DoGesture(200, 200));
  EXPECT_EQ(f.view.IndicatorX(), 10);
  EXPECT_EQ(indicator.bounds, before) << "counting takes clicks, not taps";
  EXPECT_EQ(f.Sent(), Commands{});
}

}  // namespace
}  // namespace qz
