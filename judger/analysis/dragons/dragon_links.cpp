#include "judger/analysis/dragons/dragon_links.h"

#include <algorithm>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/diagonal_steps.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/areas/valued_area.h"

namespace qz {
namespace {

// The signed gap between two ranges of lines: how far the second starts after the first ends,
// or the first after the second; overlapping ranges give a gap below 1.
int Gap(int min1, int max1, int min2, int max2) { return max1 < min2 ? min2 - max1 : min1 - max2; }

// DiagonalLinkToSet on a board read through read(x, y), with inPoints(x, y) the test of the set.
template <typename Read, typename InPoints>
bool DiagonalLinkOn(int x, int y, int colour, int maxIndex, const Read& read, const InPoints& inPoints) {
  for (const TStep s : DiagonalSteps(GetPointPosition(x, y, maxIndex), TDiagonalOrder::Link)) {
    const int dx = x + s.dx;
    const int dy = y + s.dy;
    if (read(dx, dy) != colour || !inPoints(dx, dy)) continue;
    return read(dx, y) == 0 || read(x, dy) == 0;
  }
  return false;
}

}  // namespace

bool DragonsShareArea(const TDragon& d1, const TDragon& d2) {
  const TValuedAreaList& a1 = d1.AllValuedAreas();
  const TValuedAreaList& a2 = d2.AllValuedAreas();
  if (a1.empty() || a2.empty() || d1.Color() != d2.Color()) return false;
  return std::any_of(a1.begin(), a1.end(),
                     [&](const TValuedArea* a) { return std::find(a2.begin(), a2.end(), a) != a2.end(); });
}

bool DragonBoxesNear(const TDragon& d1, const TDragon& d2) {
  return Gap(d1.MT(), d1.MB(), d2.MT(), d2.MB()) < 3 && Gap(d1.ML(), d1.MR(), d2.ML(), d2.MR()) < 3;
}

bool DiagonalLinkToSet(int x, int y, int colour, const TPointSet& points, const TSqureBoard& board) {
  return DiagonalLinkOn(
      x, y, colour, MaxIndexOf(board), [&](int px, int py) { return ValueAt(board, px, py); },
      [&](int px, int py) { return PointSetContains(px, py, points); });
}

bool DragonDiagonalLink(const TPointSet& stones, int colour, const TSqureBoard& board, const TPointSet& points) {
  const TMarkedBoard marked(board, stones, 3);
  const TPointBits inPoints(points);
  const auto has = [&](int x, int y) { return inPoints.Has(x, y); };
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2)
    if (DiagonalLinkOn(stones[i], stones[i + 1], colour, marked.MaxIndex(), marked, has)) return true;
  return false;
}

bool DragonsCanLink(const TDragon& d1, const TDragon* d2) {
  if (d2 != nullptr) {
    if (!DragonBoxesNear(d1, *d2)) return false;
    if (DragonsShareArea(d1, *d2)) return true;
  }
  const TSqureBoard& board = BoardFrom(d1.OnGetBoard);
  if (d2 != nullptr && DragonDiagonalLink(d1.Dragon(), d1.Color(), board, d2->Dragon())) return true;
  // The dragon's own stones read as 5 so that only other stones count as links.
  const TMarkedBoard marked(board, d1.Dragon(), 5);
  const TPointSet& liberties = d1.QisData();
  for (std::size_t i = 0; i + 1 < liberties.size(); i += 2)
    if (ColourContactCountOn(liberties[i], liberties[i + 1], d1.Color(), false, marked.MaxIndex(), marked) > 0)
      return true;
  return false;
}

void AttachAreasToDragon(TDragon& d, const TValuedAreaList& areas) {
  const TPointBits liberties(d.QisData());
  const auto touches = [&](const TPointSet& area) {
    for (std::size_t i = 0; i + 1 < area.size(); i += 2)
      if (liberties.Has(area[i], area[i + 1])) return true;
    return false;
  };
  // A liberty lies within one line of the dragon's box: an area whose box is further off holds none.
  const auto near = [&](const TValuedArea& a) {
    return a.ML() <= d.MR() + 1 && a.MR() + 1 >= d.ML() && a.MT() <= d.MB() + 1 && a.MB() + 1 >= d.MT();
  };
  for (TValuedArea* area : areas)
    if (area->Color() == d.Color() && near(*area) && touches(area->GetData())) d.AddArea(area);
}

bool PointInDragon(int x, int y, const TDragon& d) {
  return x >= d.ML() && x <= d.MR() && y >= d.MT() && y <= d.MB() && d.HasStone(x, y);
}

}  // namespace qz
