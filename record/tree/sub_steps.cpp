/*
 * Keeps sibling lines in an owning vector, mirrors their order in Left/Right links and moves one
 * current line among them. Added moves go to the current line, which is created when missing;
 * afterwards its node count is cached and the set's box widened. Switching first climbs to the top
 * level, then follows the sibling links to a line of the wanted kind and leaves it at its head.
 * Even calls that only count or list reference lines go through this switching and so move the
 * current position.
 */
#include "record/tree/sub_steps.h"


namespace qz {
namespace {

// The nearest line of the kind to the right (or left) of line, line itself not counted.
TSteps* NearestOfKind(TSteps* line, TListType kind, bool toRight) {
  for (line = toRight ? line->Right() : line->Left(); line; line = toRight ? line->Right() : line->Left())
    if (line->selfType == kind) return line;
  return nullptr;
}

}  // namespace

TSubSteps::~TSubSteps() { Clear(); }

TSteps* TSubSteps::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return lines_[static_cast<std::size_t>(index)].get();
}

// Returns the number of lines when line is not found, null included; DeleteItem relies on that
// value to ignore foreign lines before it dereferences anything.
std::size_t TSubSteps::IndexOf(const TSteps* line) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].get() == line) return i;
  return lines_.size();
}

void TSubSteps::SetCurrentSub(TSteps* line) {
  if (!line || line->parentM() == this) CurrentSub_ = line;
}

void TSubSteps::Clear() {
  box_ = {};
  FCurrentTotalStep_ = 0;
  // Reset before the lines are destroyed, so that it does not point to a freed line.
  CurrentSub_ = nullptr;
  // Left to right, each line taking its nodes and everything below them along.
  for (auto& line : lines_) line.reset();
  lines_.clear();
}

TSteps& TSubSteps::InsertLine(std::size_t index) {
  auto line = std::make_unique<TSteps>();
  line->parentM_ = this;
  TSteps* created = line.get();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
  // The new line now sits at index and the former occupant at index + 1. Inserting at 1 into A, B
  // gives A, new, B, and both neighbours are then relinked to the new line.
  created->Left_ = index > 0 ? lines_[index - 1].get() : nullptr;
  created->Right_ = index + 1 < lines_.size() ? lines_[index + 1].get() : nullptr;
  if (created->Left_) created->Left_->Right_ = created;
  if (created->Right_) created->Right_->Left_ = created;
  return *created;
}

TSteps& TSubSteps::InsertLineAfterCurrent() {
  // With the first of three lines current, the new line goes to index 1; without a current line it
  // goes to the right end.
  const std::size_t index = CurrentSub_ ? IndexOf(CurrentSub_) + 1 : lines_.size();
  CurrentSub_ = &InsertLine(index);
  return *CurrentSub_;
}

TSteps& TSubSteps::AddItem() {
  CurrentSub_ = &InsertLine(lines_.size());
  FCurrentTotalStep_ = 0;
  return *CurrentSub_;
}

