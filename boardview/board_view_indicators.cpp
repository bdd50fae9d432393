// The board view and the host's buttons: the point indicator that follows the pointer and takes
// clicks, its own presses (setup stones, context menu), taps, and the two last-move markers.
#include <algorithm>
#include <exception>

#include "boardview/board_view.h"
#include "boardview/board_view_commands.h"

namespace qz::vg_board {
namespace {

// The setup-stone tool of a press with Shift, Ctrl or both (and nothing else): 1 black,
// 2 white, 3 the current node's colour; 0 for any other press.
std::uint8_t SetupMethod(PointerButton button, KeyModifiers keys) {
  if (button != PointerButton::Left || keys.alt) return 0;
  // Both keys are tested before either one alone, otherwise Shift with Ctrl would count as black.
  if (keys.shift && keys.ctrl) return 3;
  if (keys.shift) return 1;
  if (keys.ctrl) return 2;
  return 0;
}

}  // namespace

// The handlers hold a bare pointer to the view, so the host's button must not call them once the
// view is gone.
IndicatorHandlers TvgWQBoard::OwnIndicatorHandlers() {
  return {
      .click = [this] { IndicatorClick(); },
      .mouseDown = [this](PointerButton button, KeyModifiers keys) { IndicatorMouseDown(button, keys); },
      .mouseUp = [this](PointerButton button, KeyModifiers keys, QPointF at) { IndicatorMouseUp(button, keys, at); },
  };
}

// Centres a box of two thirds of a cell on the grid crossing: with a cell of 30, column 4 gives a
// left edge of 110 and a width of 20, centred on 120. It uses selfIndicator unchecked, so callers
// test it first.
void TvgWQBoard::PlaceIndicatorAt(int i, int j) {
  const double c = GridCell();
  selfIndicator->SetBounds(QRectF(i * c - c / 3, j * c - c / 3, c / 1.5, c / 1.5));
}

void TvgWQBoard::SetIndicator(IndicatorButton* theIndi, int i, int j) {
  selfIndicator = theIndi;
  if (!theIndi) return;
  // A click handler the host has already bound stays, and then the view's press and release
  // handlers are not bound either.
  if (!theIndi->HasClickHandler()) theIndi->Bind(OwnIndicatorHandlers());
  const double c = GridCell();
  // The view's current point wins over i and j, which count only while CurX or CurY is -1.
  const bool current = CurX != -1 && CurY != -1;
  const int x = current ? CurX : i;
  const int y = current ? CurY : j;
  theIndi->SetBounds(QRectF(c * x - c / 2, c * y - c / 2, c / 1.5, c / 1.5));
  indicatorCount = 1;
  if (JustReadStream) theIndi->SetVisible(false);
}

// Unlike SetIndicator, binds the click alone and places the button at i and j even when the view
// has a current point.
void TvgWQBoard::SetIndicator_EX(IndicatorButton* theIndi, int i, int j) {
  selfIndicator = theIndi;
  if (!theIndi) return;
  if (!theIndi->HasClickHandler()) {
    IndicatorHandlers handlers;
    handlers.click = [this] { IndicatorClick(); };
    theIndi->Bind(std::move(handlers));
  }
  PlaceIndicatorAt(i, j);
  indicatorCount = 1;
}

// Both coordinates 0 clear the current point, and a value beyond the board changes nothing.
// Otherwise the point is stored even without a button, so later clicks refer to it.
void TvgWQBoard::SetIndicatorPosition(std::uint8_t CX, std::uint8_t CY) {
  if (CX > FBoardSize || CY > FBoardSize) return;
  if (CX == 0 && CY == 0) {
    CurX = -1;
    CurY = -1;
    HideIndicator();
    return;
  }
  CurX = CX;
  CurY = CY;
  if (!selfIndicator) return;
  selfIndicator->SetVisible(true);
  // One coordinate 0 names no point: there is no stone to hide the indicator.
  if (OnBoard(CX, CY) && selfBoard->At(CX - 1, CY - 1) != kEmptyPoint) selfIndicator->SetVisible(false);
  PlaceIndicatorAt(CX, CY);
}

// During play the last step replaces i and j. The marker stays hidden here; PlaceMoveMarkers later
// sets its box and shows it.
void TvgWQBoard::SetActiveIndicator(IndicatorButton* theIndi, int i, int j) {
  selfActiveIndicator = theIndi;
  if (!theIndi) return;
  if (isPlaying) {
    i = LastStepX;
    j = LastStepY;
  }
  const double c = GridCell();
  theIndi->SetBounds(QRectF(i * c - c / 2, j * c - c / 2, c / 3, c / 3));
  theIndi->SetVisible(false);
}

void TvgWQBoard::SetActiveIndicator1(IndicatorButton* theIndi, int i, int j) {
  selfActiveIndicator1 = theIndi;
  if (!theIndi) return;
  if (isPlaying) {
    i = LastStepX;
    j = LastStepY;
  }
  const double c = PointerCell();
  const int x = FShowCor ? i : i - 1;
  const int y = FShowCor ? j : j - 1;
  theIndi->SetBounds(QRectF(c * x - c / 3, c * y - c * 8 / 21, 2 * c / 3, 2 * c / 3));
  theIndi->SetVisible(false);
}

// Showing one marker hides the other, even when the one to show is not set, so the two are not
// left visible together.
void TvgWQBoard::ShowMoveMarker(bool small, const QRectF& box) {
  IndicatorButton* shown = small ? selfActiveIndicator : selfActiveIndicator1;
  IndicatorButton* hidden = small ? selfActiveIndicator1 : selfActiveIndicator;
  if (shown) {
    shown->SetBounds(box);
    shown->SetVisible(true);
    shown->BringToFront();
  }
  if (hidden) hidden->SetVisible(false);
}

// Picks the marked point from the first source that applies: a shown frame, then the last step
// during play, then the current node. Right after a stream was read it returns and leaves the
// markers as they are.
void TvgWQBoard::PlaceMoveMarkers() {
  if (JustReadStream) return;
  const auto hideBoth = [this] {
    for (IndicatorButton* marker : {selfActiveIndicator, selfActiveIndicator1})
      if (marker) marker->SetVisible(false);
  };
  const bool frame = FShownFrame.has_value();
  const TStepNode* node = pu ? pu->GetCurrentStep() : nullptr;
  // A frame needs no record. Without one a record is required, and also a current node unless
  // BoardForYuyin is set, where the last step can still supply the point.
  if (!frame && (!pu || (!BoardForYuyin && !node))) {
    hideBoth();
    return;
  }
  int x = 0;
  int y = 0;
  if (frame) {
    x = FActiveX;
    y = FActiveY;
  } else if (isPlaying) {
    x = LastStepX;
    y = LastStepY;
  } else if (node) {
    x = node->XValue();
    y = node->YValue();
  }
  // A pass, a marker row or no move at all marks nothing.
  if (!OnBoard(x, y)) {
    hideBoth();
    return;
  }
  // node can be null here, with a frame or in BoardForYuyin, so it is tested before its drawings
  // are looked up.
  const bool small = FWriteCount || FWriteCountType != 0 || FEMOType != 0 || BoardForYuyin ||
                     (node && node->CheckInGraph(board_command::PointLetters(x, y)));
  const double c = PointerCell();
  const QPointF centre = FShowCor ? QPointF(x * c, y * c) : QPointF((x - 1) * c + c / 2, (y - 1) * c + c / 2);
  if (small) {
    // The small box starts half a cell up and left of the centre, so with a cell of 30 it covers
    // 15 to 5 pixels before it on both axes. The large one is 20 wide, centred across and about
    // 1.4 pixels high of centre.
    ShowMoveMarker(true, QRectF(centre - QPointF(c / 2, c / 2), QSizeF(c / 3, c / 3)));
  } else {
    ShowMoveMarker(false, QRectF(centre - QPointF(c / 3, 8 * c / 21), QSizeF(2 * c / 3, 2 * c / 3)));
  }
}

void TvgWQBoard::SetIndacatorBkg(const std::filesystem::path& APath) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(APath, error)) return;
  // Loaded into a local first, so an unreadable file keeps the picture in use.
  QImage picture;
  if (picture.load(QString::fromStdString(APath.string()))) FIndicatorBmp = std::move(picture);
}

