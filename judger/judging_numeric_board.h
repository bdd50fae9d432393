#pragma once
#include "record/rules/numeric_board.h"

// The judging library's move-number board. It numbers the moves of the current line without
// gaps: a pass, a handicap node, a marker or a move off the board takes no number and does not
// advance the count.
namespace qz {

class TJudgingNumericBoard : public TNewNumericBoard {
 public:
  // An inSize x inSize board without numbers; RecordError unless 1 <= inSize <= 21.
  explicit TJudgingNumericBoard(int inSize) : TNewNumericBoard(inSize) {}

  // Numbers the moves from the first of inStep's line up to inStep 1, 2, ... (the method argument
  // has no effect); nothing without a node. lastNumber becomes inStep's number; for an inStep
  // without one it is the next number when its column or row is 0, the last number given for a
  // row code of 250 or more, and stays as it was for a point beyond the board. A first move of
  // its line alone is numbered, and lastNumber is 1.
  void writeToCurrent(const TStepNode* inStep, std::uint8_t method = 0) override;
};

}  // namespace qz
