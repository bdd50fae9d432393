// The link points of a loose pattern and the routes its liberties reach along them.
#include <algorithm>

#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

// The lookup compares addresses, so a dragon counts as present only as the same object.
bool Contains(const TDragonList& list, const TDragon* d) { return std::find(list.begin(), list.end(), d) != list.end(); }

// Extends every route present at the start by its candidates: one candidate is taken by the
// route; with several, copies made before the extension take the others and join the routes
// after all of them are handled. A route without candidates stays as it is.
template <typename Candidates>
void ExtendRoutes(std::vector<TLoosePattern::TRoute>& routes, Candidates candidatesOf) {
  // New routes wait in this list because adding to routes inside the loop could move its storage
  // and leave the loop's reference dangling.
  std::vector<TLoosePattern::TRoute> copies;
  for (TLoosePattern::TRoute& route : routes) {
    const TAnalysisObjectList candidates = candidatesOf(route);
    if (candidates.empty()) continue;
    // The copy has to be taken before the first candidate is added, or the other branches would
    // carry that candidate too. A route [A] with candidates x, y and z becomes [A, x] in place,
    // while [A, y] and [A, z] are put aside.
    const TLoosePattern::TRoute before = route;
    route.push_back(candidates.front());
    for (std::size_t i = 1; i < candidates.size(); ++i) {
      copies.push_back(before);
      copies.back().push_back(candidates[i]);
    }
  }
  routes.insert(routes.end(), copies.begin(), copies.end());
}

}  // namespace

// Rebuilds the list from scratch, so levels given earlier are lost and any pointer to an old link
// point dies with it. A point qualifies as soon as two dragons have it among their liberties,
// however many others they share.
void TLoosePattern::CreateLinkPoints() {
  FLinkPoints.clear();
  TPointSet shared;
  for (TDragon* d : Dragons)
    for (TDragon* e : Dragons)
      if (d != e) PointSetAddAll(CommonPoints(d->QisData(), e->QisData()), shared);
  if (shared.empty()) return;
  const TSqureBoard& board = FetchBoard();
  ForEachPoint(shared, [&](int x, int y) {
    // A point held by the pattern's colour is dropped only if it is not a fake eye as well; a held
    // fake eye stays a link point.
    if (PointHeldByColour(x, y, board, false, FColor) && OnePointEyeStatus(x, y, FColor, board) != TEyeStatus::ESFake)
      return;
    auto link = std::make_unique<TLinkPoint>(x, y);
    for (TDragon* d : Dragons)
      if (InPointSet(x, y, d->QisData())) link->AddDragon(d);
    link->AddDragon(nullptr);
    FLinkPoints.push_back(std::move(link));
  });
}

// Stricter than CreateLinkPoints and independent of FLinkPoints: a pair of dragons gives a point
// only when it has exactly one liberty in common. A pair sharing two gives none.
TPointSet TLoosePattern::GetLinkPoints() {
  TPointSet points;
  if (Dragons.empty()) return points;
  const TSqureBoard& board = FetchBoard();
  const int opponent = Opponent(FColor);
  for (TDragon* d : Dragons)
    for (TDragon* e : Dragons) {
      if (d == e) continue;
      const TPointSet common = CommonPoints(d->QisData(), e->QisData());
      if (PointCount(common) != 1) continue;
      const int x = common[0];
      const int y = common[1];
      // A point belonging to the colour is still taken when the opponent has contact with it.
      if (!PointHeldByColour(x, y, board, false, FColor) &&
          (!PointBelongsToColour(x, y, board, FColor) || ColourContactCount(x, y, opponent, true, board) != 0))
        PointSetAdd(x, y, points);
    }
  return points;
}

// Status gets one entry for each counted point and the result equals its size. Skipped link points
// leave no entry, so an index into Status is not an index into FLinkPoints. Link points already
// built are reused as they are.
int TLoosePattern::DoubleKillPoints(TByteArray& Status) {
  Status.clear();
  if (Dragons.size() < 2) return 0;
  if (FLinkPoints.empty()) CreateLinkPoints();
  if (FLinkPoints.empty()) return 0;
  const TSqureBoard& board = FetchBoard();
  const int opponent = Opponent(FColor);
  int count = 0;
  for (const auto& l : FLinkPoints) {
    if (l->Count() < 2) continue;
    // An opponent stone here takes a liberty from each dragon that has the point, so two dragons
    // with 2 liberties each both drop to 1 at once.
    const auto twoLiberties = std::count_if(l->GetDragons().begin(), l->GetDragons().end(),
                                            [](TDragon* d) { return d->Qi() == 2; });
    if (twoLiberties < 2) continue;
    // The value 1 survives only if no test below applies, and it is the one HasDoubleKillPoint
    // looks for. NearOpp is asked first, so for a point near the opponent the tiger mouth and fake
    // eye tests are not consulted.
    int status = 1;
    if (l->NearOpp()) {
      status = StepIsSelfAtari(l->x(), l->y(), opponent, board) ? 3 : 2;
    } else if (l->inTigerMouse() || l->inFakeTigerMouse() || l->inFakeEye()) {
      status = 3;
    } else if (StepIsSelfAtari(l->x(), l->y(), FColor, board)) {
      status = 3;
    }
    Status.push_back(static_cast<std::uint8_t>(status));
    ++count;
  }
  return count;
}

