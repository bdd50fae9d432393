// The editing tools both views share: the node they change, marks, labels and drawings at a
// point, and stepping onto a continuation.
#include "boardview/board_core.h"
#include "boardview/tool_rules.h"

namespace qz {
namespace {

constexpr std::uint8_t kLetterLabel = 4;
constexpr std::uint8_t kFirstMark = 5;      // methods 5..10: mark kinds "0".."5"
constexpr std::uint8_t kFirstDrawing = 11;  // methods 11..13: line, circle, rectangle
constexpr std::uint8_t kFreeHand = 14;
constexpr std::size_t kShortestStroke = 4;  // points a free-hand stroke needs to be kept
constexpr int kStay = 0;                    // step code: the shown position again

}  // namespace

TStepNode& BoardCore::ToolNode() const {
  TStepNode* current = pu->GetCurrentStep();
  return current ? *current : pu->InitStep();
}

std::optional<bool> BoardCore::ApplyMarkTool(std::uint8_t method, std::string_view xy, bool wrapAfterZ) {
  if (method < kLetterLabel || method > kFreeHand) return std::nullopt;
  const std::string marksBefore = ToolNode().GraphStr;
  if (method == kLetterLabel) {
    const std::string letter = tools::NextFreeLetter(marksBefore, wrapAfterZ);
    if (letter == "/") return false;
    pu->AddCurrentGraph(letter + std::string(xy));
  } else if (method < kFirstDrawing) {
    pu->AddCurrentGraph(std::string(1, static_cast<char>('0' + method - kFirstMark)) + std::string(xy));
  } else if (method < kFreeHand) {
    const auto type = static_cast<TDrawingType>(method - kFirstDrawing + static_cast<int>(TDrawingType::tdLine));
    pu->SetCurrentStepDrawMethod(type);
    pu->SetCurrentStepDrawPoint(type, MouseDownPos);
    pu->SetCurrentStepDrawPoint(type, MouseRealPos);
  } else {
    if (FSegment.size() < kShortestStroke) return false;
    FSegment.push_back(MouseRealPos);
    pu->SetCurrentStepDrawMethod(TDrawingType::tdFree);
    pu->SetCurrentStepDrawPoint(TDrawingType::tdFree, FSegment);
    FSegment.clear();
  }
  Redraw();
  // A mark on a point that carries one already is refused by the node.
  return method >= kFirstDrawing || ToolNode().GraphStr != marksBefore;
}

void BoardCore::DeleteMarkOn(std::string_view point) {
  std::string& marks = ToolNode().GraphStr;
  if (point == "allgraph") {
    marks.clear();
    return;
  }
  for (std::size_t i = 0; i + 3 <= marks.size(); i += 3) {
    if (std::string_view(marks).substr(i + 1, 2) == point) {
      marks.erase(i, 3);
      return;
    }
  }
}

bool BoardCore::MoveToContinuation(std::string_view point) {
  TStepNode* current = pu ? pu->GetCurrentStep() : nullptr;
  if (!current) return false;
  TStepNode* next = current->CheckNode(point);
  if (!next) return false;
  pu->SetCurrentStep(next);
  GotoStep(kStay);
  return true;
}

}  // namespace qz
