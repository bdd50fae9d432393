// Tactical tests between a pattern group's index pattern and the patterns around it: shared
// liberties, races of short-of-liberty dragons, false tiger's mouths, cutting points, false eyes
// that depend on the index pattern, and the capture of the index pattern on a trial board.
#include <algorithm>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/board/trial_moves.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/group_terms.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

using enum TEyeStatus;
using group_terms::FirstDragon;
using group_terms::Lives;
using group_terms::SharedLiberties;

// The liberties of a dragon counted afresh.
const TPointSet& FreshLiberties(TDragon* d) {
  // The count is thrown away. The call comes first so that QisData hands out the newly counted
  // liberties, and swapping the two lines could return an outdated set.
  static_cast<void>(d->Qi());
  return d->QisData();
}

// Whether a one-point false eye stays false without the index pattern's stones: it does when no
// diagonal point of the eye is one of them, or when, with them off the board, the eye is still
// false or half an eye for its owner.
bool OnePointFakeStays(TValuedArea* a, const TLoosePattern* index, const TSqureBoard& board) {
  const TPointSet corners = a->GetCornerPoints();
  bool touches = false;
  ForEachPoint(corners, [&](int x, int y) { touches = touches || InPointSet(x, y, index->Pattern()); });
  // If no index stone stands on a diagonal, lifting those stones cannot change the eye, so the
  // board copy is skipped.
  if (!touches) return true;
  TSqureBoard emptied = board;
  MarkPointsOnBoard(index->Pattern(), emptied, 0);
  const TPointSet& eye = a->GetData();
  // The eye belongs to the index pattern's opponent, so the status is asked for that colour. Any
  // result other than false or half means the index stones alone were spoiling the eye.
  const TEyeStatus status = OnePointEyeStatus(eye[0], eye[1], Opponent(index->Color()), emptied);
  return status == ESFake || status == ESSemi;
}

// Whether the false eye of an area of several points rests on the index pattern's stones: inside
// and in a corner at most one of its fake points is not one of them, on an edge all are.
bool FakePointsRestOnIndex(TValuedArea* a, const TLoosePattern* index) {
  const TPointSet fakes = a->GetFakePoints();
  if (fakes.empty()) return false;
  int k = 0;
  ForEachPoint(fakes, [&](int x, int y) { k += InPointSet(x, y, index->Pattern()) ? 1 : 0; });
  const int n = PointCount(fakes);
  // The area's first point alone decides whether the edge rule or the looser rule applies to the
  // whole area.
  const TPositionClass c = GetPointPosition(a->GetData()[0], a->GetData()[1], a->BZ() - 1);
  if (IsEdgeClass(c)) return k >= 1 && k == n;
  // With two fake points of which one is an index stone, n - k is 1 and the eye rests on the index
  // pattern here, while the edge rule above refuses it. With three fake points and one index
  // stone, n - k is 2 and the answer is false.
  return k >= 1 && n - k < 2;
}

}  // namespace

bool TPatternGroup::FindOutShareQisWithDragon(TDragon*& co_liveD) const {
  co_liveD = nullptr;
  if (Patterns.empty() || indexPattern == nullptr) return false;
  TDragon* d0 = FirstDragon(indexPattern);
  if (d0 == nullptr) return false;
  const TPointSet indexLiberties = FreshLiberties(d0);
  const int indexQi = PointCount(indexLiberties);
  for (TLoosePattern* p : Patterns)
    for (TDragon* d : p->allDragons()) {
      const TPointSet& liberties = FreshLiberties(d);
      const int a = CommonPointCount(liberties, indexLiberties);
      if (a < 2) continue;
      const int d0Outside = indexQi - a;
      const int dOutside = PointCount(liberties) - a;
      // The dragon's surplus outside the shared liberties must be at least a - 2. Say the index
      // dragon has 4 liberties and 3 are shared, leaving 1 outside: a dragon with 5 liberties has
      // 2 outside, and 3 - (2 - 1) = 2 passes, while one with 4 has 1 outside, and 3 - 0 = 3
      // fails. With only two shared, any surplus from zero up passes.
      if (dOutside >= d0Outside && a - (dOutside - d0Outside) <= 2 && d->Eyes() == 0) {
        co_liveD = d;
        return true;
      }
    }
  return false;
}

