/*
 * Writes move numbers into a square of integers and notes each number that replaces an older one.
 * The writers clear the board first, then send either a chain of linked nodes or the moves of a
 * path text through NumberPoint, and normally leave lastNumber at the newest move. Points come in
 * 1-based, while the array is 0-based.
 */
#include "record/rules/numeric_board.h"

#include <algorithm>

#include "record/tree/node_text_style.h"
#include "record/rules/path_move.h"
#include "record/text/path_text.h"
#include "record/record_error.h"

namespace qz {
namespace {

TSqureInt MakeNumberBoard(int side) {
  if (side < 1 || side > kMaxBoardSize)
    throw RecordError("Board size " + std::to_string(side) + " is outside 1 to " + std::to_string(kMaxBoardSize));
  const auto n = static_cast<std::size_t>(side);
  return TSqureInt(n, TSingleIntLine(n, 0));
}

}  // namespace

TNewNumericBoard::TNewNumericBoard(int inSize) : BoardSize_(inSize), Board_(MakeNumberBoard(inSize)) {}

void TNewNumericBoard::Reset(int inSize) {
  // The board is built first: a refused size throws before any member changes.
  Board_ = MakeNumberBoard(inSize);
  BoardSize_ = inSize;
  EqualString_.clear();
  lastNumber = 0;
}

void TNewNumericBoard::Clear() {
  for (TSingleIntLine& row : Board_) std::fill(row.begin(), row.end(), 0);
  EqualString_.clear();
}

bool TNewNumericBoard::IsNumberable(int x, int y) const {
  return x >= 1 && x <= BoardSize_ && y >= 1 && y <= BoardSize_;
}

int TNewNumericBoard::NumberAt(int x, int y) const {
  if (!IsNumberable(x, y)) return 0;
  return Board_[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
}

bool TNewNumericBoard::StoreNumber(int x, int y, int number) {
  if (!IsNumberable(x, y)) return false;
  Board_[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = number;
  return true;
}

bool TNewNumericBoard::NumberPoint(int x, int y, int number) {
  // The old number must be read before StoreNumber overwrites it.
  const int old = NumberAt(x, y);
  if (old != 0) EqualString_ += std::to_string(number) + "=" + std::to_string(old) + ";";
  return StoreNumber(x, y, number);
}

const TStepNode& TNewNumericBoard::FirstOfLine(const TStepNode& node, int& depth) {
  const TStepNode* head = &node;
  depth = 1;
  for (; head->preNode(); head = head->preNode()) ++depth;
  return *head;
}

void TNewNumericBoard::NumberRun(const TStepNode& first, int count, bool trackLast) {
  int k = 1;
  for (const TStepNode* node = &first; node && k <= count; node = node->nextNode(), ++k) {
    // A skipped node still advances k, so stone, pass, stone shows 1 and 3.
    if (!NumberPoint(node->XValue(), node->YValue(), k)) continue;
    if (trackLast) {
      LastX = node->XValue() - 1;
      LastY = node->YValue() - 1;
    }
  }
}

void TNewNumericBoard::writeToCurrent(const TStepNode* inStep, std::uint8_t /*method*/) {
  if (!inStep) return;
  Clear();
  int depth = 0;
  const TStepNode& head = FirstOfLine(*inStep, depth);
  NumberRun(head, depth, true);
  // When inStep is the fifth node and a pass, the last number is 4.
  lastNumber = IsNumberable(inStep->XValue(), inStep->YValue()) ? depth : depth - 1;
}

void TNewNumericBoard::writeNewToCurrent(const TStepNode* inStep, std::uint8_t /*method*/) {
  if (!inStep) return;
  Clear();
  const TStepNode* start = inStep;
  int count = 1;
  // The walk tests the Tag of the predecessors only; inStep belongs to the run whatever its own
  // Tag.
  for (; start->preNode() && start->preNode()->Tag == kTrialMoveTag; start = start->preNode()) ++count;
  if (start == inStep) return;  // a single trial move shows no number
  NumberRun(*start, count, false);
  lastNumber = IsNumberable(inStep->XValue(), inStep->YValue()) ? count : count - 1;
}

void TNewNumericBoard::writeFromString(std::string_view inStr) {
  Clear();
  int n = 0;
  while (!inStr.empty()) {
    // Cutting the node shortens inStr, which ends the loop even when the node is skipped.
    const auto move = ReadPathNodeMove(CutNextStepNode(inStr), BoardSize_);
    // Skipped nodes leave n alone, so stone, pass, stone shows 1 and 2, unlike in writeToCurrent.
    if (!move || move->y > kLastPointRow) continue;  // passes, handicap nodes, markers, no point part
    NumberPoint(move->x, move->y, ++n);
  }
  lastNumber = n;
}

}  // namespace qz
