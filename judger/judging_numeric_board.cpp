/*
 * Rebuilds the move numbers from scratch by walking from the head of the line to the given step,
 * and derives lastNumber from the running count.
 */
#include "judger/judging_numeric_board.h"

#include "record/tree/node_text_style.h"

namespace qz {

void TJudgingNumericBoard::writeToCurrent(const TStepNode* inStep, std::uint8_t /*method*/) {
  if (!inStep) return;
  Clear();
  int depth = 0;
  const TStepNode& head = FirstOfLine(*inStep, depth);
  int counter = 0;
  // Row codes (250 and above) lie beyond every board, so IsNumberable refuses them too.
  for (const TStepNode* node = &head; node && node != inStep; node = node->nextNode())
    if (IsNumberable(node->XValue(), node->YValue())) NumberPoint(node->XValue(), node->YValue(), ++counter);

  const int x = inStep->XValue();
  const int y = inStep->YValue();
  // The walk above has not run here, so the count is still 0. In the later branches, after three
  // numbered moves, a step in column 0 gives 4 and a marker row gives 3.
  if (&head == inStep) {
    if (IsNumberable(x, y)) NumberPoint(x, y, 1);
    lastNumber = 1;
  } else if (x == 0 || y == 0) {
    lastNumber = counter + 1;
  } else if (y >= kMarkerRowW) {
    lastNumber = counter;
  } else if (IsNumberable(x, y)) {
    NumberPoint(x, y, ++counter);
    lastNumber = counter;
  }
}

}  // namespace qz
