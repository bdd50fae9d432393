#pragma once
#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/point_sets.h"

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

// Reads a board as ValueAt reads a copy of it (CopySqureBoard) with the points of a set written
// as mark (MarkPointsOnBoard), without making the copy: the tests that mark a group to read past
// it ask many points and change nothing.
class TMarkedBoard {
 public:
  TMarkedBoard(const TSqureBoard& board, const TPointSet& points, int mark)
      : board_(board), marked_(points), mark_(mark) {}
  [[nodiscard]] int operator()(int x, int y) const {
    const int v = SquareValueAt(board_, x, y);
    return v != kOffBoard && marked_.Has(x, y) ? mark_ : v;
  }
  [[nodiscard]] int MaxIndex() const { return MaxIndexOf(board_); }

 private:
  const TSqureBoard& board_;
  TPointBits marked_;
  int mark_;
};

// Whether two packed boards are equal byte for byte.
[[nodiscard]] inline bool SameBoardImage(const TSelfDefinedData& a, const TSelfDefinedData& b) { return a == b; }

}  // namespace qz
