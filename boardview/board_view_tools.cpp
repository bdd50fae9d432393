// The board view's editing tools: what lies under the pointer among the drawings.
#include "boardview/board_view.h"
#include "boardview/tool_rules.h"

namespace qz::vg_board {

int TvgWQBoard::HitTestDrawing(float X, float Y) {
  if (!pu) return 0;
  TStepNode* current = pu->GetCurrentStep();
  TStepNode& owner = current ? *current : pu->InitStep();
  const std::vector<TDrawPoint>& drawings = current ? current->DrawingData : pu->InitDrawing;
  const auto hit = tools::HitDrawing(drawings, width_, QPointF(X, Y));
  if (!hit) return 0;
  owner.SelectDrawing(hit->selection);
  return hit->kind;
}

}  // namespace qz::vg_board
