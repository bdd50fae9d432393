/*
 * Implements a move-tree node: its marks, emotion values, drawings and the choice among its
 * continuations. CheckNode is the step that moves through the tree, updating the current node of a
 * line or the current line of the variation set as it goes. Drawings arrive as decoded block
 * entries, and the kept selection is an index into a drawing list, so it is dropped when that list
 * is replaced or cleared. Rarely used data sits in a separate object made on first write.
 */
#include "record/tree/step_node.h"

#include <charconv>
#include <memory>
#include <vector>

#include "platform/text.h"
#include "record/record_error.h"
#include "record/tree/steps.h"
#include "record/tree/sub_steps.h"

namespace qz {
namespace {

constexpr std::size_t kMarkItemSize = 3;

char UpperAscii(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool SamePoint(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

// True when a three-character item of the marks sits on point.
bool GraphHasPoint(std::string_view graph, std::string_view point) {
  // An incomplete item at the end is ignored.
  for (std::size_t at = 0; at + kMarkItemSize <= graph.size(); at += kMarkItemSize)
    if (SamePoint(graph.substr(at + 1, 2), point)) return true;
  return false;
}

bool IsAt(const TStepNode* node, int x, int y) {
  return node && node->XValue() == x && node->YValue() == y;
}

// The row count sets the side: three rows of five values become 3 x 3.
template <typename Square>
Square SquareCopy(const Square& source) {
  Square copy(source.size());
  for (std::size_t r = 0; r < source.size(); ++r) {
    copy[r] = source[r];
    copy[r].resize(source.size());  // a short row is padded with zeros, a long one cut
  }
  return copy;
}

}  // namespace

TStepNode::TStepNode(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor)
    : x_(inx), y_(iny), sColor_(mColor) {}

TStepNode::~TStepNode() {
  // Variations may nest to any depth: the sets below this node are taken apart from a work list,
  // each one after its nodes have handed their own sets on, so no destructor nests in another.
  std::vector<std::unique_ptr<TSubSteps>> pending;
  if (SubSteps_) pending.push_back(std::move(SubSteps_));
  while (!pending.empty()) {
    // The set is taken off the list before its nodes push theirs; popping afterwards would remove
    // one of the new sets instead.
    std::unique_ptr<TSubSteps> set = std::move(pending.back());
    pending.pop_back();
    for (int i = 0; i < set->Count(); ++i)
      for (TStepNode* node = set->Item(i)->HeadNode(); node; node = node->nextNode())
        if (node->SubSteps_) pending.push_back(std::move(node->SubSteps_));
  }
}

TStepNodeExtras& TStepNode::Extras() {
  if (!extras_) extras_ = std::make_unique<TStepNodeExtras>();
  return *extras_;
}

// Reading must not create the extras, so a node without them answers with a shared empty board.
const TSqureInt& TStepNode::EmotionBoard() const {
  static const TSqureInt kNone;
  return extras_ ? extras_->EmotionBoard : kNone;
}

std::string_view TStepNode::AIStepBuffer() const { return extras_ ? extras_->AIStepBuffer : std::string_view(); }

const SingleSqure& TStepNode::AIANData() const {
  static const SingleSqure kNone;
  return extras_ ? extras_->AIANData : kNone;
}

// A set may exist and hold no lines, so both tests are needed.
bool TStepNode::HasVariations() const { return SubSteps_ && SubSteps_->Count() > 0; }

bool TStepNode::CheckIfCommentsExists() const {
  return !Comment.empty() || HasVariations() || !AudioStr.empty();
}

// With variations the leading 1 is counted even when there is no comment: three lines give 4
// either way.
int TStepNode::GetCommentCount() const {
  if (HasVariations()) return 1 + SubSteps_->Count();
  return (!Comment.empty() || !AudioStr.empty()) ? 1 : 0;
}

// The item must be exactly three characters, because readers step through GraphStr in threes and
// another length would shift what follows. Adding "2dq" to "0DQ" changes nothing, since case is
// ignored and the point is taken.
void TStepNode::SetGraph(std::string_view item) {
  if (item.empty()) {
    GraphStr.clear();
  } else if (GraphStr.empty()) {
    GraphStr = item;
  } else if (!GraphHasPoint(GraphStr, item.substr(1, 2))) {
    GraphStr += item;  // an existing mark on the point wins
  }
}

bool TStepNode::CheckInGraph(std::string_view point) const {
  const std::string trimmed = Trim(point);
  return trimmed.size() == 2 && GraphHasPoint(GraphStr, trimmed);
}

bool TStepNode::CheckInGraph_EX(std::string_view point) const {
  const std::string trimmed = Trim(point);
  if (trimmed.size() != 2) return false;
  for (std::size_t at = 0; at + kMarkItemSize <= GraphStr.size(); at += kMarkItemSize) {
    const char kind = GraphStr[at];
    const bool letter = (kind >= 'a' && kind <= 'z') || (kind >= 'A' && kind <= 'Z');
    // A letter label is passed over rather than ending the search, so a later mark on the same
    // point is still found.
    if (!letter && SamePoint(std::string_view(GraphStr).substr(at + 1, 2), trimmed)) return true;
  }
  return false;
}

TStepNode* TStepNode::CheckNode(std::string_view step) {
  // A node without children returns before the text is parsed, so a malformed step raises an error
  // only where there is something to follow.
  if (!nextNode_ && !HasVariations()) return nullptr;
  const int column = step.empty() ? 0 : BoardLetterToIndex(step.front());
  const std::string_view digits = step.empty() ? step : step.substr(1);
  int row = 0;
  // The whole rest must be a number: "D16" gives column 4, row 16, while "D" and "D16x" are
  // refused.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    throw RecordError("Invalid move \"" + std::string(step) + "\": the row is not a number");

  // The main continuation is tried first and so wins over a variation that starts at the same
  // point. A node outside a line has no parent to update.
  if (IsAt(nextNode_, column, row)) {
    if (parent_) parent_->SetCurrentNode(nextNode_);
    return nextNode_;
  }
  if (!HasVariations() || !SubSteps_->CurrentSub()) return nullptr;
  TSteps* current = SubSteps_->CurrentSub();
  // Both levels are updated: the set's current line, and that line's current node, which goes back
  // to its head.
  const auto select = [&](TSteps* line) {
    SubSteps_->SetCurrentSub(line);
    line->SetCurrentNode(line->HeadNode());
    return line->HeadNode();
  };
  // The current line comes first, then the Left() chain, then the Right() chain, so among lines
  // with equal heads the current one stays chosen.
  if (IsAt(current->HeadNode(), column, row)) return select(current);
  for (TSteps* line = current->Left(); line; line = line->Left())
    if (IsAt(line->HeadNode(), column, row)) return select(line);
  for (TSteps* line = current->Right(); line; line = line->Right())
    if (IsAt(line->HeadNode(), column, row)) return select(line);
  return nullptr;
}

bool TStepNode::SetEMOValue(int inX, int inY, std::int32_t inV) {
  if (inX < 0 || inY < 0 || inX >= kEmoBoardSide || inY >= kEmoBoardSide) return false;
  // The full board is allocated at the first mark, so nodes without marks carry an empty vector.
  if (EmoAniBoard.empty())
    EmoAniBoard.assign(kEmoBoardSide, TSingleIntLine(kEmoBoardSide, 0));
  EmoAniBoard[static_cast<std::size_t>(inX)][static_cast<std::size_t>(inY)] = inV;
  return true;
}

void TStepNode::SetEMOBoard(const TSqureInt& board) {
  if (!board.empty()) Extras().EmotionBoard = SquareCopy(board);
}

void TStepNode::SetANData(const SingleSqure& values) {
  if (!values.empty()) Extras().AIANData = SquareCopy(values);
}

// The indexes are not checked against the list here; DeleteSelectedDrawing does that before using
// them.
void TStepNode::SelectDrawingOf(const std::vector<TDrawPoint>& drawings, TDrawingSelection sel) {
  if (!drawings.empty()) DrawingSelected_ = sel;
}

void TStepNode::ClearDrawingData() {
  DrawingData.clear();
  DrawingSelected_.reset();
}

bool DeleteSelectedDrawing(std::vector<TDrawPoint>& drawings, std::optional<TDrawingSelection>& selection) {
  if (!selection || drawings.empty()) return false;
  // A copy is needed because selection is reset before the indexes are last used.
  const TDrawingSelection sel = *selection;
  if (sel.entry >= drawings.size()) return false;
  auto entry = drawings.begin() + static_cast<std::ptrdiff_t>(sel.entry);
  if (!sel.point) {
    drawings.erase(entry);
    selection.reset();
    return true;
  }
  std::vector<TRealPoint>& points = entry->Data;
  const std::size_t j = *sel.point;
  // A refusal leaves the selection as it was. An entry down to one point can still go when
  // selected whole.
  if (j >= points.size() || points.size() == 1) return false;  // nowhere, or nothing to pair with
  selection.reset();
  if (points.size() == 2) {
    drawings.erase(entry);
    return true;
  }
  // The point goes with the one after it; the last point goes with the one before it.
  const std::size_t first = (j + 1 == points.size()) ? j - 1 : j;
  // With five points, selecting index 1 removes 1 and 2, and selecting index 4 removes 3 and 4. At
  // least three points are present here, so the pair always exists.
  points.erase(points.begin() + static_cast<std::ptrdiff_t>(first),
               points.begin() + static_cast<std::ptrdiff_t>(first + 2));
  return true;
}

bool TStepNode::DeleteSelectedDrawingPoint() { return DeleteSelectedDrawing(DrawingData, DrawingSelected_); }

// This is 4 bytes an entry less than DrawingEntriesSize, so it cannot size a block: two points
// give 17 here and 21 there.
std::size_t TStepNode::DrawDataSize() const {
  std::size_t size = 0;
  for (const TDrawPoint& entry : DrawingData) size += 1 + 8 * entry.Data.size();
  return size;
}

void TStepNode::GetDrawingDataFromBuffer(std::string_view block) {
  // When decoding yields nothing, the old drawings and their selection both stay.
  if (auto entries = ReadDrawingEntries(block)) {
    DrawingData = std::move(*entries);
    DrawingSelected_.reset();
  }
}

}  // namespace qz
