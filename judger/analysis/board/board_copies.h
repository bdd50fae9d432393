#pragma once
#include "judger/analysis/board/analysis_types.h"

// Copies of boards and squares, and writes of one value at the points of a set.
namespace qz {

// An N x N copy of src (N its number of rows; short rows are padded with 0); an empty src gives
// an empty board.
[[nodiscard]] TSqureBoard CopySqureBoard(const TSqureBoard& src);

// An N x N copy of a square of 16-bit values, as CopySqureBoard.
[[nodiscard]] TSqureSmallInt CopySmallIntSqure(const TSqureSmallInt& src);

// board[y][x] := value for every pair of points that lies on the board; pairs off the board are
// skipped.
void MarkPointsOnBoard(const TPointSet& points, TSqureBoard& board, int value);

// Whether two packed boards are equal byte for byte.
[[nodiscard]] inline bool SameBoardImage(const TSelfDefinedData& a, const TSelfDefinedData& b) { return a == b; }

}  // namespace qz
