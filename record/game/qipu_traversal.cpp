// Walks of the whole tree: comment search, exercise answers and solution paths.
#include "record/game/alias_qipu.h"
#include "record/text/path_text.h"
#include "record/text/record_text_reader.h"
#include "record/text/record_text_writer.h"
#include "record/tree/tree_walk.h"

namespace qz {

bool TAliasQipu::GotoComment(TStepNode* (*step)(const TStepNode&)) {
  if (!CurrentStep_) return false;
  for (TStepNode* node = step(*CurrentStep_); node; node = step(*node)) {
    if (!node->CheckIfCommentsExists()) continue;
    SetCurrentStep(node);
    return true;
  }
  return false;
}

bool TAliasQipu::GotoNextComment() { return GotoComment(&NextInTraversal); }

bool TAliasQipu::GotoPreComment() { return GotoComment(&PreviousInTraversal); }

int TAliasQipu::GetCommentIndex() const {
  int index = 0;
  for (const TStepNode* node = CurrentStep_; node; node = PreviousInTraversal(*node))
    if (node->CheckIfCommentsExists()) ++index;
  return index;
}

bool TAliasQipu::CheckAllStepsHasAns() {
  const TStepNode* first = TopLineHead();
  if (!first) return false;
  if (!first->chosenPointStr.empty()) return true;
  for (const TStepNode* node = first; node; node = NextInTraversal(*node))
    if (IsLeaf(*node) && node->NodeEnd == TNodeEndType::tneNone) return false;
  return true;
}

void TAliasQipu::FillAnsWithColor(std::uint8_t inColor) {
  TStepNode* first = TopLineHead();
  if (!first || !first->chosenPointStr.empty()) return;
  const std::uint8_t rightColour = inColor == 1 ? 1 : 2;
  bool recorded = false;
  for (TStepNode* node = first; node; node = NextInTraversal(*node)) {
    if (!IsLeaf(*node) || node->NodeEnd != TNodeEndType::tneNone) continue;
    const bool right = node->GetColor() == rightColour;
    node->NodeEnd = right ? TNodeEndType::tneSolve : TNodeEndType::tneError;
    if (!right || recorded) continue;
    // The first right path becomes the main solution line at the right end of the top-level
    // lines, where the walk reaches it later and gives its leaf its verdict too.
    recorded = true;
    AddSolutionLine(*node);
  }
}

void TAliasQipu::AddSolutionLine(const TStepNode& leaf) {
  std::string text;  // the bare texts from the top-level line's first node down to the leaf
  for (const TStepNode* node = &leaf; node; node = node->preNode() ? node->preNode() : node->parent()->parent())
    text = sgfstr_pure(*node, style_) + text;
  TSteps& solution = Content_->AddItem();
  solution.selfType = TListType::tlMainSolve;
  qz::AddStep(solution, text, DrawingDataStream, style_);
  WireLine(solution, false);
}

void TAliasQipu::CollectJie(TStepNode* node, std::string& out) {
  for (; node; node = node->nextNode()) {
    if (node->NodeEnd == TNodeEndType::tneSolve && !node->nextNode()) out += StepStrToTop_pure(*node, style_) + "`";
    out += GetJieString(node);
  }
}

std::string TAliasQipu::GetJieString(TStepNode* rootNode) {
  if (!rootNode || !rootNode->SubSteps() || !rootNode->SubSteps()->CurrentSub()) return {};
  std::string out;
  TSteps* current = rootNode->SubSteps()->CurrentSub();
  const auto visit = [&](TSteps* line) {
    line->SetCurrentNode(line->HeadNode());
    CollectJie(line->HeadNode(), out);
  };
  visit(current);
  for (TSteps* line = current->Left(); line; line = line->Left()) visit(line);
  for (TSteps* line = current->Right(); line; line = line->Right()) visit(line);
  return out;
}

std::string TAliasQipu::GetJie() {
  if (!CurrentStep_) return {};
  TSteps* top = TopLevelLine(*CurrentStep_);
  if (!top || !top->HeadNode()) return {};
  top->SetCurrentNode(top->HeadNode());  // the top-level line is left at its first node
  isOnInit = false;
  std::string out;
  CollectJie(top->HeadNode(), out);
  return out;
}

std::string TAliasQipu::GetXing() {
  TStepNode* head = TopLineHead();
  if (!head) return {};
  head->parent()->SetCurrentNode(head);  // the top-level line is left at its first node
  isOnInit = false;
  return sgfstr_pure(*head, style_);
}

}  // namespace qz
