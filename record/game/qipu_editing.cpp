// Changing the record: moves, undo, exercise lines, setup stones, marks, emotion marks and
// drawings.
#include <algorithm>

#include "record/game/alias_qipu.h"
#include "record/text/record_text_reader.h"
#include "record/text/record_text_writer.h"

namespace qz {

// A null from Content_ passes through TakeAddedMove and changes nothing in the record.
TStepNode* TAliasQipu::AddStep(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor) {
  return TakeAddedMove(Content_->AddStep(inx, iny, CurrentStep_, mColor), true);
}

TStepNode* TAliasQipu::AddToLast(std::string_view inStr) {
  // With QipuForPlay set, the current node stays where it is unless there is none yet; otherwise
  // the appended move becomes current.
  return TakeAddedMove(Content_->AddToLast(inStr, style_), !QipuForPlay || !CurrentStep_);
}

// Shared last step of AddStep and AddToLast. The record leaves the initial position even when the
// current node is not moved, and both are settled before Send is called.
TStepNode* TAliasQipu::TakeAddedMove(TStepNode* node, bool makeCurrent) {
  if (!node) return nullptr;
  if (makeCurrent) CurrentStep_ = node;
  isOnInit = false;
  Send("1");
  Wire(*node);
  return node;
}

// Bypasses TakeAddedMove: the node is wired, but the current node and isOnInit stay and nothing is
// sent.
TStepNode* TAliasQipu::JustAddToLast(std::string_view inStr) {
  TStepNode* node = Content_->AddToLast(inStr, style_);
  if (node) Wire(*node);
  return node;
}

// Takes back the current node and steps to the one before it, to the node its line branches from,
// or to the initial position. Without a current node it clears the initial node's drawings and
// graph instead and returns false.
bool TAliasQipu::Undo() {
  TStepNode* const c = CurrentStep_;
  if (!c) {
    InitDrawing.clear();
    InitStep_->SetGraph("");
    return false;
  }
  // Only the last node of a line can be taken back; one with a follower is refused before anything
  // is sent.
  if (c->nextNode() || !c->parent()) return false;
  Send("2");
  TSteps& line = *c->parent();
  if (TStepNode* before = c->preNode()) {
    // The current node moves off c before c is deleted, so CurrentStep_ never points at a removed
    // node.
    CurrentStep_ = before;
    line.DeleteLastNode();
    line.SetCurrentNode(before);
    return true;
  }
  // c heads its line, which holds nothing else.
  if (TStepNode* from = line.parent()) {
    // Deleting the item destroys line and c with it, so neither may be used after that call.
    CurrentStep_ = from;
    from->parent()->SetCurrentNode(from);
    from->SubSteps()->DeleteItem(&line);
  } else {
    CurrentStep_ = nullptr;
    Content_->DeleteItem(&line);
    isOnInit = true;
  }
  return true;
}

bool TAliasQipu::UndoToCurrent() {
  if (!CurrentStep_ || !CurrentStep_->parent()) return true;
  // Drops nodes from the end until the current one is last. The loop ends only because the current
  // node is in its own parent line.
  TSteps& line = *CurrentStep_->parent();
  while (line.LastNode() != CurrentStep_) line.DeleteLastNode();
  return true;
}

int TAliasQipu::DeleteCurrentSub_New() {
  if (!CurrentStep_ || !CurrentStep_->parent()) return 0;
  TSteps& line = *CurrentStep_->parent();
  // Read before the loop, because the last Undo deletes line itself.
  TStepNode* const from = line.parent();
  MoveTo(line.LastNode());
  // For a top-level line from is null, and the loop stops once no node is current; one more Undo
  // would clear the initial drawings. A branch of three moves takes three rounds and ends on the
  // node it branched from.
  while (CurrentStep_ != from && Undo()) {
  }
  return 0;
}

// Moves to the last node of the line and returns how many steps it lies beyond inNode: step counts
// 12 and 9 give 3. The nodes stay.
int TAliasQipu::DeleteCurrentSub(TStepNode* inNode) {
  if (!inNode || !inNode->parent()) return 0;
  TStepNode* last = inNode->parent()->LastNode();
  MoveTo(last);
  return last->StepCount() - inNode->StepCount();
}

namespace {

void CreateTopLevelLine(TSubSteps& content, TListType kind, std::string& buffer, TNodeTextStyle style) {
  TSteps& line = content.AddItem();
  line.selfType = kind;
  const std::string first = GetMainFirstStep(content, style);  // may append the head's drawing block
  // An empty first step leaves the new line in place without a node.
  if (!first.empty()) AddStep(line, first, buffer, style);
}

}  // namespace

void TAliasQipu::CreateMainSolve() {
  CreateTopLevelLine(*Content_, TListType::tlMainSolve, DrawingDataStream, style_);
  // The new line is reached through CurrentSub, so this relies on AddItem having made it the
  // current one.
  WireLine(*Content_->CurrentSub(), false);
  CurrentStep_ = Content_->CurrentSub()->CurrentNode();
}

void TAliasQipu::CreateRef() {
  CreateTopLevelLine(*Content_, TListType::tlRef, DrawingDataStream, style_);
  WireLine(*Content_->CurrentSub(), false);
  CurrentStep_ = Content_->CurrentSub()->CurrentNode();
}

void TAliasQipu::AddCurrentShape(std::uint8_t inx, std::uint8_t iny, std::uint8_t inColor) {
  const std::string column = BoardIndexToLetter(inx);
  const std::string row = BoardIndexToLetter(iny);
  if (column.empty() || row.empty()) return;  // off every board: a short item would break the run
  // An item is three characters, colour, column and row; any colour other than 1 is written as
  // "W".
  EditNode().AddShapeStr((inColor == 1 ? "B" : "W") + column + row);
  Send("3");
}

void TAliasQipu::AddCurrentGraph(std::string_view inGraph) {
  EditNode().SetGraph(inGraph);
  Send("4");
}

void TAliasQipu::AddCurrentComment(std::string_view inStr) { EditNode().Comment = inStr; }

void TAliasQipu::AddCurrentEmo(int inX, int inY, std::int32_t inValue) {
  (void)EditNode().SetEMOValue(inX, inY, inValue);  // a point off the mark board is ignored
}

void TAliasQipu::DeleteAEmo(std::string_view inStr) {
  if (inStr.size() != 2) return;
  const int column = BoardLetterToIndex(inStr[0]);
  const int row = BoardLetterToIndex(inStr[1]);
  // Letters map to indexes from 1, while the mark board counts from 0, so index 4 becomes element
  // 3 below.
  if (column < 1 || row < 1 || column > BoardSize || row > BoardSize) return;
  TStepNode* node = ShownNode();
  if (!node) return;
  TSqureInt& board = node->EmoAniBoard;
  const auto x = static_cast<std::size_t>(column - 1);
  const auto y = static_cast<std::size_t>(row - 1);
  // BoardSize does not tell how large the mark board is, so its own sizes are checked before the
  // write.
  if (x < board.size() && y < board[x].size()) board[x][y] = 0;
}

// isOnInit wins over a current node, so drawing at the initial position goes to InitDrawing even
// while a step is current.
std::vector<TDrawPoint>& TAliasQipu::DrawTarget() {
  return (!CurrentStep_ || isOnInit) ? InitDrawing : CurrentStep_->DrawingData;
}

void TAliasQipu::SetCurrentStepDrawMethod(TDrawingType inType) {
  std::vector<TDrawPoint>& target = DrawTarget();
  const bool single = inType != TDrawingType::tdFree;
  const auto sameKind = [inType](const TDrawPoint& entry) { return entry.DrawMethod == inType; };
  // A kind other than tdFree gets at most one entry here, and choosing it again changes nothing.
  // Choosing tdFree adds a new entry for another stroke.
  if (target.empty() || !single || std::none_of(target.begin(), target.end(), sameKind))
    target.push_back(TDrawPoint{inType, {}});
}

void TAliasQipu::SetCurrentStepDrawPoint(TDrawingType Dms, TRealPoint inPoint) {
  std::vector<TDrawPoint>& target = DrawTarget();
  const auto entry = std::find_if(target.begin(), target.end(),
                                  [Dms](const TDrawPoint& e) { return e.DrawMethod == Dms; });
  // Without an entry of this kind the point is dropped, so SetCurrentStepDrawMethod has to come
  // first.
  if (entry != target.end()) entry->Data.push_back(inPoint);
}

void TAliasQipu::SetCurrentStepDrawPoint(TDrawingType Dms, std::span<const TRealPoint> inPoints) {
  std::vector<TDrawPoint>& target = DrawTarget();
  if (Dms != TDrawingType::tdFree || target.empty() || target.back().DrawMethod != TDrawingType::tdFree) return;
  // Replaces the points of the newest stroke rather than adding to them, so the caller passes the
  // whole stroke.
  target.back().Data.assign(inPoints.begin(), inPoints.end());
}

void TAliasQipu::DeleteSelectedDrawingPoint() {
  std::optional<TDrawingSelection> selection = InitStep_->DrawingSelected();
  if (!selection || InitDrawing.empty()) return;
  DeleteSelectedDrawing(InitDrawing, selection);
  // selection is a local copy, so when it comes back empty InitStep_ has to drop its own as well.
  if (!selection) InitStep_->UnSelectDrawing();
}

}  // namespace qz
