/*
 * Finds groups of stones, counts their liberties and tries out stones to judge what a colour can
 * do on an empty point. A flood fill gathers a group and a second routine counts the empty points
 * around it; the self-atari test runs both on a copy of the board with a trial stone, and the
 * occupation score asks that test first. Point sets are flat lists of x, y pairs while boards are
 * indexed [y][x], so the two orders swap wherever a listed point is looked up.
 */
#include "judger/analysis/liberties.h"

#include <cstdlib>

#include "judger/analysis/board_access.h"
#include "judger/judge_common.h"

namespace qz {

void CollectGroup(int x, int y, int colour, TPointSet& excluded, TPointSet& stones, const TSqureBoard& board,
                  int size) {
  const int v = ValueAt(board, x, y);
  if (!IsStone(v) || (colour != 0 && v != colour)) return;
  // Decided once at the start: an excluded set that comes in empty plays no part and stays empty.
  const bool useExcluded = !excluded.empty();
  auto taken = [&](int px, int py) {
    return PointSetContains(px, py, stones) || (useExcluded && PointSetContains(px, py, excluded));
  };
  auto take = [&](int px, int py) {
    PointSetAdd(px, py, stones);
    if (useExcluded) PointSetAdd(px, py, excluded);
  };
  if (taken(x, y)) return;

  // Depth-first with an explicit stack: a point is taken before the fill goes on from one of its
  // neighbours, so the order matches the recursive fill while large groups cannot exhaust the stack.
  struct Frame {
    int x, y, next;
  };
  std::vector<Frame> stack{{x, y, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == 4) {
      // A stone with no neighbour of its colour is taken only here, once its four directions are
      // used up.
      take(f.x, f.y);
      stack.pop_back();
      continue;
    }
    const TStep step = kOrthogonalSteps[f.next++];
    const int nx = f.x + step.dx;
    const int ny = f.y + step.dy;
    if (nx >= size || ny >= size || ValueAt(board, nx, ny) != v) continue;
    if (useExcluded && PointSetContains(nx, ny, excluded)) continue;
    take(f.x, f.y);
    // The push may move the stack's storage, so f must not be used after it.
    if (!taken(nx, ny)) stack.push_back({nx, ny, 0});
  }
}

TPointSet EmptyNeighbourPoints(int x, int y, const TSqureBoard& board) {
  TPointSet points;
  // Relies on ValueAt giving something other than 0 off the board; otherwise stones on the edge
  // would gain liberties.
  for (const TStep step : kOrthogonalSteps)
    if (ValueAt(board, x + step.dx, y + step.dy) == 0) PointSetAdd(x + step.dx, y + step.dy, points);
  return points;
}

int CountGroupQi(const TPointSet& stones, const TSqureBoard& board) {
  if (stones.size() < 2 || board.empty()) return 0;
  // Listed points are marked so that a listed empty point never counts as its own liberty.
  TSqureBoard copy = board;
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2)
    if (OnSquare(copy, stones[i], stones[i + 1])) copy[stones[i + 1]][stones[i]] = 3;
  TPointSet liberties;
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2)
    PointSetAddAll(EmptyNeighbourPoints(stones[i], stones[i + 1], copy), liberties);
  return PointCount(liberties);
}

bool StepIsSelfAtari(int x, int y, int colour, const TSqureBoard& board) {
  if (!OnSquare(board, x, y)) return false;
  TSqureBoard copy = board;
  copy[y][x] = static_cast<std::uint8_t>(colour);
  // An empty excluded set lets the fill take the whole group around the trial stone.
  TPointSet none;
  TPointSet group;
  CollectGroup(x, y, colour, none, group, copy, static_cast<int>(copy.size()));
  return !group.empty() && CountGroupQi(group, copy) < 2;
}

int ColourContactCount(int x, int y, int colour, bool countMode, const TSqureBoard& board) {
  if (ValueAt(board, x, y) != 0) return 0;
  const int m = MaxIndexOf(board);
  int links = 0;
  for (const TStep step : kOrthogonalSteps)
    if (ValueAt(board, x + step.dx, y + step.dy) == colour) ++links;
  const bool columnEdge = x == 0 || x == m;
  const bool rowEdge = y == 0 || y == m;
  // Diagonals add nothing for a point inside the board. In the corner (0, 0) a stone on (1, 1)
  // adds 1 for each empty point of (0, 1) and (1, 0), so up to 2; along an edge only the empty
  // point on that edge counts.
  for (int dx : {-1, 1}) {
    for (int dy : {-1, 1}) {
      if (ValueAt(board, x + dx, y + dy) != colour) continue;
      const bool alongColumnEmpty = ValueAt(board, x, y + dy) == 0;
      const bool alongRowEmpty = ValueAt(board, x + dx, y) == 0;
      if (columnEdge && rowEdge) {
        links += static_cast<int>(alongColumnEmpty) + static_cast<int>(alongRowEmpty);
      } else if (columnEdge) {
        links += static_cast<int>(alongColumnEmpty);
      } else if (rowEdge) {
        links += static_cast<int>(alongRowEmpty);
      }
    }
  }
  if (countMode) return links;
  return links > 0 ? 1 : 0;
}

int CanOccupyPoint(int x, int y, int colour, const TSqureBoard& board, bool countMode) {
  if (ValueAt(board, x, y) != 0 || StepIsSelfAtari(x, y, colour, board)) return 0;
  int count = 0;
  for (const TStep step : kOrthogonalSteps)
    if (ValueAt(board, x + step.dx, y + step.dy) == colour) ++count;
  // Diagonals count here inside the board too, but need both points between empty: one orthogonal
  // stone and one such diagonal give 1 + 2 = 3.
  for (int dx : {-1, 1})
    for (int dy : {-1, 1})
      if (ValueAt(board, x + dx, y + dy) == colour && ValueAt(board, x + dx, y) == 0 &&
          ValueAt(board, x, y + dy) == 0)
        count += 2;
  if (countMode) return count;
  return count > 0 ? 1 : 0;
}

}  // namespace qz
