/*
 * Grows a line of moves at its end and sends a move that follows an already continued node down
 * into that node's set of variations. CurrentNode_ decides which of the two happens, and calls
 * pass back and forth between lines and sets along the chain of current nodes until a line takes
 * the move. Each line on that path widens its own box first, so its box also covers points played
 * in variations below it. The owning vector, the raw links between nodes and the step counts have
 * to change together.
 */
#include "record/tree/steps.h"

#include "platform/text.h"
#include "record/tree/move_text.h"
#include "record/tree/sub_steps.h"

namespace qz {
namespace {

constexpr std::size_t kItemSize = 3;

}  // namespace

TSteps::~TSteps() = default;

TStepNode* TSteps::parent() const { return parentM_ ? parentM_->parent() : nullptr; }

void TSteps::SetCurrentNode(TStepNode* node) {
  if (!node || node->parent() == this) CurrentNode_ = node;
}

TStepNode& TSteps::AppendNode(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor) {
  auto node = std::make_unique<TStepNode>(inx, iny, mColor);
  node->parent_ = this;
  // LastNode() still gives the old tail, because the new node joins nodes_ only further down.
  // After a tail with step count 3 the new node gets 4.
  if (TStepNode* last = LastNode()) {
    node->preNode_ = last;
    node->FStepCount_ = last->FStepCount_ + 1;
    last->nextNode_ = node.get();
  } else {
    node->FStepCount_ = 1;
  }
  // Growth of the vector moves the owning pointers and not the nodes, so the raw links and
  // CurrentNode_ stay valid.
  nodes_.push_back(std::move(node));
  ++FCount_;
  return *nodes_.back();
}

TSubSteps& TSteps::EnsureSubSteps(TStepNode& node) {
  if (!node.SubSteps_) node.SubSteps_ = std::make_unique<TSubSteps>(&node);
  return *node.SubSteps_;
}

TStepNode* TSteps::AddStep(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor) {
  if (iny <= kLastPointRow) box_.WidenByPoint(inx, iny);
  if (nodes_.empty()) {
    CurrentNode_ = &AppendNode(inx, iny, mColor);
    return CurrentNode_;
  }
  if (!CurrentNode_) return nullptr;
  // CurrentNode_ stays put here, so repeated calls continue the same variation: with nodes 1-2-3
  // and 2 current, two moves in a row both land in the current line of node 2's set.
  if (CurrentNode_->nextNode()) return EnsureSubSteps(*CurrentNode_).AddStep(inx, iny, mColor);
  // A current node without a next node is the last node of the line.
  CurrentNode_ = &AppendNode(inx, iny, mColor);
  return CurrentNode_;
}

TStepNode* TSteps::AddStep(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor, TStepNode* CNode) {
  if (!CNode) return AddStep(inx, iny, mColor);
  if (iny <= kLastPointRow) box_.WidenByPoint(inx, iny);
  // CNode is not looked up in nodes_. It is passed down until some line has it as its current
  // node, and the result is null where the path ends first.
  if (CNode != CurrentNode_) {
    if (!CurrentNode_ || !CurrentNode_->SubSteps()) return nullptr;
    return CurrentNode_->SubSteps()->AddStep(inx, iny, CNode, mColor);
  }
  if (!CNode->nextNode()) {
    CurrentNode_ = &AppendNode(inx, iny, mColor);
    return CurrentNode_;
  }
  TSteps& variation = EnsureSubSteps(*CNode).AddItem();
  return variation.AddStep(inx, iny, mColor);
}

TStepNode* TSteps::AddToLast(std::string_view inStr, TNodeTextStyle style) {
  const auto move = ParseMoveText(TrimView(inStr), style);
  if (!move) return nullptr;
  LastColor_ = move->color;
  // The first move goes through AddStep because that makes the node current; AppendNode alone
  // leaves CurrentNode_ untouched.
  if (nodes_.empty()) return AddStep(move->x, move->y, move->color);
  if (move->y <= kLastPointRow) box_.WidenByPoint(move->x, move->y);
  return &AppendNode(move->x, move->y, move->color);
}

void TSteps::filterOfTheShapeStr(std::string_view items) {
  // Removing three characters keeps the remainder, so a run of 7 widens nothing at all, while a
  // run of 6 gives two points. The first character of an item is skipped.
  while (!items.empty() && items.size() % kItemSize == 0) {
    box_.WidenByPoint(BoardLetterToIndex(items[1]), BoardLetterToIndex(items[2]));
    items.remove_prefix(kItemSize);
  }
}

TStepNode* TSteps::getCurrentStepNode(int n) const {
  if (n <= 0 || n > static_cast<int>(nodes_.size())) return nullptr;
  return nodes_[static_cast<std::size_t>(n - 1)].get();
}

int TSteps::GetCommentCount() const {
  int count = 0;
  for (const auto& node : nodes_) count += node->GetCommentCount();
  return count;
}

TStepNode* TSteps::GetCommentNode(std::uint8_t InDir) const {
  if (!CurrentNode_ || InDir > 1) return nullptr;
  if (InDir == 1) {
    for (const auto& node : nodes_)
      if (node->CheckIfCommentsExists()) return node.get();
  } else {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
      if ((*it)->CheckIfCommentsExists()) return it->get();
  }
  return nullptr;
}

void TSteps::Clear() {
  box_ = {};
  FCount_ = 0;
}

void TSteps::DeleteLastNode() {
  if (nodes_.empty()) return;
  // Clear sets the count to 0 but keeps the nodes, so the count can already be 0 here and must not
  // go negative.
  if (FCount_ > 0) --FCount_;
  TStepNode* last = nodes_.back().get();
  TStepNode* before = last->preNode();
  if (before) before->nextNode_ = nullptr;
  // This has to come before pop_back, which destroys the node that CurrentNode_ would still point
  // to.
  if (CurrentNode_ == last) CurrentNode_ = before;
  nodes_.pop_back();
}

}  // namespace qz
