#include "judger/analysis/board/liberties.h"

#include <cstdlib>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/depth_first_walk.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/judge_common.h"

namespace qz {

void CollectGroup(int x, int y, int colour, TPointSet& excluded, TPointSet& stones, const TSqureBoard& board,
                  int size) {
  const int v = ValueAt(board, x, y);
  if (!IsStone(v) || (colour != 0 && v != colour)) return;
  const bool useExcluded = !excluded.empty();
  TPointBits inStones(stones);
  TPointBits inExcluded;
  if (useExcluded) inExcluded.AddAll(excluded);
  auto taken = [&](int px, int py) { return inStones.Has(px, py) || (useExcluded && inExcluded.Has(px, py)); };
  auto take = [&](int px, int py) {
    PointSetAdd(px, py, stones, inStones);
    if (useExcluded) PointSetAdd(px, py, excluded, inExcluded);
  };
  if (taken(x, y)) return;

  // A point is taken before the fill enters its first neighbour of the group, and at the latest
  // when the fill leaves it.
  WalkDepthFirst(
      x, y,
      [&](int px, int py, int nx, int ny) {
        if (nx >= size || ny >= size || ValueAt(board, nx, ny) != v) return WalkStep::Skip;
        if (useExcluded && inExcluded.Has(nx, ny)) return WalkStep::Skip;
        take(px, py);
        return taken(nx, ny) ? WalkStep::Skip : WalkStep::Enter;
      },
      take);
}

TPointSet EmptyNeighbourPoints(int x, int y, const TSqureBoard& board) {
  TPointSet points;
  for (const TStep step : kOrthogonalSteps)
    if (ValueAt(board, x + step.dx, y + step.dy) == 0) PointSetAdd(x + step.dx, y + step.dy, points);
  return points;
}

int EmptyNeighbourCount(int x, int y, const TSqureBoard& board) {
  int count = 0;
  for (const TStep step : kOrthogonalSteps) count += ValueAt(board, x + step.dx, y + step.dy) == 0 ? 1 : 0;
  return count;
}

int CountGroupQi(const TPointSet& stones, const TSqureBoard& board) {
  if (stones.size() < 2 || board.empty()) return 0;
  // Listed points read as taken so that a listed empty point never counts as its own liberty.
  const TPointBits listed(stones);
  TPointBits liberties;
  int count = 0;
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2)
    for (const TStep step : kOrthogonalSteps) {
      const int nx = stones[i] + step.dx;
      const int ny = stones[i + 1] + step.dy;
      if (ValueAt(board, nx, ny) == 0 && !listed.Has(nx, ny) && liberties.Add(nx, ny)) ++count;
    }
  return count;
}

TPointSet GroupLiberties(const TPointSet& stones, int colour, const TSqureBoard& board) {
  TPointSet liberties;
  CollectGroupQis(stones, colour, board, liberties);
  return liberties;
}

int CollectGroupQis(const TPointSet& stones, int colour, const TSqureBoard& board, TPointSet& liberties) {
  if (board.empty()) return kNoBoardQi;
  // A counted liberty reads as 3 so that a liberty shared by two stones counts once; the board is
  // read as its N x N copy would be.
  TPointBits counted;
  TPointBits listed(liberties);
  liberties.reserve(liberties.size() + stones.size() * 4);
  const auto read = [&](int x, int y) { return counted.Has(x, y) ? 3 : SquareValueAt(board, x, y); };
  int count = 0;
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
    const int x = stones[i];
    const int y = stones[i + 1];
    if (read(x, y) != colour) continue;
    for (const TStep step : kOrthogonalSteps) {
      const int nx = x + step.dx;
      const int ny = y + step.dy;
      if (read(nx, ny) != 0) continue;
      ++count;
      counted.Add(nx, ny);
      PointSetAdd(nx, ny, liberties, listed);
    }
  }
  return count;
}

int QiAfterStep(const TPointSet& stones, int colour, int x, int y, const TSqureBoard& board) {
  if (stones.size() < 2 || !OnSquare(board, x, y)) return 0;
  TSqureBoard copy = board;
  copy[y][x] = static_cast<std::uint8_t>(colour);
  TPointSet group = stones;
  PointSetAdd(x, y, group);
  TPointSet liberties;
  return CollectGroupQis(group, colour, copy, liberties);
}

