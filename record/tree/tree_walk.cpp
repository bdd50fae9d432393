#include "record/tree/tree_walk.h"

#include "record/tree/sub_steps.h"

namespace qz {
namespace {

// The first line from line rightwards (or leftwards) that holds nodes.
TSteps* NonEmpty(TSteps* line, bool toRight) {
  while (line && !line->HeadNode()) line = toRight ? line->Right() : line->Left();
  return line;
}

// The node visited last in the walk of node's subtree below its own line position: the end of
// its rightmost variation, descending while that end has variations of its own.
const TStepNode* LastOfVariations(const TStepNode* node) {
  while (node->HasVariations()) {
    const TSubSteps& set = *node->SubSteps();
    const TSteps* line = NonEmpty(set.Item(set.Count() - 1), false);
    if (!line) break;
    node = line->LastNode();
  }
  return node;
}

// The node after the end of line: the head of the next line to its right, else the continuation
// of the node the line branches from (or what follows that node's own line).
TStepNode* AfterLine(const TSteps* line) {
  while (line) {
    if (TSteps* right = NonEmpty(line->Right(), true)) return right->HeadNode();
    const TStepNode* from = line->parent();
    if (!from) return nullptr;
    if (from->nextNode()) return from->nextNode();
    line = from->parent();
  }
  return nullptr;
}

}  // namespace

TSteps* TopLevelLine(const TStepNode& node) {
  TSteps* line = node.parent();
  while (line && line->parent()) line = line->parent()->parent();
  return line;
}

bool IsLeaf(const TStepNode& node) { return !node.HasVariations() && !node.nextNode(); }

TStepNode* NextInTraversal(const TStepNode& node) {
  if (node.HasVariations())
    if (TSteps* first = NonEmpty(node.SubSteps()->Item(0), true)) return first->HeadNode();
  if (node.nextNode()) return node.nextNode();
  return AfterLine(node.parent());
}

TStepNode* PreviousInTraversal(const TStepNode& node) {
  if (const TStepNode* before = node.preNode()) return const_cast<TStepNode*>(LastOfVariations(before));
  const TSteps* line = node.parent();
  if (!line) return nullptr;
  if (const TSteps* left = NonEmpty(line->Left(), false))
    return const_cast<TStepNode*>(LastOfVariations(left->LastNode()));
  return line->parent();
}

}  // namespace qz
