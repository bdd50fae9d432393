// The board view's context menu: delete a drawing under the pointer, or, in live teaching, hand
// the position or a choice of points to the pupils.
#include "boardview/board_view.h"
#include "boardview/board_view_commands.h"

namespace qz::vg_board {
namespace {

constexpr int kStay = 0;

// The first item's caption for a drawing kind of HitTestDrawing.
std::string DeleteCaption(int kind) {
  switch (kind) {
    case 1:
      return "删除线";
    case 2:
      return "删除圆";
    default:
      return "删除框";
  }
}

}  // namespace

void TvgWQBoard::PopupMenu(QPointF p, const std::string& first, const std::optional<std::string>& second) {
  if (thePopupMenu) thePopupMenu->Popup(p + QPointF(theDX, theDY), first, second);
}

bool TvgWQBoard::OpenDrawingMenu(QPointF p) {
  const int kind = HitTestDrawing(static_cast<float>(p.x()), static_cast<float>(p.y()));
  if (kind == 0) return false;
  std::optional<std::string> second;
  if (GetDrawingCount() > 0) second = "删除所有图形";
  PopupMenu(p, DeleteCaption(kind), second);
  NowSendToStudent = false;
  return true;
}

void TvgWQBoard::MenuCurrentWorkClick() {
  if (FSpecialForZelqaTeacher && NowSendToStudent) {
    Send(std::string(board_command::kCurrentWork));
    return;
  }
  if (!pu) return;
  if (TStepNode* current = pu->GetCurrentStep()) {
    current->DeleteSelectedDrawingPoint();
  } else {
    pu->DeleteSelectedDrawingPoint();
  }
  // The refresh draws no drawing being made.
  const TDrawingType tool = DrawingType;
  DrawingType = TDrawingType::tdNothing;
  GotoStep(kStay);
  DrawingType = tool;
  MouseDownPos = {};
  MouseRealPos = {};
}

void TvgWQBoard::MenuSelectPointClick() {
  if (NowSendToStudent) {
    Send(std::string(board_command::kSelectPoint));
    return;
  }
  ClearAllShape();
}

}  // namespace qz::vg_board
