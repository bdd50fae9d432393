/*
 * Finds dragons through the stones next to a point, and gathers the opponents around a whole
 * dragon from that one search. NearDragonsOf visits every stone of D, DragonsBesidePoint repeats
 * the search at one point over a shrinking list, and DragonBesidePoint checks the colour on the
 * board before it looks into the dragons, so board and list must describe the same position.
 */
#include "judger/analysis/builders/dragon_searches.h"
#include "judger/analysis/builders/object_lists.h"

#include <algorithm>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/dragons/dragon_links.h"

namespace qz {

TDragon* DragonBesidePoint(int x, int y, const TSqureBoard& board, const TDragonList& dragons, int colour) {
  if (dragons.empty()) return nullptr;
  const int size = static_cast<int>(board.size());
  for (const TStep s : kOrthogonalSteps) {
    const int nx = x + s.dx;
    const int ny = y + s.dy;
    if (nx < 0 || ny < 0 || nx >= size || ny >= size || ValueAt(board, nx, ny) != colour) continue;
    for (TDragon* d : dragons)
      if (PointInDragon(nx, ny, *d)) return d;
  }
  return nullptr;
}

TDragonList DragonsBesidePoint(int x, int y, const TSqureBoard& board, const TDragonList& dragons, int colour) {
  TDragonList rest = dragons;
  TDragonList found;
  while (!rest.empty()) {
    // Each dragon found leaves the private list, so the next search gets past it to another one;
    // the caller's list keeps its entries.
    TDragon* d = DragonBesidePoint(x, y, board, rest, colour);
    if (d == nullptr) break;
    found.push_back(d);
    rest.erase(std::find(rest.begin(), rest.end(), d));
  }
  return found;
}

TDragonList NearDragonsOf(const TDragon* D, const TDragonList& dragons, const TSqureBoard& board) {
  TDragonList near;
  if (D == nullptr) return near;
  const int opponent = D->Color() == 1 ? 2 : 1;
  ForEachPoint(D->Dragon(), [&](int x, int y) {
    for (TDragon* e : DragonsBesidePoint(x, y, board, dragons, opponent)) AppendOnce(near, e);
  });
  return near;
}

}  // namespace qz
