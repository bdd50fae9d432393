// The territory and area points of a living loose pattern, for the counting boards.
#include <algorithm>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/influence_tests.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judge_common.h"

namespace qz {

// Looks at the dragons that have the point as a liberty; one of them objecting is enough to block
// it. The main objection is having no liberty in MuData yet, so the answer can change as
// GetFinalData admits more points.
bool TLoosePattern::CandidateBlocked(int x, int y, const std::vector<TPointB>& candidates,
                                     const TSqureSmallInt& big) const {
  const int last = MaxIndexOf(big);
  const TPointB point{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
  const auto isCandidate = [&](int px, int py) {
    return std::any_of(candidates.begin(), candidates.end(), [&](TPointB c) { return c.x == px && c.y == py; });
  };
  for (const TDragon* d : Dragons) {
    if (!d->CheckPointOnQi(point)) continue;
    const TPointSet& liberties = d->QisData();
    const bool noTerritoryLiberty = !PointSetsOverlap(liberties, MuData);
    bool blocked = false;
    if (d->Count() == 1) {
      const TPointSet& stone = d->Dragon();
      const bool onEdge = stone[0] == 0 || stone[1] == 0 || stone[0] == last || stone[1] == last;
      if (onEdge && PointCount(liberties) == 2) {
        // The liberty that is not this point; a stone whose other liberty is doubtful too keeps
        // both open to the count.
        const bool firstIsPoint = liberties[0] == x && liberties[1] == y;
        const int ox = firstIsPoint ? liberties[2] : liberties[0];
        const int oy = firstIsPoint ? liberties[3] : liberties[1];
        // For a lone edge stone with two liberties, the point is let through if the other liberty
        // is also a candidate, even when neither is in MuData.
        blocked = !isCandidate(ox, oy) && noTerritoryLiberty;
      } else {
        blocked = noTerritoryLiberty;
      }
    } else {
      blocked = IsInfluenceCutPoint(x, y, big) || noTerritoryLiberty;
    }
    if (blocked) return true;
  }
  return false;
}

// Fills MuData and ZiData from the areas, and does nothing once MuData holds points. Without areas
// ZiData is simply the stones and MuData stays empty.
void TLoosePattern::GetFinalData() {
  if (!OnGetBigBoard || !MuData.empty()) return;
  MuData.clear();
  ZiData.clear();
  if (Areas.empty()) {
    ZiData = theData;
    return;
  }
  const TSqureSmallInt big = FetchBigBoard();
  const int last = MaxIndexOf(big);
  std::vector<TPointB> candidates;
  for (TValuedArea* a : Areas) {
    const int count = a->Count();
    for (int i = 0; i < count; ++i) {
      const std::uint16_t packed = a->GetPoint(i);
      // The marker for a missing point must be skipped before unpacking, or it would be read as
      // coordinates.
      if (packed == kNoPoint) continue;
      const int x = PackedX(packed);
      const int y = PackedY(packed);
      if (IsFirmInfluencePoint(x, y, FColor, big)) {
        // Firm points enter MuData at once. Others become candidates if the area is not open or
        // the point is of edge class; the rest go to ZiData alone, which receives every valid area
        // point.
        PointSetAdd(x, y, MuData);
      } else if (!a->GetOpen() || IsEdgeClass(GetPointPosition(x, y, last))) {
        candidates.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
      }
      PointSetAdd(x, y, ZiData);
    }
  }
  // A lone doubtful point is not counted; later candidates see the ones admitted before them.
  if (!MuData.empty() && candidates.size() >= 2)
    for (const TPointB c : candidates)
      if (!CandidateBlocked(c.x, c.y, candidates, big)) PointSetAdd(c.x, c.y, MuData);
  PointSetAddAll(theData, ZiData);
}

}  // namespace qz
