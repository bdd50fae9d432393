#pragma once
#include <vector>

#include "record/tree/step_node.h"

namespace qz {

// A continuation of a node labelled with a choice letter: its 1-based point.
struct BranchLetter {
  char letter = 'A';
  int column = 0;
  int row = 0;
};

// The choice letters of a node with variation lines: "A" for its next move when it has one, then
// the next letters for the heads of its variation lines from the leftmost to the right. None for
// a node without variation lines.
[[nodiscard]] std::vector<BranchLetter> BranchLetters(const TStepNode& node);

}  // namespace qz