bool TPatternGroup::FindOutKillEachOther(TLoosePattern*& co_liveP) const {
  co_liveP = nullptr;
  if (Patterns.empty() || indexPattern == nullptr || indexPattern->Qi() > 2) return false;
  TDragon* d0 = FirstDragon(indexPattern);
  if (d0 == nullptr) return false;
  const TPointSet indexLiberties = FreshLiberties(d0);
  // The first match in the order of Patterns wins. The whole pattern's liberties are compared with
  // those of the index pattern's first dragon only, so a liberty shared with another index dragon
  // does not count.
  const auto found = std::find_if(Patterns.begin(), Patterns.end(), [&](TLoosePattern* p) {
    return p->Qi() <= 2 && CommonPointCount(p->QisData(), indexLiberties) >= 1;
  });
  if (found == Patterns.end()) return false;
  co_liveP = *found;
  return true;
}

bool TPatternGroup::CheckIndexNearFakeTigerMouse() const {
  if (combined || indexPattern == nullptr || indexPattern->Count() != 1 || indexPattern->Qi() <= 1) return false;
  const TSqureBoard& board = IndexBoard();
  const int opponent = Opponent(indexPattern->Color());
  bool cut = false;
  ForEachPoint(indexPattern->QisData(), [&](int x, int y) { cut = cut || IsFakeEyeWithCutters(x, y, board, opponent); });
  return cut;
}

bool TPatternGroup::PatternInFakeTigerMouse(TLoosePattern* thePattern) const {
  return thePattern != nullptr && thePattern->PatternInFakeTigerMouse();
}

bool TPatternGroup::EatingIndexAndMakeSelfLive() {
  if (indexPattern == nullptr || !OnTrialCheck || indexPattern->Qi() != 1) return false;
  const TSqureBoard& board = IndexBoard();
  if (board.empty()) return false;
  const TPointSet liberties = indexPattern->QisData();
  const int opponent = Opponent(indexPattern->Color());
  for (std::size_t i = 0; i + 1 < liberties.size(); i += 2) {
    // Each trial starts from a fresh copy, so stones played or captured in one attempt never leak
    // into the next.
    TSqureBoard copy = board;
    int captured = 0;
    // A refused move, or one that captures nothing, is not a capture of the index pattern and is
    // not worth the full analysis that follows.
    if (!PlayStoneOnBoard(liberties[i], liberties[i + 1], opponent, copy, captured) || captured == 0) continue;
    if (OnTrialCheck(this, copy) == 2) return true;
  }
  return false;
}

bool TPatternGroup::checkFakeRelativeWithIndex() const {
  if (indexPattern == nullptr) return false;
  const TSqureBoard& board = IndexBoard();
  for (TLoosePattern* p : Patterns) {
    if (p->Fakes() <= 0) continue;
    for (TValuedArea* a : p->AllAreas()) {
      if (a->EyeStatus() != ESFake || a->GetData().size() < 2) continue;
      // The two helpers answer opposite questions: one says the false eye rests on the index
      // stones, the other that it stays false without them. Hence the negation for a single point.
      const bool rests = a->Count() > 1 ? FakePointsRestOnIndex(a, indexPattern)
                                        : !OnePointFakeStays(a, indexPattern, board);
      if (rests) return true;
    }
  }
  return false;
}