void TvgWQBoard::OnIndicatorPaint(QPainter& Canvas, const QRectF& ARect) const {
  if (!pu || FIndicatorBmp.isNull()) return;
  Canvas.drawImage(ARect, FIndicatorBmp);
}

void TvgWQBoard::IndicatorMouseDown(PointerButton button, KeyModifiers shift) {
  // StandardClick and ResearchClick propose no move while this flag is set, so the press must
  // arrive before the click. In other modes a press leaves the flag alone.
  if (BoardForCustomWork || UseShiftAndCtrl) NowShiftClicked = SetupMethod(button, shift) != 0;
}

void TvgWQBoard::IndicatorMouseUp(PointerButton button, KeyModifiers shift, QPointF onButton) {
  if (button == PointerButton::Right) {
    // The release position is relative to the button; adding its corner gives view pixels for the
    // menus.
    const QPointF p = (selfIndicator ? selfIndicator->Bounds().topLeft() : QPointF()) + onButton;
    if (OpenDrawingMenu(p)) return;
    if (const std::string xy = CheckIfHasGraph(); !xy.empty()) {
      Send(board_command::DeleteGraph(xy, GetDrawingCount()));
      return;
    }
    if (FSpecialForZelqaTeacher) {
      std::optional<std::string> second;
      // The second menu item appears only when CheckLetters returns something.
      if (!CheckLetters().empty()) second = "让学生选点";
      PopupMenu(p, "给学生练一下", second);
      NowSendToStudent = true;
    }
    return;
  }
  const std::uint8_t method = SetupMethod(button, shift);
  if (method == 0) {
    NowShiftClicked = false;
    return;
  }
  NowShiftClicked = true;
  if (!pu) return;
  // Setup stones are taken only while the record has fewer than two steps. Below, MouseClick runs
  // first in the condition, so the stone is attempted even when nothing is reported.
  if (pu->GetTotalSteps() >= 2) {
    Send(std::string(board_command::kSetupStoneRefused));
    return;
  }
  // Shift and Ctrl together report nothing; the editor's build reports no setup stone.
  if (MouseClick(method) && method != 3 && !EditorBuild) Send(std::string(board_command::kSetupStonePlaced));
}

bool TvgWQBoard::DoGesture(float X, float Y) {
  bool handled = false;
  try {
    const auto point = NearestPoint(X, Y);
    if (!point) return false;
    CurX = point->column;
    CurY = point->row;
    // Set as soon as the point is known, so a failure further down still reports the tap as
    // handled.
    handled = true;
    if (FBoardType == TAliasBoardType::taBTCalc) return true;  // counting takes clicks only
    if (selfIndicator) {
      // Bind replaces only the handlers it is given, and this drops the click the button had.
      // After a tap the button carries the view's own three handlers, and the next click counts as
      // the first of two.
      selfIndicator->UnbindClick();
      PlaceIndicatorAt(CurX, CurY);
      selfIndicator->Bind(OwnIndicatorHandlers());
      indicatorCount = 1;
    }
  } catch (const std::exception&) {
    if (ShowMessage) ShowMessage("Error in DoGesture");
  }
  return handled;
}

}  // namespace qz::vg_board
