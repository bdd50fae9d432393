/*
 * Holds one game record as a start node (InitStep_) and a set of top-level lines (Content_), whose
 * nodes may carry variations of their own. Loading goes through ReadTree, which refills the set,
 * makes the last node read the current one and wires the nodes so that they can put their drawings
 * into the shared DrawingDataStream. The getters then answer for either the start node or
 * CurrentStep_, as isOnInit decides. CurrentStep_ points into Content_ without owning anything, so
 * code that removes lines has to reset it.
 */
#include "record/game/alias_qipu.h"

#include <vector>

#include "platform/text.h"
#include "record/tree/drawing_buffer.h"
#include "record/text/record_text_reader.h"
#include "record/text/record_text_writer.h"
#include "record/tree/tree_walk.h"
#include "record/text/variation_markers.h"

namespace qz {

TAliasQipu::TAliasQipu(TNodeTextStyle style)
    : style_(style), InitStep_(std::make_unique<TStepNode>(0, 0, 0)), Content_(std::make_unique<TSubSteps>()) {
  Wire(*InitStep_);
}

TAliasQipu::~TAliasQipu() = default;

// The current node is forgotten before the tree that holds it is replaced, and the new start node
// needs wiring again because the callback belonged to the old one. Settings such as style_ and
// MostMoves stay.
void TAliasQipu::ClearAll() {
  for (std::string* text : {&MatchTime, &WPlayer, &BPlayer, &MatchLocation, &MatchName, &CommentBy, &CopyRight,
                            &MatchResult})
    text->clear();
  MainVersion = 0;
  MinorVersion = 0;
  CurrentStep_ = nullptr;
  InitStep_ = std::make_unique<TStepNode>(0, 0, 0);
  Wire(*InitStep_);
  isOnInit = true;
  Content_ = std::make_unique<TSubSteps>();
}

void TAliasQipu::Send(std::string message) {
  if (OnSendOut) OnSendOut(message);
}

std::uint32_t TAliasQipu::AppendNodeDrawingData(const TStepNode& node) {
  return AppendDrawingBlock(DrawingDataStream, node.DrawingData);
}

void TAliasQipu::Wire(TStepNode& node) {
  // The callback holds this record's address, so wired nodes must not be used once the record is
  // gone or has moved.
  node.OnRequest = [this](const TStepNode& sender) { return AppendNodeDrawingData(sender); };
}

void TAliasQipu::WireLine(TSteps& line, bool withEditType) {
  // Lines wait in a work list, so that variations of any depth are wired.
  std::vector<TSteps*> lines{&line};
  while (!lines.empty()) {
    TSteps& next = *lines.back();
    lines.pop_back();
    for (TStepNode* node = next.HeadNode(); node; node = node->nextNode()) {
      Wire(*node);
      if (withEditType) node->selfType = static_cast<std::uint8_t>(QipuType);
      // A variation found on a node joins the list and is handled after the rest of the current
      // line, so nesting costs list entries and not call depth.
      if (const TSubSteps* set = node->SubSteps())
        for (int i = 0; i < set->Count(); ++i) lines.push_back(set->Item(i));
    }
  }
}

void TAliasQipu::WireSet(TSubSteps& set, bool withEditType) {
  for (int i = 0; i < set.Count(); ++i) WireLine(*set.Item(i), withEditType);
}

// Replaces the tree and returns the cut if reading stopped early, or nothing if it did not.
// isOnInit is not touched, so after ClearAll the getters still answer for the start node.
std::optional<TTextCut> TAliasQipu::ReadTree(std::string_view text) {
  Content_->Clear();
  TTextReading reading = ReadSetText(*Content_, text, DrawingDataStream, style_, MostMoves);
  CurrentStep_ = reading.last;
  if (CurrentStep_) {
    // Every top-level line is wired, so the drawings of solution and reference lines are saved too.
    WireSet(*Content_, true);
    Send("0");
  }
  // The cut is a member of a local, which a plain return would copy.
  return std::move(reading.cut);
}

TTextCut TAliasQipu::MalformedMarkersCut(std::string_view text) {
  std::size_t at = text.find("[VV]");
  if (at == std::string_view::npos) at = text.find("[XX]");
  // Steps back from the bracket to the colour letter: in "B[PD];W[VV]" the bracket is at 7, so the
  // cut is at 6. A marker at the very start, or none found, gives 0.
  TTextCut cut = CutAt(text, at == std::string_view::npos || at == 0 ? 0 : at - 1,
                       "a legacy variation marker ([VV] or [XX]) is malformed");
  cut.lost = "Nothing of the text was read.";
  cut.Describe("The record text");
  return cut;
}

// Blank text and malformed markers return before ReadTree, so the tree already loaded survives
// both. Only the second reports a cut.
std::optional<TTextCut> TAliasQipu::LoadFromString(std::string_view inStr) {
  if (TrimView(inStr).empty()) return std::nullopt;
  // A text without legacy markers is read where it lies: a long record is not copied first.
  if (!MayHoldVariationMarkers(inStr, style_)) return ReadTree(inStr);
  const TNormalizedText normalized = NormalizeVariationMarkers(inStr, style_);
  if (normalized.text.empty()) return MalformedMarkersCut(inStr);
  // Without legacy markers the text is read as given, so the cut's place lies in the caller's text.
  return ReadTree(normalized.kind == TVariationMarkers::None ? inStr : std::string_view(normalized.text));
}

// Skips the marker conversion. Text of spaces alone is not empty here, so unlike in LoadFromString
// it does clear the tree.
std::optional<TTextCut> TAliasQipu::LoadFromString_EX(std::string_view inStr) {
  if (inStr.empty()) return std::nullopt;
  return ReadTree(inStr);
}

std::optional<TTextCut> TAliasQipu::LoadStartFromString(std::string_view inStr) { return ApplyInitNodeText(inStr); }

std::string TAliasQipu::GetSGFString() { return SGFStr(*Content_, style_); }

// May be null: off the start node with no current step there is nothing to show.
TStepNode* TAliasQipu::ShownNode() const { return isOnInit ? InitStep_.get() : CurrentStep_; }

// Falls back to the start node when there is no current step, so the reference stays valid.
TStepNode& TAliasQipu::EditNode() { return (!CurrentStep_ || isOnInit) ? *InitStep_ : *CurrentStep_; }

TStepNode* TAliasQipu::TopLineHead() const {
  const TSteps* line = CurrentStep_ ? TopLevelLine(*CurrentStep_) : nullptr;
  return line ? line->HeadNode() : nullptr;
}

TStepNode* TAliasQipu::GetCurrentStep() const { return isOnInit ? nullptr : CurrentStep_; }

int TAliasQipu::GetTotalSteps() const {
  if (isOnInit || !Content_->CurrentSub()) return 0;
  return Content_->CurrentSub()->Count();
}

int TAliasQipu::GetCurrentSteps() const {
  if (isOnInit || !Content_->CurrentSub()) return 0;
  return Content_->CurrentSub()->CurrentStep();
}

std::string TAliasQipu::GetCurrentStepCountInfo() const {
  std::string info;
  // Climbs from a node to its line and on to the node that line branches from, putting each outer
  // position in front. Step 3 of a variation at step 12 gives "12-3"; without a current node the
  // text is empty.
  for (const TStepNode* node = CurrentStep_; node && node->parent(); node = node->parent()->parent()) {
    const std::string position = std::to_string(node->parent()->CurrentStep());
    info = info.empty() ? position : position + "-" + info;
  }
  return info;
}

int TAliasQipu::GetCurrentColor() const { return CurrentStep_ ? CurrentStep_->GetColor() : 0; }

int TAliasQipu::GetCurrentColor_New() const {
  if (!CurrentStep_) return 0;
  const std::string& shape = CurrentStep_->ShapeStr;
  if (shape.empty()) return CurrentStep_->GetColor();
  // Stones take three characters each, so "BDDWPP" is read at index 3, giving W and the result 2.
  // A shorter text is judged by its first character.
  const char colour = shape[shape.size() >= 3 ? shape.size() - 3 : 0];  // the last stone's colour letter
  return colour == 'B' ? 1 : 2;
}

// Gives -1 when no move follows, which differs from the 0 GetCurrentColor gives without a current
// step.
int TAliasQipu::GetNextColor() const {
  return CurrentStep_ && CurrentStep_->nextNode() ? CurrentStep_->nextNode()->GetColor() : -1;
}

int TAliasQipu::GetLastColor() const { return Content_->CurrentSub() ? Content_->CurrentSub()->LastColor() : 0; }

int TAliasQipu::GetFirstColor() { return Content_->GetFirstColor(); }

std::string TAliasQipu::ShownText(std::string TStepNode::*field) const {
  const TStepNode* node = ShownNode();
  return node ? node->*field : std::string();
}

std::string TAliasQipu::GetCurrentComment() const { return ShownText(&TStepNode::Comment); }

std::string TAliasQipu::GetCurrentGraph() const { return ShownText(&TStepNode::GraphStr); }

std::string TAliasQipu::getChosenPoint() const { return ShownText(&TStepNode::chosenPointStr); }

std::string TAliasQipu::GetCurrentXuanze() const { return ShownText(&TStepNode::xuanzeStr); }

TNodeEndType TAliasQipu::GetCurrentEndType() const {
  return (isOnInit || !CurrentStep_) ? TNodeEndType::tneNone : CurrentStep_->NodeEnd;
}

bool TAliasQipu::checkIfInBranch() const {
  // A top-level line hangs from no node, so a second parent exists only inside a variation.
  return CurrentStep_ && CurrentStep_->parent() && CurrentStep_->parent()->parent();
}

bool TAliasQipu::CheckFirstIsShape() const {
  const TStepNode* head = TopLineHead();
  return head && !head->ShapeStr.empty();
}

int TAliasQipu::GetCommentCount() const {
  // Counts along the top-level line even when the current node lies in a variation below it.
  const TSteps* line = CurrentStep_ ? TopLevelLine(*CurrentStep_) : nullptr;
  return line ? line->GetCommentCount() : 0;
}

std::string TAliasQipu::GetEmoByPosition(int inX, int inY) const {
  const TStepNode* node = ShownNode();
  if (!node || inX < 0 || inY < 0 || inX >= BoardSize || inY >= BoardSize) return {};
  const TSqureInt& board = node->EmoAniBoard;
  const auto x = static_cast<std::size_t>(inX);
  const auto y = static_cast<std::size_t>(inY);
  // The node's table may be smaller than BoardSize, so its real dimensions are checked too.
  // Indexes start at 0, with x first.
  if (x >= board.size() || y >= board[x].size()) return {};
  return board[x][y] > 0 ? "1" : "";
}

int TAliasQipu::GetRefNum() { return Content_->GetRefNum(); }

// The qz:: prefix is needed, as the member of the same name would otherwise hide the free
// function.
std::string TAliasQipu::GetRefZhengjie() { return qz::GetRefZhengjie(*Content_, TextStyle()); }

bool TAliasQipu::DeleteRefNum(int inNum) {
  // As the tree's DeleteRefNum, but a current node inside the removed line is not left behind.
  if (!Content_->SwitchToRefNum(inNum)) return false;
  TSteps* removed = Content_->CurrentSub();
  // Has to be found out before the deletion, since afterwards the current node may no longer exist
  // to be asked for its line.
  const bool holdsCurrent = CurrentStep_ && TopLevelLine(*CurrentStep_) == removed;
  Content_->DeleteItem(removed);
  // Moves on to the current node of whichever line the set now has selected, or to none if no line
  // is left selected.
  if (holdsCurrent) CurrentStep_ = Content_->CurrentSub() ? Content_->CurrentSub()->CurrentNode() : nullptr;
  return false;
}

}  // namespace qz