bool TPatternGroup::IndexMayCutPattern() {
  if (combined || indexPattern == nullptr) return false;
  const TPointSet& indexLiberties = indexPattern->QisData();
  for (TLoosePattern* p : Patterns) {
    const TDragonList& dragons = p->allDragons();
    // A cut needs two dragons to separate, so a pattern of one dragon is passed over.
    if (dragons.size() < 2) continue;
    const TPointSet s = CommonPoints(p->QisData(), indexLiberties);
    if (s.empty()) continue;
    for (TDragon* d : dragons) {
      // This call also refreshes d's liberties, which is why the inner loop can read d->QisData()
      // directly and refreshes only d2.
      if (!PointSetsOverlap(FreshLiberties(d), s)) continue;
      for (TDragon* d2 : dragons) {
        if (d2 == d) continue;
        const TPointSet t = CommonPoints(d->QisData(), FreshLiberties(d2));
        // Two dragons with two common liberties can still join at the second when the first is
        // taken, so only a single common point counts as a cut. It must also be in s, a liberty of
        // the index pattern. If the dragons share just (3, 4) and the index pattern has that
        // liberty too, CutPoints becomes (3, 4), replacing whatever it held.
        if (PointCount(t) == 1 && InPointSet(t[0], t[1], s)) {
          CutPoints = t;
          return true;
        }
      }
    }
  }
  // Points left by an earlier call stand: the diagonal link points are gathered once.
  if (!CutPoints.empty()) return false;
  for (TLoosePattern* p : Patterns)
    ForEachPoint(p->GetLinkPoints(), [&](int x, int y) {
      if (PointDiagonalToSet(x, y, indexPattern->Pattern())) PointSetAdd(x, y, CutPoints);
    });
  // The gathered points are only candidates, so the answer stays false and the caller has to look
  // at CutPoints to find them.
  return false;
}

int TPatternGroup::ComparePatternShort(TLoosePattern* Pattern1, TLoosePattern* Pattern2) const {
  if (Pattern1 == nullptr || Pattern2 == nullptr) return 1;
  // Pattern1 is tested first, so when both patterns are in atari with five stones or more the
  // answer is 1. Swapping these two lines would turn that case into 0.
  if (Pattern1->Qi() == 1 && Pattern1->Count() >= 5) return 1;
  if (Pattern2->Qi() == 1 && Pattern2->Count() >= 5) return 0;
  if (PointCount(Pattern1->HaveKillPoints()) > 1 || PointCount(Pattern2->HaveKillPoints()) > 1) return 1;
  for (TLoosePattern* n : Pattern1->FetchNearPatterns()) {
    if (Lives(n) || n == Pattern2) continue;
    // Equality counts against Pattern2: with 4 on both sides the neighbour still qualifies, with 4
    // against 5 it does not. The independence test runs only after this comparison has passed.
    if (Pattern1->ActualQiFromDragon(nullptr) >= n->ActualQiFromDragon(nullptr) &&
        !n->JudgeneighbourIndependentWith(TLoosePatternList{Pattern1}))
      return 0;
  }
  return 1;
}

bool TPatternGroup::IndexBeSingleKill() const {
  if (indexPattern == nullptr || indexPattern->Qi() != 2) return false;
  TDragon* d0 = FirstDragon(indexPattern);
  // An index dragon that holds an opponent dragon in atari has a capture to play, so the
  // single-kill test does not apply.
  if (d0 == nullptr || !d0->EatingOther().empty()) return false;
  const TPointSet& indexLiberties = indexPattern->QisData();
  for (TLoosePattern* p : Patterns) {
    if (p->Qi() != 2 || SharedLiberties(p, indexPattern) != 1) continue;
    for (TDragon* d : p->allDragons()) {
      if (d->Qi() != 2) continue;
      const TPointSet x = CommonPoints(d->QisData(), indexLiberties);
      // The pattern shares exactly one liberty with the index pattern, but it may belong to
      // another of its dragons. Such a dragon is skipped and the search goes on.
      if (PointCount(x) != 1) continue;
      const TSqureBoard& board = IndexBoard();
      // The shared point is added to copies of both stone sets while the board itself stays
      // unchanged, so each side is measured as if it held that point.
      TPointSet indexPlusX = indexPattern->Pattern();
      TPointSet dragonPlusX = d->Dragon();
      PointSetAddAll(x, indexPlusX);
      PointSetAddAll(x, dragonPlusX);
      // The first dragon to get this far decides, and later dragons and patterns are not tried.
      // Counts of 1 for the index side and 2 for the dragon give true; 1 and 1, or 2 and 2, give
      // false.
      return CountGroupQi(indexPlusX, board) == 1 && CountGroupQi(dragonPlusX, board) > 1;
    }
  }
  return false;
}

}  // namespace qz
