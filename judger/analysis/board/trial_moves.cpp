/*
 * Tries the stone on a copy, counts its own group's liberties there before any capture, then takes
 * off each opponent neighbour group that has none left; the caller's board is written only when
 * something is captured.
 */
#include "judger/analysis/board/trial_moves.h"

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/liberties.h"

namespace qz {

bool PlayStoneOnBoard(int x, int y, int colour, TSqureBoard& board, int& captured) {
  if (ValueAt(board, x, y) != 0) return false;
  TSqureBoard copy = board;
  copy[y][x] = static_cast<std::uint8_t>(colour);
  captured = 0;
  const int size = static_cast<int>(copy.size());
  TPointSet none;
  TPointSet own;
  CollectGroup(x, y, colour, none, own, copy, size);
  const int liberties = CountGroupQi(own, copy);

  const int opponent = Opponent(colour);
  bool capturedAny = false;
  const TStep order[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const TStep step : order) {
    const int nx = x + step.dx;
    const int ny = y + step.dy;
    if (ValueAt(copy, nx, ny) != opponent) continue;
    TPointSet group;
    CollectGroup(nx, ny, opponent, none, group, copy, size);
    if (CountGroupQi(group, copy) != 0) continue;
    board[y][x] = static_cast<std::uint8_t>(colour);
    MarkPointsOnBoard(group, board, 0);
    // The copy loses the group too, so a group touching the stone on two sides reads as empty at
    // the second neighbour: 5 stones add 5 to captured, not 10.
    MarkPointsOnBoard(group, copy, 0);
    captured += PointCount(group);
    capturedAny = true;
  }
  return liberties > 0 || capturedAny;
}

}  // namespace qz
