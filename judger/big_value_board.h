#pragma once
#include <cstdint>

#include "judger/analysis/board/analysis_types.h"

// A copy of influence values for display: one signed 16-bit value a point, [y][x], 9999 where a
// point has no value.
namespace qz {

// The value of a point without an influence value.
inline constexpr std::int16_t kNoBigValue = 9999;

class TBigValueBoard {
 public:
  // An inSize x inSize board without values (Create); JudgeError unless 1 <= inSize <= 21.
  explicit TBigValueBoard(int inSize);

  // Every point without a value.
  void Clear();
  // Gives the k-th point of CorData the k-th value of DataBlock, for as many values as both hold;
  // points off the board are skipped.
  void FillValue(const TSmallInts& DataBlock, const TPointSet& CorData);
  // Copies inBoard's value at every point of CorData that lies on both boards.
  void CopyPartData(const TPointSet& CorData, const TSqureSmallInt& inBoard);

  // Number of lines.
  [[nodiscard]] int BoardSize() const { return static_cast<int>(Board.size()); }

  TSqureSmallInt Board;  // the values, [y][x]
};

}  // namespace qz
