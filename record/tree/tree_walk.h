#pragma once
#include "record/tree/step_node.h"
#include "record/tree/steps.h"

// Walks of a move tree in traversal order: from a node first into its variations (left to right,
// each completely), then along its own continuation; when a line ends, on to the line to its
// right, and after the last line of a set back to the continuation of the node the set branches
// from. Top-level lines are visited left to right. Empty lines are passed over.
namespace qz {

// The top-level line that holds node, walking up through the nodes lines branch from; none for
// a node outside a line.
[[nodiscard]] TSteps* TopLevelLine(const TStepNode& node);

// The node after node in traversal order; none at the end of the walk.
[[nodiscard]] TStepNode* NextInTraversal(const TStepNode& node);

// The node before node in traversal order (the exact mirror of NextInTraversal); none at the
// start of the walk.
[[nodiscard]] TStepNode* PreviousInTraversal(const TStepNode& node);

// True when the node has neither a variation nor a continuation.
[[nodiscard]] bool IsLeaf(const TStepNode& node);

}  // namespace qz