xyLines NeighbourOpponentGroups(const TPointSet& stones, const TSqureBoard& board) {
  xyLines groups;
  TPointSet collected;
  const int size = static_cast<int>(board.size());
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
    const int x = stones[i];
    const int y = stones[i + 1];
    const int opponent = Opponent(ValueAt(board, x, y));
    for (const TStep step : kOrthogonalSteps) {
      const int nx = x + step.dx;
      const int ny = y + step.dy;
      if (ValueAt(board, nx, ny) != opponent || PointSetContains(nx, ny, collected)) continue;
      TPointSet none;
      TPointSet& group = groups.emplace_back();
      CollectGroup(nx, ny, opponent, none, group, board, size);
      PointSetAddAll(group, collected);
    }
  }
  return groups;
}

void FillStonesInBox(int x, int y, TPointSet& points, bool& escapes, int size, int colour, const TPointBox& box,
                     TSqureBoard& board) {
  escapes = false;
  const auto inBox = [&](int px, int py) {
    return px >= box.minX && px <= box.maxX && py >= box.minY && py <= box.maxY;
  };
  const auto inBoard = [&](int px, int py) { return px < size && py < size && OnSquare(board, px, py); };
  // Taking a point writes 3 over its stone, so the walk never enters a point twice.
  const auto take = [&](int px, int py) {
    if (!inBox(px, py) || ValueAt(board, px, py) != colour || PointSetContains(px, py, points)) return false;
    PointSetAdd(px, py, points);
    board[py][px] = 3;
    return true;
  };
  if (!inBoard(x, y) || !take(x, y)) return;
  WalkDepthFirst(x, y, [&](int nx, int ny) {
    if (!inBoard(nx, ny) || ValueAt(board, nx, ny) != colour) return WalkStep::Skip;
    if (!inBox(nx, ny)) escapes = true;
    return take(nx, ny) ? WalkStep::Enter : WalkStep::Skip;
  });
}

bool StepIsSelfAtari(int x, int y, int colour, const TSqureBoard& board) {
  if (!OnSquare(board, x, y) || !IsStone(colour)) return false;
  // The board as it would be with the stone on (x, y); the group's liberties are its distinct
  // empty neighbours, so the order of the fill does not matter, and the fill stops at the second.
  const auto read = [&](int px, int py) { return px == x && py == y ? colour : ValueAt(board, px, py); };
  const int size = static_cast<int>(board.size());
  TPointBits group;
  group.Add(x, y);
  TPointBits liberties;
  int count = 0;
  return WalkDepthFirst(x, y, [&](int nx, int ny) {
    const int v = read(nx, ny);
    if (v == 0 && liberties.Add(nx, ny) && ++count >= 2) return WalkStep::Stop;
    return v == colour && nx < size && ny < size && group.Add(nx, ny) ? WalkStep::Enter : WalkStep::Skip;
  });
}

int ColourContactCount(int x, int y, int colour, bool countMode, const TSqureBoard& board) {
  return ColourContactCountOn(x, y, colour, countMode, MaxIndexOf(board),
                              [&](int px, int py) { return ValueAt(board, px, py); });
}

namespace {

// Calls visit(x, y, weight) for each stone of colour linked to (x, y): the orthogonal neighbours
// holding colour (weight 1, left, right, up, down), then the diagonal points holding colour whose
// two points between them and (x, y) are both empty (weight 2).
template <typename Visit>
void ForEachLinkedStone(int x, int y, int colour, const TSqureBoard& board, Visit visit) {
  for (const TStep step : kOrthogonalSteps)
    if (ValueAt(board, x + step.dx, y + step.dy) == colour) visit(x + step.dx, y + step.dy, 1);
  for (int dx : {-1, 1})
    for (int dy : {-1, 1})
      if (ValueAt(board, x + dx, y + dy) == colour && ValueAt(board, x + dx, y) == 0 &&
          ValueAt(board, x, y + dy) == 0)
        visit(x + dx, y + dy, 2);
}

}  // namespace

int CanOccupyPoint(int x, int y, int colour, const TSqureBoard& board, bool countMode) {
  if (ValueAt(board, x, y) != 0 || StepIsSelfAtari(x, y, colour, board)) return 0;
  int count = 0;
  ForEachLinkedStone(x, y, colour, board, [&](int, int, int weight) { count += weight; });
  if (countMode) return count;
  return count > 0 ? 1 : 0;
}

int CollectLinkPoints(int x, int y, int colour, TPointSet& points, const TSqureBoard& board) {
  if (ValueAt(board, x, y) != 0) return 0;
  if (StepIsSelfAtari(x, y, colour, board)) {
    points.clear();
    return 0;
  }
  TPointSet linked;
  int count = 0;
  ForEachLinkedStone(x, y, colour, board, [&](int px, int py, int weight) {
    if (PointSetContains(px, py, points) || !PointSetAdd(px, py, linked)) return;
    count += weight;
  });
  points = std::move(linked);
  return count;
}

}  // namespace qz
