// The preview board's pointer handling, tools, host buttons and capture effect. The chooser
// never puts the board on screen, so nothing reaches these unless a host drives them; they act
// as the board view's do, without its teaching modes.
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "boardview/board_point.h"
#include "boardview/board_view_commands.h"
#include "boardview/pointer_rules.h"
#include "editor/chooser/preview/board_pictures.h"
#include "editor/chooser/preview/preview_board.h"
#include "editor/chooser/preview/preview_renderer.h"
#include "platform/text.h"
#include "record/tree/board_common.h"

namespace qz::vg_boards_fordead {
namespace {

// MouseUp turns the active tool into one of these method numbers and MouseClick acts on it. Mark
// and drawing tools add their enumerator less one, so a shape with value 1 gives 5 and one with
// value 3 gives 7.
constexpr std::uint8_t kFirstMark = 5;      // methods 5..10: mark kinds "0".."5"
constexpr std::uint8_t kFirstDrawing = 11;  // methods 11..13: line, circle, rectangle
constexpr double kStrokeStep = 10;          // pixels between the points of a free-hand stroke
constexpr int kAskingWay = 0;               // the rules board asks the repetition question

// Every value but 1 yields 1, so passing 0 when there is no current step makes the first move
// colour 1.
std::uint8_t Opponent(std::uint8_t colour) { return colour == 1 ? 2 : 1; }

}  // namespace

// ---- points under the pointer ----

std::optional<std::pair<int, int>> TvgWQBoard::PointAt(float X, float Y) const {
  // Lines count from 1 here, and 0 from CellLine means that no line was hit; rules board lookups
  // need one less.
  const int c = pointer::CellLine(X, stepSize, FBoardSize, FShowCor);
  const int r = pointer::CellLine(Y, stepSize, FBoardSize, FShowCor);
  if (c == 0 || r == 0) return std::nullopt;
  return std::make_pair(c, r);
}

// The box is two thirds of a cell wide and centred on the point: with a cell of 30 and a centre at
// (100, 100) it starts at (90, 90) and measures 20 by 20.
QRectF TvgWQBoard::IndicatorBox(int i, int j) const {
  const QPointF centre = Geometry().Centre(i, j);
  const double s = stepSize;
  return {centre.x() - s / 3, centre.y() - s / 3, s / 1.5, s / 1.5};
}

// MouseDown and MouseUp ignore their own coordinates and rely on what was stored here, so a move
// must come before a press. Off the board, CurX and CurY keep the last point while MousePos
// becomes empty. Without an indicator nothing is tracked.
void TvgWQBoard::MouseMove(float X, float Y) {
  if (!selfIndicator) return;
  try {
    const std::optional<std::pair<int, int>> point = PointAt(X, Y);
    if (point) {
      const auto [c, r] = *point;
      const bool stone = selfBoard->At(c - 1, r - 1) != 0;
      // MouseUp plays a move only while the indicator is visible, so hiding it over a stone also
      // keeps a click there from playing.
      selfIndicator->SetVisible(NowShowMoveIndicator && !stone);
      selfIndicator->SetBounds(IndicatorBox(c, r));
      CurX = c;
      CurY = r;
    }
    // The drag branch returns before MousePos is set, so the named point stays the one from before
    // the drag.
    if (MouseIsDown && NowIsDrawing && DrawingType != TDrawingType::tdNothing) {
      // Both coordinates are divided by the width, y included, so that one factor scales a drawing
      // back: at width 400, x 100 is stored as 0.25.
      MouseRealPos = {X / width_, Y / width_};
      if (DrawingType == TDrawingType::tdFree) {
        const TRealPoint last = FSegment.empty() ? MouseDownPos : FSegment.back();
        // The fractions are turned back into pixels before comparing. A move of 9 across and 12
        // down is 15 pixels and adds a point; one of 3 and 4 only shifts the loose end in
        // MouseRealPos.
        if (std::hypot((X / width_ - last.x) * width_, (Y / width_ - last.y) * width_) >= kStrokeStep)
          FSegment.push_back(MouseRealPos);
      }
      Redraw();
      return;
    }
    MouseRealPos = {X / width_, Y / width_};
    MousePos = point ? BoardIndexToLetter(point->first) + std::to_string(point->second) : std::string();
  } catch (const std::exception&) {
    Tell("Error in MouseMove");
  }
}

// CanClick is off from DeleteGraphOnCor until ClickTimerTick. The press starts at the position of
// the last MouseMove, and the old stroke is dropped so that its points don't join the new one.
void TvgWQBoard::MouseDown(PointerButton /*button*/, float /*X*/, float /*Y*/) {
  if (!CanClick) return;
  MouseIsDown = true;
  MouseDownPos = MouseRealPos;
  FSegment.clear();
}

void TvgWQBoard::MouseUp(PointerButton button, float /*X*/, float /*Y*/) {
  if (!CanClick) return;
  if (button == PointerButton::Right) {
    // The mark is not removed here; only the request with its point is sent out.
    if (const std::string xy = CheckIfHasGraph(); !xy.empty()) Send("deletegraph " + xy);
    return;
  }
  if (button != PointerButton::Left) return;
  MouseIsDown = false;
  // Method 0 means that no tool claimed the release, which then counts as a move. Drawing comes
  // before letters, and letters before shapes, when several are switched on.
  std::uint8_t method = 0;
  if (NowIsDrawing && DrawingType != TDrawingType::tdNothing)
    method = static_cast<std::uint8_t>(kFirstDrawing + static_cast<int>(DrawingType) - 1);
  else if (addGraphAlpha)
    method = 4;
  else if (addgraphShape && CurrentShape != TShapeClick::tSNothing && CurrentShape != TShapeClick::tsEmo)
    method = static_cast<std::uint8_t>(kFirstMark + static_cast<int>(CurrentShape) - 1);
  if (method != 0) {
    if (MouseClick(method)) Send(std::string(board_command::kChanged));
    FSegment.clear();
    return;
  }
  if (selfIndicator && selfIndicator->Visible()) IndicatorClick();
  // On this board type a click also sends a text for the dead stones: an occupied point is marked
  // dead, an empty one restored.
  if (FBoardType == TAliasBoardType::taBTCalc && CurX >= 1 && CurY >= 1) {
    const std::string xy = board_command::PointLetters(CurX, CurY);
    Send(selfBoard->At(CurX - 1, CurY - 1) != 0 ? board_command::MarkDead(xy) : board_command::RestoreDead(xy));
  }
}

// This sets CurX and CurY, which IndicatorClick reads, but leaves MousePos alone, so MouseClick
// would still use the point of the last move.
bool TvgWQBoard::DoGesture(float X, float Y) {
  try {
    // The cell of the gesture is measured as with coordinates, whatever ShowCor says.
    const double cell = BoardGeometry::CellSize(width_, height_, FBoardSize, true);
    const int c = pointer::NearestLine(X, cell, FBoardSize);
    const int r = pointer::NearestLine(Y, cell, FBoardSize);
    if (c == 0 || r == 0) return false;
    CurX = c;
    CurY = r;
    // Handing the indicator back to SetIndicator binds its callbacks again and moves its box to
    // the new point.
    if (selfIndicator) SetIndicator(selfIndicator, c, r);
    return true;
  } catch (const std::exception&) {
    Tell("Error in DoGesture");
    return false;
  }
}

// ---- clicks and tools ----

void TvgWQBoard::IndicatorClick() {
  if (!pu || CurX < 1 || CurY < 1 || CurX > FBoardSize || CurY > FBoardSize) return;
  // A move that already exists as a continuation is followed, so no second branch is requested for
  // it.
  if (MoveToContinuation(BoardIndexToLetter(CurX) + std::to_string(CurY))) {
    Send(std::string(board_command::kPositionChanged));
    return;
  }
  if (NowShiftClicked) {
    // A setup-stone press stands in for the move; past the first move it is refused.
    if (pu->GetTotalSteps() > 1) Send(std::string(board_command::kSetupStoneRefused));
    return;
  }
  const TStepNode* current = pu->GetCurrentStep();
  // A chosen stone type overrides the alternation; otherwise the colour is the opposite of the
  // current step's.
  const auto colour = addStonetype != 0 ? static_cast<std::uint8_t>(addStonetype)
                                        : Opponent(current ? current->GetColor() : 0);
  // The check takes zero-based lines and the text one-based ones. A move that fails it sends
  // nothing.
  if (selfBoard->inStepCheck(CurX - 1, CurY - 1, colour, kAskingWay))
    Send(board_command::Step(board_command::PointLetters(CurX, CurY)));
}

// The point comes from MousePos, and the result tells whether anything was done. Method 0 is a
// move, 1 to 3 set up stones and the rest go to the mark tool. MouseUp passes only 4 and above.
bool TvgWQBoard::MouseClick(std::uint8_t method) {
  const std::optional<BoardPoint> point = PointNamed(MousePos, FBoardSize);
  if (!pu || !point) return false;
  TStepNode* current = pu->GetCurrentStep();
  if (method <= 3 && MoveToContinuation(MousePos)) {
    Send(std::string(board_command::kPositionChanged));
    return true;
  }
  const int x = point->column;
  const int y = point->row;
  const std::string xy = board_command::PointLetters(x, y);
  if (method == 0) {
    const std::uint8_t colour = current ? Opponent(current->GetColor()) : 1;
    ReceiveStep(board_command::MoveText(colour, xy));
    return true;
  }
  if (method <= 3) {
    if (selfBoard->At(x - 1, y - 1) != 0) return false;
    // Method 3 repeats the colour of the current step, or uses 1 when there is none.
    const std::uint8_t colour = method == 1 ? 1 : method == 2 ? 2 : (current ? current->GetColor() : 1);
    return AddShapeStone(x - 1, y - 1, colour);
  }
  // Letter labels start again at a after z.
  return ApplyMarkTool(method, xy, true).value_or(false);
}

// Clicks are blocked before the text is checked, so even an empty point starts the block.
void TvgWQBoard::DeleteGraphOnCor(std::string_view inCor) {
  CanClick = false;
  selfTimer->Restart();  // a running block starts again from its full length
  const std::string_view point = TrimView(inCor);
  if (point.empty() || !pu) return;
  DeleteMarkOn(point);
}

// With no current step the marks of the initial step are searched. An empty result means no mark,
// or no point under the pointer.
std::string TvgWQBoard::CheckIfHasGraph() const {
  const std::optional<BoardPoint> point = PointNamed(MousePos, FBoardSize);
  if (!pu || !point) return {};
  const std::string xy = board_command::PointLetters(point->column, point->row);
  const TStepNode* current = pu->GetCurrentStep();
  return (current ? *current : pu->InitStep()).CheckInGraph(xy) ? xy : std::string();
}

// The timer is switched off at its first tick, so each block ends once and stays ended until the
// next deletion.
void TvgWQBoard::ClickTimerTick() {
  CanClick = true;
  selfTimer->SetEnabled(false);
}

// ---- host buttons and painting ----

void TvgWQBoard::SetIndicator(IndicatorButton* theIndi, int i, int j) {
  try {
    // Null is accepted and detaches the indicator, after which MouseMove does nothing.
    selfIndicator = theIndi;
    if (!theIndi) return;
    // The callbacks hold this board's address, so the button must not fire them after the board is
    // gone.
    theIndi->Bind({[this] { IndicatorClick(); },
                   [this](PointerButton b, KeyModifiers k) { IndicatorMouseDown(b, k); },
                   [this](PointerButton b, KeyModifiers k, QPointF at) { IndicatorMouseUp(b, k, at); }});
    theIndi->SetBounds(IndicatorBox(i, j));
  } catch (const std::exception&) {
    Tell("Error in SetIndicator");
  }
}

// The small box sits in the cell's top left corner. The large one is raised by a twenty-first of a
// cell: with a cell of 42 it is 28 wide and starts 14 left of and 16 above the centre.
QRectF TvgWQBoard::MarkerBox(bool small, int i, int j) const {
  const double s = stepSize;
  if (small) return {Geometry().CellBox(i, j).topLeft(), QSizeF(s / 3, s / 3)};
  const QPointF centre = Geometry().Centre(i, j);
  return {centre.x() - s / 3, centre.y() - 8 * s / 21, 2 * s / 3, 2 * s / 3};
}

void TvgWQBoard::AdoptMarker(bool small, IndicatorButton* theIndi, int i, int j) {
  try {
    (small ? selfActiveIndicator : selfActiveIndicator1) = theIndi;
    if (theIndi) theIndi->SetBounds(MarkerBox(small, i, j));
  } catch (const std::exception&) {
    Tell("Error in SetActiveIndicator");
  }
}

void TvgWQBoard::SetCurrentActive() {
  try {
    const TStepNode* current = pu ? pu->GetCurrentStep() : nullptr;
    const bool onBoard = current && current->XValue() >= 1 && current->YValue() >= 1 &&
                         current->XValue() <= FBoardSize && current->YValue() <= FBoardSize;
    // The small marker is used while numbers are written. A step off the board, or a missing
    // marker of the wanted size, leaves this null and hides both.
    IndicatorButton* used = !onBoard ? nullptr : FWriteCount ? selfActiveIndicator : selfActiveIndicator1;
    IndicatorButton* other = used == selfActiveIndicator ? selfActiveIndicator1 : selfActiveIndicator;
    if (!used) {
      for (IndicatorButton* marker : {selfActiveIndicator, selfActiveIndicator1})
        if (marker) marker->SetVisible(false);
      return;
    }
    used->SetBounds(MarkerBox(FWriteCount, current->XValue(), current->YValue()));
    used->SetVisible(true);
    used->BringToFront();
    if (other) other->SetVisible(false);
  } catch (const std::exception&) {
    Tell("Error in SetCurrentActive");
  }
}

void TvgWQBoard::Paint(QPainter& painter, const QRectF& target) {
  // The marker is updated on each paint, so it follows the current step without a separate call.
  SetCurrentActive();
  try {
    const QImage& back = BoardBackGround();
    if (!back.isNull()) painter.drawImage(target, back);
  } catch (const std::exception&) {
    Tell("Error in Paint");
  }
}

// The centre is the line number times the cell: with a cell of 20, point (4, 3) gives (80, 60),
// and a cell-sized box starts at (70, 50). Otherwise the child keeps its own size.
void TvgWQBoard::SetStone(PictureChild& child, int x, int y, bool sizeToCell) const {
  try {
    const double cell = BoardGeometry::CellSize(width_, height_, FBoardSize, true);
    const QPointF centre(x * cell, y * cell);
    const QSizeF size = sizeToCell ? QSizeF(cell, cell) : child.Box.size();
    child.Box = QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
  } catch (const std::exception&) {
    Tell("Error in SetStone");
  }
}

// ---- capture effect ----

void TvgWQBoard::ShowDeadqizi(std::string_view instr) {
  // The pictures are created once and reused; captures beyond their number get no effect.
  if (DonghuaImg.empty()) DonghuaImg.resize(kCapturePictures);
  std::size_t used = 0;
  std::string items(instr);
  while (!items.empty() && used < kCapturePictures) {
    const std::string item = CutToken(items, ';');
    const std::optional<BoardPoint> point = PointNamed(item, FBoardSize);
    if (!point) continue;
    PictureChild& picture = DonghuaImg[used++];
    picture.Box = Geometry().CellBox(point->column, point->row);
    picture.Visible = true;
    // The last run's final frame would otherwise show until the first tick.
    picture.Picture = QImage();
  }
  for (std::size_t k = used; k < DonghuaImg.size(); ++k) DonghuaImg[k].Visible = false;
  CurTurn = 0;
  if (used > 0) QiziTimer->SetEnabled(true);
}

void TvgWQBoard::CaptureEffectTick() {
  ++CurTurn;
  // Ticks 1 to kCaptureFrames each show one frame; the tick after them hides the pictures and
  // stops the timer.
  if (CurTurn > kCaptureFrames) {
    for (PictureChild& picture : DonghuaImg) picture.Visible = false;
    QiziTimer->SetEnabled(false);
    return;
  }
  const std::filesystem::path frame = FPrjPath / "stoneeffect" / ("chizi-" + std::to_string(CurTurn) + ".png");
  QImage picture;
  // A missing frame leaves the pictures empty for that tick.
  if (std::filesystem::exists(frame)) picture.load(QString::fromStdString(frame.string()));
  for (PictureChild& child : DonghuaImg)
    if (child.Visible) child.Picture = picture;
}

}  // namespace qz::vg_boards_fordead