void TSubSteps::DeleteItem(TSteps* item) {
  const std::size_t index = IndexOf(item);
  if (index == lines_.size()) return;
  // The successor is picked while the item's links are intact, since the erase below destroys the
  // item. Removing B from A, B, C makes A current; removing A makes B current.
  if (CurrentSub_ == item) CurrentSub_ = item->Left() ? item->Left() : item->Right();
  if (item->Left_) item->Left_->Right_ = item->Right_;
  if (item->Right_) item->Right_->Left_ = item->Left_;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Needs a current line, as CurrentSub_ is dereferenced unchecked; the adding methods create one
// first. The box only grows here.
void TSubSteps::TakeCurrentLine() {
  FCurrentTotalStep_ = CurrentSub_->Count();
  box_.WidenByLine(CurrentSub_->Box());
}

TStepNode* TSubSteps::AddStep(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor) {
  if (!CurrentSub_) AddItem();
  TStepNode* node = CurrentSub_->AddStep(inx, iny, mColor);
  TakeCurrentLine();
  return node;
}

TStepNode* TSubSteps::AddStep(std::uint8_t inx, std::uint8_t iny, TStepNode* CNode, std::uint8_t mColor) {
  if (!CNode) {
    TStepNode* node = AddStep(inx, iny, mColor);
    if (iny <= kLastPointRow) box_.WidenByPoint(inx, iny);
    return node;
  }
  TStepNode* node = nullptr;
  if (CurrentSub_) {
    node = CurrentSub_->AddStep(inx, iny, mColor, CNode);
  } else {
    // Without a line there is no current path on which to find CNode, so the move becomes the head
    // of a new line.
    node = AddItem().AddStep(inx, iny, mColor);
  }
  TakeCurrentLine();
  return node;
}

TStepNode* TSubSteps::AddToLast(std::string_view inStr, TNodeTextStyle style) {
  if (!CurrentSub_) AddItem();
  TStepNode* node = CurrentSub_->AddToLast(inStr, style);
  // Runs whether or not the text was a move, so a line created above stays in the set, empty,
  // after a text that does not parse.
  TakeCurrentLine();
  return node;
}

// A line's parent is a node and that node's parent is the line holding it, so each round climbs
// one level. Current nodes are left alone, unlike in GotoTopest.
TSteps* TSubSteps::TopLine() const {
  TSteps* line = CurrentSub_;
  while (line && line->parent()) line = line->parent()->parent();
  return line;
}

void TSubSteps::GotoTopest() {
  if (!CurrentSub_) return;
  TSteps* line = CurrentSub_;
  while (line->parent() && line->parent()->parent()) {
    line = line->parent()->parent();
    line->SetCurrentNode(line->HeadNode());
  }
  line->SetCurrentNode(line->HeadNode());
  SetCurrentSub(line);
  FCurrentTotalStep_ = line->Count();
}

// line must not be null. The cached total is refreshed here because the switching methods change
// the current line without going through TakeCurrentLine.
void TSubSteps::MakeCurrentAtHead(TSteps* line) {
  CurrentSub_ = line;
  line->SetCurrentNode(line->HeadNode());
  FCurrentTotalStep_ = line->Count();
}

bool TSubSteps::SwitchToKind(TListType kind) {
  GotoTopest();
  if (!CurrentSub_) return false;
  if (CurrentSub_->selfType == kind) {
    FCurrentTotalStep_ = CurrentSub_->Count();
    return true;
  }
  // The right side wins whatever the distance: with lines ref, main, ref and main current, the
  // right ref is taken. When neither side has the kind, the effects of GotoTopest remain.
  TSteps* found = NearestOfKind(CurrentSub_, kind, true);
  if (!found) found = NearestOfKind(CurrentSub_, kind, false);
  if (!found) return false;
  MakeCurrentAtHead(found);
  return true;
}

bool TSubSteps::SwitchToMain() { return SwitchToKind(TListType::tlMain); }
bool TSubSteps::SwitchToMainSolve() { return SwitchToKind(TListType::tlMainSolve); }
bool TSubSteps::SwitchToRef() { return SwitchToKind(TListType::tlRef); }

bool TSubSteps::SwitchToNeighbourRef(bool toRight) {
  GotoTopest();
  if (!CurrentSub_) return false;
  // Being on another kind of line counts as success, so true does not prove that a reference line
  // is current.
  if (CurrentSub_->selfType != TListType::tlRef) return true;
  TSteps* found = NearestOfKind(CurrentSub_, TListType::tlRef, toRight);
  if (!found) return false;
  MakeCurrentAtHead(found);
  return true;
}

bool TSubSteps::SwitchToNextRef() { return SwitchToNeighbourRef(true); }
bool TSubSteps::SwitchToPreRef() { return SwitchToNeighbourRef(false); }

bool TSubSteps::SwitchToRefNum(int n) {
  GotoTopest();
  // The result is not needed, because the next check looks at the kind of the current line itself.
  SwitchToMain();
  if (!CurrentSub_ || CurrentSub_->selfType != TListType::tlMain) return false;
  int seen = 0;
  for (TSteps* line = CurrentSub_->Right(); line; line = line->Right()) {
    // The kind is tested first, so other lines do not raise the count: in main, ref, error, ref
    // the number 2 picks the fourth line. A number below 1 matches nothing, as the count starts at
    // 1.
    if (line->selfType == TListType::tlRef && ++seen == n) {
      MakeCurrentAtHead(line);
      return true;
    }
  }
  return false;
}

bool TSubSteps::DeleteRefNum(int n) {
  // CurrentSub_ is the found line by now. It lies to the right of the main line, so it has a left
  // neighbour to become current after the removal.
  if (SwitchToRefNum(n)) DeleteItem(CurrentSub_);
  return false;
}

TSteps* TSubSteps::RefCountStart() {
  GotoTopest();
  SwitchToMain();
  TSteps* line = CurrentSub_;
  // When SwitchToMain found no main line, the walks below run to the right end and then back to
  // the leftmost line.
  if (!line || line->selfType == TListType::tlMain) return line;
  while (line->Right() && line->Right()->selfType != TListType::tlMain) line = line->Right();
  while (line->Left() && line->Left()->selfType != TListType::tlMain) line = line->Left();
  return line;
}

// Counts by building the whole list, which also makes the main line current at its head when there
// is one.
int TSubSteps::GetRefNum() { return static_cast<int>(RefLines().size()); }

std::vector<TSteps*> TSubSteps::RefLines() {
  std::vector<TSteps*> lines;
  if (TSteps* start = RefCountStart())
    for (TSteps* line = start->Right(); line; line = line->Right())
      if (line->selfType == TListType::tlRef) lines.push_back(line);
  return lines;
}

// Scans from the leftmost line, so of several main lines the leftmost counts, not the nearest one
// that SwitchToMain prefers. Nothing is switched.
TStepNode* TSubSteps::MainLineHead() const {
  const TSteps* line = TopLine();
  if (!line) return nullptr;
  while (line->Left()) line = line->Left();
  for (; line; line = line->Right())
    if (line->selfType == TListType::tlMain) return line->HeadNode();
  return nullptr;
}

int TSubSteps::GetFirstColor() {
  if (!CurrentSub_) return -1;
  GotoTopest();
  const TStepNode* head = CurrentSub_->HeadNode();
  return head && head->nextNode() ? head->nextNode()->GetColor() : -1;
}

int TSubSteps::GetCommentCount() const {
  if (!CurrentSub_) return 0;
  int count = 0;
  for (const auto& line : lines_) count += line->GetCommentCount();
  return count;
}

// A line without a current node yields null from its own search, so it is passed over even when
// its nodes have comments.
TStepNode* TSubSteps::GetCommentNode(std::uint8_t InDir) const {
  if (InDir == 1) {
    for (const auto& line : lines_)
      if (TStepNode* node = line->GetCommentNode(1)) return node;
  } else if (InDir == 0) {
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
      if (TStepNode* node = (*it)->GetCommentNode(0)) return node;
  }
  return nullptr;
}

}  // namespace qz
