/*
 * One running letter serves the next move and the variation heads, so without a next move the
 * first line gets "A", a line without a head uses none, and labelling stops after "Z".
 */
#include "boardview/branch_letters.h"

#include "record/tree/sub_steps.h"

namespace qz {

std::vector<BranchLetter> BranchLetters(const TStepNode& node) {
  std::vector<BranchLetter> letters;
  const TSubSteps* lines = node.SubSteps();
  if (!node.HasVariations() || !lines) return letters;
  char letter = 'A';
  if (const TStepNode* next = node.nextNode()) letters.push_back({letter++, next->XValue(), next->YValue()});
  for (int i = 0; i < lines->Count() && letter <= 'Z'; ++i)
    if (const TStepNode* head = lines->Item(i)->HeadNode()) letters.push_back({letter++, head->XValue(), head->YValue()});
  return letters;
}

}  // namespace qz
