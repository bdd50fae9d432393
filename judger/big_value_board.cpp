/*
 * Holds a square grid of 16-bit values, indexed row first, with a sentinel for points that have
 * none. Both writers take points as a flat x, y list and change only those that pass the bounds
 * check. Later writes replace earlier ones, and other points keep their value until cleared.
 */
#include "judger/big_value_board.h"

#include <algorithm>
#include <string>

#include "judger/analysis/board/board_access.h"
#include "judger/judge_error.h"
#include "record/tree/board_common.h"

namespace qz {

TBigValueBoard::TBigValueBoard(int inSize) {
  // Tested before the cast, since a negative size would turn into a huge unsigned one.
  if (inSize < 1 || inSize > kMaxBoardSize)
    throw JudgeError("An influence board cannot have " + std::to_string(inSize) + " lines");
  const auto n = static_cast<std::size_t>(inSize);
  Board.assign(n, TSingleSmallInt(n, kNoBigValue));
}

void TBigValueBoard::Clear() {
  for (TSingleSmallInt& row : Board) std::fill(row.begin(), row.end(), kNoBigValue);
}

void TBigValueBoard::FillValue(const TSmallInts& DataBlock, const TPointSet& CorData) {
  // Three values with five coordinates give min(3, 2) = 2 points; the odd coordinate is dropped.
  const std::size_t count = std::min(DataBlock.size(), CorData.size() / 2);
  for (std::size_t k = 0; k < count; ++k) {
    const int x = CorData[2 * k];
    const int y = CorData[2 * k + 1];
    // A skipped point still uses up its value, so later pairs stay aligned.
    if (OnSquare(Board, x, y)) Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = DataBlock[k];
  }
}

void TBigValueBoard::CopyPartData(const TPointSet& CorData, const TSqureSmallInt& inBoard) {
  // Writing i + 1 < size() avoids size() - 1, which would wrap on an empty list.
  for (std::size_t i = 0; i + 1 < CorData.size(); i += 2) {
    const int x = CorData[i];
    const int y = CorData[i + 1];
    if (OnSquare(Board, x, y) && OnSquare(inBoard, x, y))
      Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
          inBoard[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
  }
}

}  // namespace qz
