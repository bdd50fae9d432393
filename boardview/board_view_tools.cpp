// The board view's editing tools: the tool actions at the point under the pointer, what lies
// under the pointer among the drawings, and the host's removal of marks and setup stones.
#include <cctype>

#include "boardview/board_point.h"
#include "boardview/board_view.h"
#include "boardview/board_view_commands.h"
#include "boardview/tool_rules.h"
#include "platform/text.h"

namespace qz::vg_board {
namespace {

constexpr std::uint8_t kFirstMark = 5;      // methods 5..10: mark kinds "0".."5"
constexpr std::uint8_t kFirstDrawing = 11;  // methods 11..13: line, circle, rectangle
constexpr std::uint8_t kEmotion = 15;

// The tool method of the mark tool's shape; 0 for none.
std::uint8_t MarkMethod(TShapeClick shape) {
  if (shape == TShapeClick::tsEmo) return kEmotion;
  if (shape == TShapeClick::tSNothing) return 0;
  return static_cast<std::uint8_t>(kFirstMark + static_cast<int>(shape) - static_cast<int>(TShapeClick::tSCircle));
}

// The tool method of a drawing tool; 0 for none.
std::uint8_t DrawingMethod(TDrawingType type) {
  if (type == TDrawingType::tdNothing) return 0;
  return static_cast<std::uint8_t>(kFirstDrawing + static_cast<int>(type) - static_cast<int>(TDrawingType::tdLine));
}

}  // namespace

bool TvgWQBoard::MouseClick(std::uint8_t method) {
  // The host may set MousePos itself; a text that names no point of the board does nothing.
  const std::optional<BoardPoint> point = PointNamed(MousePos, FBoardSize);
  if (!pu || !point) return false;
  TStepNode* current = pu->GetCurrentStep();
  if (method == 0 && !current) return false;
  CurrentWritedStr.clear();
  if (method <= 3 && SelectContinuation(MousePos, false)) return true;
  const int x = point->column;
  const int y = point->row;
  const std::string xy = board_command::PointLetters(x, y);
  if (method == 0) {
    // The point is passed as it is (D16); only a move text plays, so nothing checks it here.
    ReceiveStep(MousePos, false);
    const bool inBranch = pu->checkIfInBranch();
    FWriteCount = inBranch;
    FWriteCountType = inBranch ? 1 : 0;
    return true;
  }
  if (method <= 3) {
    if (!current || current->preNode() || selfBoard->At(x - 1, y - 1) != kEmptyPoint) return false;
    const std::uint8_t colour = method == 1 ? kBlackStone : method == 2 ? kWhiteStone : current->GetColor();
    return AddShapeStone(x - 1, y - 1, colour);
  }
  if (method == kEmotion) {
    if (CurrentEmoIndex == 0) return false;
    pu->AddCurrentEmo(x - 1, y - 1, CurrentEmoIndex);
    Redraw();
    return true;
  }
  return ApplyMarkTool(method, xy, EditorBuild).value_or(false);
}

void TvgWQBoard::FinishTool() {
  std::uint8_t method = 0;
  if (NowIsDrawing) {
    method = DrawingMethod(DrawingType);
  } else if (addGraphAlpha) {
    method = 4;
  } else {
    method = MarkMethod(CurrentShape);
  }
  if (method != 0 && MouseClick(method)) Send(std::string(board_command::kChanged));
  if (NowIsDrawing) {
    MouseRealPos = MouseDownPos;
    // A stroke too short to keep is dropped with the release, so the next one starts afresh.
    FSegment.clear();
  }
}

int TvgWQBoard::HitTestDrawing(float X, float Y) {
  if (!pu) return 0;
  TStepNode* current = pu->GetCurrentStep();
  const std::vector<TDrawPoint>& drawings = current ? current->DrawingData : pu->InitDrawing;
  const auto hit = tools::HitDrawing(drawings, width_, QPointF(X, Y));
  if (!hit) return 0;
  if (current) {
    current->SelectDrawing(hit->selection);
  } else {
    pu->SelectInitDrawing(hit->selection);
  }
  return hit->kind;
}

void TvgWQBoard::DeleteGraphOnCor(std::string_view inCor) {
  CanClick = false;
  selfTimer->Restart();  // a running block starts again from its full length
  const std::string_view point = TrimView(inCor);
  if (point.empty() || !pu) return;
  if (point == "allgraph") ToolNode().ClearAllEmo();
  else pu->DeleteAEmo(point);
  DeleteMarkOn(point);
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
