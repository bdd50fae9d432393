#pragma once
#include <array>

#include "judger/analysis/board/analysis_types.h"

// Bounds-checked reads of boards and influence squares. The analysis reads neighbours two and
// three steps away and receives points from its callers; every read goes through these so that a
// point off the board reads as "nothing there" instead of past an array.
namespace qz {

// The value a board read gives for a point outside the board: neither empty nor a stone.
inline constexpr int kOffBoard = -1;

// Whether (x, y) lies on the board (its row exists and is long enough).
template <typename Square>
[[nodiscard]] bool OnSquare(const Square& square, int x, int y) {
  return y >= 0 && x >= 0 && y < static_cast<int>(square.size()) && x < static_cast<int>(square[y].size());
}

// board[y][x], or kOffBoard outside the board.
[[nodiscard]] inline int ValueAt(const TSqureBoard& board, int x, int y) {
  return OnSquare(board, x, y) ? board[y][x] : kOffBoard;
}

// What ValueAt reads on CopySqureBoard(board), without making the copy: the board as N x N (N its
// number of rows), a short row reading 0 past its end.
[[nodiscard]] inline int SquareValueAt(const TSqureBoard& board, int x, int y) {
  const int n = static_cast<int>(board.size());
  if (x < 0 || y < 0 || x >= n || y >= n) return kOffBoard;
  const TSingleLine& row = board[static_cast<std::size_t>(y)];
  return x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : 0;
}

// influence[y][x], or 0 outside the square.
[[nodiscard]] inline int BigValueAt(const TSqureSmallInt& influence, int x, int y) {
  return OnSquare(influence, x, y) ? influence[y][x] : 0;
}

// The board of colours a callback yields (no copy is made); empty without a callback.
[[nodiscard]] inline const TSqureBoard& BoardFrom(const TSendBoard& send) {
  static const TSqureBoard kNoBoard;
  return send ? send() : kNoBoard;
}

// The influence square a callback yields; empty without a callback.
[[nodiscard]] inline TSqureSmallInt BigBoardFrom(const TSendBigBoard& send) {
  TSqureSmallInt big;
  if (send) send(big);
  return big;
}

// The largest coordinate of a square: its number of rows less one.
template <typename Square>
[[nodiscard]] int MaxIndexOf(const Square& square) {
  return static_cast<int>(square.size()) - 1;
}

// One step to a neighbouring point.
struct TStep {
  int dx;
  int dy;
};

// The orthogonal steps in the order the fills and scans take them: left, right, up, down.
inline constexpr std::array<TStep, 4> kOrthogonalSteps = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

[[nodiscard]] constexpr bool IsStone(int value) { return value == 1 || value == 2; }

// The stone values of the influence square and the markers the fills and count boards write.
inline constexpr int kBlackStoneValue = 9999;
inline constexpr int kContestedValue = 6666;
inline constexpr int kTakenValue = 5555;

}  // namespace qz
