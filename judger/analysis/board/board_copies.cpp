/*
 * Builds square copies through one shared template and writes a mark at listed points, testing
 * each pair against the board before the write.
 */
#include "judger/analysis/board/board_copies.h"

#include <algorithm>

#include "judger/analysis/board/board_access.h"

namespace qz {
namespace {

template <typename Square>
Square CopySquare(const Square& src) {
  const std::size_t n = src.size();
  // Rows start as n zeros and take at most n values: with 3 rows, a row of 2 ends in one 0 and a
  // row of 5 loses its last two.
  Square copy(n, typename Square::value_type(n, 0));
  for (std::size_t y = 0; y < n; ++y)
    std::copy_n(src[y].begin(), std::min(n, src[y].size()), copy[y].begin());
  return copy;
}

}  // namespace

TSqureBoard CopySqureBoard(const TSqureBoard& src) { return CopySquare(src); }

TSqureSmallInt CopySmallIntSqure(const TSqureSmallInt& src) { return CopySquare(src); }

void MarkPointsOnBoard(const TPointSet& points, TSqureBoard& board, int value) {
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    if (OnSquare(board, points[i], points[i + 1])) board[points[i + 1]][points[i]] = static_cast<std::uint8_t>(value);
}

}  // namespace qz
