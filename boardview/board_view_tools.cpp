// The board view's editing tools: what lies under the pointer among the drawings, and the
// host's removal of marks and setup stones.
#include <cctype>

#include "boardview/board_view.h"
#include "boardview/tool_rules.h"
#include "platform/text.h"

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

void TvgWQBoard::DeleteGraphOnCor(std::string_view inCor) {
  CanClick = false;
  selfTimer->SetEnabled(false);  // a running block starts again from its full length
  selfTimer->SetEnabled(true);
  const std::string_view point = TrimView(inCor);
  if (point.empty() || !pu) return;
  TStepNode* current = pu->GetCurrentStep();
  TStepNode& owner = current ? *current : pu->InitStep();
  if (point == "allgraph") {
    owner.GraphStr.clear();
    owner.ClearAllEmo();
    return;
  }
  pu->DeleteAEmo(point);
  std::string& marks = owner.GraphStr;
  for (std::size_t i = 0; i + 3 <= marks.size(); i += 3) {
    if (std::string_view(marks).substr(i + 1, 2) == point) {
      marks.erase(i, 3);
      return;
    }
  }
}

bool TvgWQBoard::DeleteStepOnCor(std::string_view inCor) {
  TStepNode* current = pu ? pu->GetCurrentStep() : nullptr;
  if (!current || current->ShapeStr.size() < 3) return false;
  const auto samePoint = [inCor](std::string_view item) {
    if (inCor.size() != 2) return false;
    for (std::size_t k = 0; k < 2; ++k) {
      if (std::toupper(static_cast<unsigned char>(item[k + 1])) != std::toupper(static_cast<unsigned char>(inCor[k])))
        return false;
    }
    return true;
  };
  std::string kept;
  const std::string& stones = current->ShapeStr;
  for (std::size_t i = 0; i < stones.size(); i += 3) {
    const std::string_view item = std::string_view(stones).substr(i, 3);
    if (item.size() < 3 || !samePoint(item)) kept += item;
  }
  if (kept == stones) return false;
  current->ShapeStr = std::move(kept);
  return true;
}

}  // namespace qz::vg_board
