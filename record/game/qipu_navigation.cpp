// Moving the record's current position: step codes, switching top-level lines and path texts.
#include "record/game/alias_qipu.h"
#include "record/text/path_text.h"

namespace qz {
namespace {

// Step codes of GotoStep.
enum class TStepCode : int { Top = -1, Back = -2, Forward = -3, Head = -4, End = -5, TenForward = -6, TenBack = -7 };

// The number of moves covered by TenForward and TenBack.
constexpr int kLongStep = 10;

}  // namespace

// Keeps CurrentStep_ and the current node of its line in step. The node must not be null and must
// belong to a line. Lines further up are not touched; SetCurrentStep does that.
void TAliasQipu::MoveTo(TStepNode* node) {
  CurrentStep_ = node;
  node->parent()->SetCurrentNode(node);
}

// Does nothing without a current node in a line. Cases that break out of the switch clear isOnInit
// at the end, even when the position could not move; cases that return leave the flag as they set
// or found it.
void TAliasQipu::GotoStep(int index) {
  TStepNode* const c = CurrentStep_;
  if (!c || !c->parent()) return;
  TSteps& line = *c->parent();
  // On the initial position the first move of a top-level line is the next position.
  const bool beforeFirstMove = isOnInit && !c->preNode() && !line.parent();
  // Any int may be cast to this enum, as its underlying type is int. A value that is no step code
  // ends in the default case and changes nothing.
  switch (static_cast<TStepCode>(index)) {
    case TStepCode::Top:
      Content_->GotoTopest();
      if (Content_->CurrentSub()) CurrentStep_ = Content_->CurrentSub()->CurrentNode();
      return;
    case TStepCode::Back:
      if (c->preNode()) {
        MoveTo(c->preNode());
      } else if (line.parent()) {
        // Going back from the first node of a branch leaves the branch for the node it hangs from.
        MoveTo(line.parent());
      } else {
        // CurrentStep_ stays on the first move and only the flag changes, so the flag has to be
        // read together with the node.
        isOnInit = true;  // before the first move lies the initial position
        return;
      }
      break;
    case TStepCode::Forward:
      // From the initial position the next move is the node that is already current, so c itself
      // is the target.
      if (beforeFirstMove) MoveTo(c);
      else if (c->nextNode()) MoveTo(c->nextNode());
      break;
    case TStepCode::Head: MoveTo(line.HeadNode()); break;
    case TStepCode::End: MoveTo(line.LastNode()); break;
    case TStepCode::TenForward: {
      TStepNode* node = c;
      // Leaving the initial position counts as the first of the ten steps. From there the loop
      // takes nine links and lands on move 10; from move 3 it takes ten and lands on move 13. A
      // shorter line stops at its last node.
      for (int i = beforeFirstMove ? 1 : 0; i < kLongStep && node->nextNode(); ++i) node = node->nextNode();
      MoveTo(node);
      break;
    }
    case TStepCode::TenBack: {
      TStepNode* node = c;
      // Stays within the line: move 13 leads to move 3, and move 5 stops at move 1 instead of
      // going up to the parent node.
      for (int i = 0; i < kLongStep && node->preNode(); ++i) node = node->preNode();
      MoveTo(node);
      return;  // leaves isOnInit as it was
    }
    default: return;
  }
  isOnInit = false;
}

// Makes inStep current and selects the way to it on every level above, so lines and lists lead
// back to the same node. Null only clears CurrentStep_. The isOnInit flag is not changed.
void TAliasQipu::SetCurrentStep(TStepNode* inStep) {
  CurrentStep_ = inStep;
  // The line's parent is the node it branches from; a top-level line has none, which ends the
  // loop.
  for (TStepNode* node = inStep; node && node->parent(); node = node->parent()->parent()) {
    TSteps* line = node->parent();
    line->SetCurrentNode(node);
    if (line->parentM()) line->parentM()->SetCurrentSub(line);
  }
}

// Moves the record as well as answering: a node that is found becomes the current one. The initial
// position gives null.
TStepNode* TAliasQipu::GetCurrentStepNode(int inCount) {
  TSteps* line = Content_->CurrentSub();
  if (isOnInit || !line) return nullptr;
  TStepNode* node = line->getCurrentStepNode(inCount);
  if (node) MoveTo(node);
  return node;
}

bool TAliasQipu::SwitchToMain() { return FollowSwitch(Content_->SwitchToMain()); }

bool TAliasQipu::SwitchToMainSolve() { return FollowSwitch(Content_->SwitchToMainSolve()); }

bool TAliasQipu::SwitchToRef() { return FollowSwitch(Content_->SwitchToRef()); }

bool TAliasQipu::SwitchToNextRef() { return FollowSwitch(Content_->SwitchToNextRef()); }

bool TAliasQipu::SwitchToPreRef() { return FollowSwitch(Content_->SwitchToPreRef()); }

bool TAliasQipu::SwitchToRefNum(int inNum) { return FollowSwitch(Content_->SwitchToRefNum(inNum)); }

// The switch has already run as the argument. The current node is then taken from the selected
// line whether or not the switch succeeded, so CurrentStep_ follows Content_.
bool TAliasQipu::FollowSwitch(bool result) {
  if (Content_->CurrentSub()) CurrentStep_ = Content_->CurrentSub()->CurrentNode();
  return result;
}

namespace {

// The path text; with the braced form, braces around a top-level line's part are dropped.
template <typename PathForm>
std::string PathToCurrent(const TStepNode* current, bool isOnInit, bool NotRecV, TNodeTextStyle style,
                          PathForm form) {
  // On the initial position CurrentStep_ may still be the first move, so the flag has to be tested
  // too.
  if (isOnInit || !current) return {};
  if (NotRecV) return form(*current, nullptr, style);
  std::string text = form(*current, current, style);
  // Cuts the first and the last character: "{abc}" has size 5, so three characters from index 1
  // remain, "abc".
  if (text.starts_with('{')) text = text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

std::string TAliasQipu::GetToCurrent(bool NotRecV) const {
  return PathToCurrent(CurrentStep_, isOnInit, NotRecV, style_, &StepStrToTop);
}

std::string TAliasQipu::GetToCurrentWithComment(bool NotRecV) const {
  return PathToCurrent(CurrentStep_, isOnInit, NotRecV, style_, &StepStrToTopWithComment);
}

}  // namespace qz
