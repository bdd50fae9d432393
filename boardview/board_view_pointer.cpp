// The board view: following the pointer and what a press or release of a button does.
#include <algorithm>
#include <cmath>
#include <exception>

#include "boardview/board_view.h"
#include "boardview/board_view_commands.h"
#include "platform/text.h"
#include "boardview/pointer_rules.h"

namespace qz::vg_board {
namespace {

// Turns pointer moves and button presses into the indicator's place, free-hand strokes, the
// drawing menu and commands to the host. TrackPointer leaves its findings in CurX, CurY,
// rememberPos and MousePos, and the press and release code reads them, so a move has to come
// before a press. A left release tracks the pointer once more and then finishes a tool or acts as
// a click. Columns and rows count from 1, with 0 for a place off the board, and CanClick holds
// back presses and releases but not moves.
constexpr double kStrokeStep = 10;  // pixels between two sampled points of a free-hand stroke

}  // namespace

// One cell more than there are lines: 600 pixels and 19 lines give 30.
double TvgWQBoard::GridCell() const {
  return std::min(width_, height_) / static_cast<double>(FBoardSize + 1);
}

// Without coordinates the lines fill the whole side, so the same board has cells of about 31.6.
double TvgWQBoard::PointerCell() const {
  return FShowCor ? GridCell() : std::min(width_, height_) / static_cast<double>(FBoardSize);
}

std::optional<BoardPoint> TvgWQBoard::NearestPoint(float X, float Y) const {
  const int column = pointer::NearestLine(X, GridCell(), FBoardSize);
  const int row = pointer::NearestLine(Y, GridCell(), FBoardSize);
  if (column == 0 || row == 0) return std::nullopt;
  return BoardPoint{column, row};
}

void TvgWQBoard::MouseMove(float X, float Y) {
  if (!selfIndicator || JustReadStream) return;
  try {
    TrackPointer(X, Y);
  } catch (const std::exception&) {
    if (ShowMessage) ShowMessage("Error in MouseMove");
  }
}

// Uses selfIndicator without a test; MouseMove has checked it.
void TvgWQBoard::TrackPointer(float X, float Y) {
  selfIndicator->SetVisible(NowShowMoveIndicator);
  const double c = PointerCell();
  const auto line = [&](float v) {
    return FShowCor ? pointer::NearestLine(v, c, FBoardSize) : pointer::CeilingLine(v, c, FBoardSize);
  };
  const int i = line(X);
  const int j = line(Y);
  // Off the board only the indicator is hidden; CurX, CurY and MousePos keep their last values.
  if (i == 0 || j == 0) {
    selfIndicator->SetVisible(false);
    return;
  }
  // Compared before CurX and CurY are overwritten, so that it tells whether the pointer reached
  // another point.
  PositionChanged = i != CurX || j != CurY;
  CurX = i;
  CurY = j;
  std::string buffer;
  if (FSpecialForZelqaTeacher && PositionChanged) {
    buffer = board_command::kActiveIndicator;
    Send(buffer);
  }
  const std::string xy = board_command::PointLetters(i, j);
  const bool stone = selfBoard->At(i - 1, j - 1) != kEmptyPoint;
  if (ConfirmingMoves()) {
    FCanDrawLineIndicator = !stone && NowShowMoveIndicator;
    if (FCanDrawLineIndicator) {
      Send(board_command::Confirm(xy));
    } else if (NowShowMoveIndicator) {
      Send(std::string(board_command::kConfirmInvalid));
    } else {
      Send(buffer);  // the host hears the move again, or an empty text
    }
    Redraw();
  }
  // Comes after the first SetVisible above, because it may overrule it.
  ApplyIndicatorVisibility(xy, stone);
  // The box is two thirds of a cell, centred on the point. For c = 30 and i = 4 it is 20 wide and
  // starts at 110 with coordinates, centre 120, or at 95 without, centre 105.
  const double side = c / 1.5;
  const QPointF corner = FShowCor ? QPointF(i * c - c / 3, j * c - c / 3)
                                  : QPointF((i - 1) * c + c / 6, (j - 1) * c + c / 6);
  selfIndicator->SetBounds(QRectF(corner, QSizeF(side, side)));

  if (DrawingType != TDrawingType::tdNothing && MouseIsDown) {
    // Both values are divided by the width, so a drawing keeps its shape when scaled; in a view
    // taller than wide y can pass 1.
    MouseRealPos = {X / width_, Y / width_};
    if (DrawingType == TDrawingType::tdFree) SampleStroke(X, Y);
    Redraw();
    // Leaves before MousePos is set, so during a drag it still names the point from before.
    return;
  }
  rememberPos = {X, Y};
  const int column = pointer::CellLine(X, c, FBoardSize, FShowCor);
  const int row = pointer::CellLine(Y, c, FBoardSize, FShowCor);
  const bool inCell = column != 0 && row != 0;
  MousePos = inCell ? BoardIndexToLetter(column) + std::to_string(row) : std::string();
}

// In a teaching mode with a current node, a node with answer points shows the indicator even over
// a stone, and otherwise a stone hides it. In other cases a stone hides it, and so does a mark
// unless CanClickOnGraphic is set.
void TvgWQBoard::ApplyIndicatorVisibility(std::string_view xy, bool stone) {
  const TStepNode* node = pu ? pu->GetCurrentStep() : nullptr;
  const bool teaching = BoardForWork || BoardForZuoYe || BoardForYanjiu || BoardForCustomWork;
  if (teaching && node) {
    if (!node->chosenPointStr.empty()) {
      selfIndicator->SetVisible(true);
    } else if (stone) {
      selfIndicator->SetVisible(false);
    }
    return;
  }
  if (stone) selfIndicator->SetVisible(false);
  if (!CanClickOnGraphic && node && node->CheckInGraph(xy)) selfIndicator->SetVisible(false);
}

// Drops points closer than kStrokeStep to the last one kept: a move of (7, 7) is about 9.9 pixels
// and is dropped, (6, 8) is exactly 10 and is kept. rememberPos follows either way.
void TvgWQBoard::SampleStroke(float X, float Y) {
  rememberPos = {X, Y};
  if (!FSegment.empty()) {
    const double lastX = std::round(FSegment.back().x * width_);
    const double lastY = std::round(FSegment.back().y * width_);
    if (std::hypot(std::round(X) - lastX, std::round(Y) - lastY) < kStrokeStep) return;
  }
  FSegment.push_back({X / width_, Y / width_});
}

// Ignores its own coordinates and starts from rememberPos. The width test also keeps the divisions
// from dividing by zero.
void TvgWQBoard::MouseDown(PointerButton button, float, float) {
  if (!CanClick || button != PointerButton::Left || !(width_ > 0)) return;
  MouseIsDown = true;
  MouseDownPos = {rememberPos.x / width_, rememberPos.y / width_};
  MouseRealPos = MouseDownPos;
}

void TvgWQBoard::MouseUp(PointerButton button, float X, float Y) {
  if (!CanClick) return;
  // In choice mode a release off the board ends here.
  if (ischoose && !ChoiceRelease(X, Y)) return;
  if (button != PointerButton::Left) {
    RightRelease(X, Y);
    return;
  }
  // Cleared before the moves below, so that they take the path without a drag and refresh
  // rememberPos and MousePos.
  MouseIsDown = false;
  MouseMove(X - 1, Y - 1);
  MouseMove(X, Y);
  if (NowIsDrawing || addGraphAlpha || addgraphShape) {
    FinishTool();
    return;
  }
  // A click counts only while the indicator is visible, so the visibility rules also decide where
  // a click is taken.
  if (selfIndicator && selfIndicator->Visible()) IndicatorClick();
  if (FBoardType == TAliasBoardType::taBTCalc) {
    if (const auto point = NearestPoint(X, Y)) CountingClick(point->column, point->row);
  }
}

bool TvgWQBoard::ChoiceRelease(float X, float Y) {
  const auto point = NearestPoint(X, Y);
  if (!point) return false;
  CurX = point->column;
  CurY = point->row;
  const std::string xy = board_command::PointLetters(CurX, CurY);
  for (const std::string& entry : allchoose) {
    const auto quote = entry.find('`');
    // An entry without a backquote is all key, and its rest is sent empty.
    const std::string_view key = TrimView(std::string_view(entry).substr(0, quote));
    if (key != xy) continue;
    const std::string_view rest =
        quote == std::string::npos ? std::string_view() : std::string_view(entry).substr(quote + 1);
    Send(board_command::Choose(xy, rest));
    break;
  }
  // True even when no entry matched, so MouseUp goes on with the normal release.
  return true;
}

// The first that applies wins: the drawing menu, a mark or emotion, a setup stone, then a plain
// right click. The two point checks go by MousePos from the last move, not by X and Y.
void TvgWQBoard::RightRelease(float X, float Y) {
  if (OpenDrawingMenu(QPointF(X, Y))) return;
  if (const std::string xy = CheckIfHasGraph(); !xy.empty()) {
    Send(board_command::DeleteGraph(xy, GetDrawingCount()));
  } else if (const std::string stone = CheckIfInXing(); !stone.empty()) {
    Send(board_command::DeleteSetupStone(stone));
  } else {
    Send(board_command::RightClick(X, Y));
  }
}

void TvgWQBoard::DblClick() { Send(std::string(board_command::kDoubleClick)); }

}  // namespace qz::vg_board