// The result is never below the start dragon's own liberty count, because best starts there and
// only grows. Routes holds bare pointers to the link points, so both lists are cleared together
// before the rebuild.
int TLoosePattern::ActualQiFromDragon(TDragon* inD) {
  FLinkPoints.clear();
  Routes.clear();
  if (inD == nullptr) {
    if (Dragons.empty()) return 0;
    inD = Dragons.front();
  }
  int best = inD->Qi();
  CreateLinkPoints();
  if (FLinkPoints.empty()) return best;

  // Level the link points breadth first from the start dragon.
  TDragonList frontier{inD};
  TDragonList expanded;
  for (int level = 1; level < TLinkPoint::kUnreached; ++level) {
    TDragonList next;
    bool met = false;
    for (TDragon* d : frontier) {
      for (const auto& l : FLinkPoints) {
        // A link point keeps the first level it gets, which is its shortest distance from the
        // start. With dragons A, B and C linked A-B and B-C, the first link gets level 1 and the
        // second level 2.
        if (l->Level() != TLinkPoint::kUnreached || !Contains(l->GetDragons(), d)) continue;
        l->SetLevel(level);
        met = true;
        for (TDragon* e : l->GetDragons())
          if (e != d && !Contains(expanded, e) && !Contains(next, e)) next.push_back(e);
      }
      expanded.push_back(d);
    }
    if (!met || next.empty()) break;
    frontier = std::move(next);
  }
  int maxLevel = 0;
  // Levels given above stay below kUnreached, so a single link point out of reach lifts the
  // maximum to it, and the start dragon's own count is the answer.
  for (const auto& l : FLinkPoints) maxLevel = std::max(maxLevel, l->Level());
  if (maxLevel == TLinkPoint::kUnreached || maxLevel == 0) return best;

  BuildRoutes(inD, maxLevel);
  if (Routes.empty()) return best;
  for (const TRoute& route : Routes) {
    TPointSet liberties;
    int filled = 0;
    for (std::size_t i = 0; i < route.size(); ++i) {
      if (const auto* d = dynamic_cast<const TDragon*>(route[i])) {
        PointSetAddAll(d->QisData(), liberties);
      } else if (const auto* l = dynamic_cast<const TLinkPoint*>(route[i])) {
        PointSetAddAll(l->Qis(), liberties);
        // A link point with something after it costs one liberty, since a stone must fill it to
        // join the dragons; one at the end costs nothing. Two dragons of 3 liberties sharing one
        // have 5 together, and 5 - 1 = 4 if the link point adds none.
        if (i + 1 < route.size()) ++filled;
      }
    }
    best = std::max(best, PointCount(liberties) - filled);
  }
  return best;
}

// Grows routes that alternate dragon, link point, dragon, one level at a time. It adds to Routes
// without clearing it, and maxLevel must be a level really given, not kUnreached.
void TLoosePattern::BuildRoutes(TDragon* inD, int maxLevel) {
  // Row k of the level table: the dragons first met through link points of level k.
  std::vector<TDragonList> rows{{inD}};
  for (int k = 1; k <= maxLevel; ++k) {
    TDragonList row;
    for (const auto& l : FLinkPoints) {
      if (l->Level() != k) continue;
      // Checking the previous row is enough: a dragon of an earlier row cannot touch a level k
      // link point, as that point would then have got a lower level.
      for (TDragon* d : l->GetDragons())
        if (!Contains(rows[k - 1], d) && !Contains(row, d)) row.push_back(d);
    }
    rows.push_back(std::move(row));
  }
  for (TDragon* d : rows[0]) Routes.push_back({d});
  for (int k = 0; k <= maxLevel; ++k) {
    if (k > 0) {
      ExtendRoutes(Routes, [&](const TRoute& route) {
        TAnalysisObjectList candidates;
        const auto* last = dynamic_cast<const TLinkPoint*>(route.back());
        // A route that ended on a dragon at an earlier level gets no candidates and stays as a
        // shorter route. One whose link point joins only dragons of row k - 1 ends on that link
        // point.
        if (last == nullptr) return candidates;
        for (TDragon* d : last->GetDragons())
          if (Contains(rows[k], d)) candidates.push_back(d);
        return candidates;
      });
    }
    if (k + 1 > maxLevel) continue;
    ExtendRoutes(Routes, [&](const TRoute& route) {
      TAnalysisObjectList candidates;
      const auto* last = dynamic_cast<const TDragon*>(route.back());
      if (last == nullptr) return candidates;
      for (const auto& l : FLinkPoints)
        if (l->Level() == k + 1 && Contains(l->GetDragons(), last)) candidates.push_back(l.get());
      return candidates;
    });
  }
}

}  // namespace qz
