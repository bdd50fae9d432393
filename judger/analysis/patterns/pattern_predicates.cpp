/*
 * Compares loose patterns through their liberties, stones, dragons and areas, and turns the
 * outcome into a truth value, a small code or a list. The race tests start from the liberties two
 * patterns share. CompareQiWithNearPatterns and NearPatternsLifeCode ask Live before they read eye
 * counts, because on an unjudged pattern that call does the counting. HasDoubleKillPoint and
 * EatenDragonsOf are also called by the patterns themselves, from FirstLive and AlwaysDefect, and
 * do not ask for Live. Tests that need stones fetch the board through OnGetBoard, and the one that
 * removes stones does so on its own copy.
 */
#include "judger/analysis/patterns/pattern_predicates.h"

#include <algorithm>
#include <cstdint>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

const TSqureBoard& BoardOf(const TLoosePattern* P) { return BoardFrom(P->OnGetBoard); }

bool Lives(TLoosePattern* P) { return P->Live() == TLiveStatus::LSLive; }

// Liberties less false eyes, taken as a byte: a negative difference is large, as the race rules
// that compare it expect.
int QiLessFakes(TLoosePattern* P) { return static_cast<std::uint8_t>(P->Qi() - P->Fakes()); }

TPointSet SharedQis(TLoosePattern* P1, TLoosePattern* P2) { return CommonPoints(P1->QisData(), P2->QisData()); }

}  // namespace

bool LinkPointsNearPattern(TLoosePattern* P1, TLoosePattern* P2, TPointSet& points) {
  if (P1 == nullptr || P2 == nullptr) return false;
  if (P1->allDragons().size() > 1) {
    ForEachPoint(P1->GetLinkPoints(), [&](int x, int y) {
      if (PointAdjacentToSet(x, y, P2->Pattern()) || PointDiagonalToSet(x, y, P2->Pattern()))
        PointSetAdd(x, y, points);
    });
  }
  return !points.empty();
}

bool HasDoubleKillPoint(TLoosePattern* P) {
  if (P == nullptr) return false;
  TByteArray status;
  P->DoubleKillPoints(status);
  // DoubleKillPoints hands out 1, 2 or 3, so only a 1 passes; a pattern without counted points
  // leaves the list empty and gives false.
  return std::any_of(status.begin(), status.end(), [](std::uint8_t s) { return s != 2 && s != 3; });
}

bool CanKillWithOneQiLeft(TLoosePattern* P1, TLoosePattern* /*P2*/) {
  if (P1 == nullptr) return false;
  return std::any_of(P1->allDragons().begin(), P1->allDragons().end(), [](TDragon* d) {
    int left = 0;
    // The call fills left, so it has to stand before the comparison.
    return d->PossibleKillOthers(left) && left == 1;
  });
}

// One near pattern that P does not beat is enough for false. If exceptP is the only near pattern,
// nothing is compared and the answer is true.
bool CompareQiWithNearPatterns(TLoosePattern* P, TLoosePattern* exceptP) {
  if (P == nullptr || !Lives(P)) return false;
  const TLoosePatternList near = P->FetchNearPatterns();
  if (near.empty()) return false;
  for (TLoosePattern* Q : near) {
    if (Q == exceptP) continue;
    const int n = PointCount(SharedQis(P, Q));
    if (n == 0) continue;
    // With more than two shared liberties P fails only when both have equal counts and share them
    // all, as with 4, 4 and 4 shared.
    if (n > 2) {
      if (Q->Qi() == P->Qi() && n == Q->Qi()) return false;
      continue;
    }
    // Here P has no eye and no working liberty outside the shared ones, so it fails only if Q is
    // in the same position. With 2 shared, P at 2 and Q at 3, P holds. Otherwise equal liberty
    // counts are enough to fail.
    if (n == QiLessFakes(P) && P->Eyes() == 0) {
      if (n == QiLessFakes(Q) && Q->Eyes() == 0) return false;
    } else if (P->Qi() == Q->Qi()) {
      return false;
    }
  }
  return true;
}

int ComparePatternOverlap(const TLoosePattern* P1, const TLoosePattern* P2) {
  if (P1 == nullptr || P2 == nullptr) return 0;
  const int c = CommonPointCount(P1->Pattern(), P2->Pattern());
  if (c == 0) return 0;
  const int s1 = P1->Count();
  const int s2 = P2->Count();
  // Containment shows when the common stones make up a whole pattern: sizes 3 and 5 with 3 in
  // common give 2, with 2 in common give 4. Equal sizes that overlap only in part also give 4.
  if (c == s1 || c == s2) return s1 == s2 ? 1 : (s1 < s2 ? 2 : 3);
  return s2 < s1 ? 5 : 4;
}

bool PatternsQiApart(TLoosePattern* P1, TLoosePattern* P2) {
  if (P1 == nullptr || P2 == nullptr) return false;
  return !PointSetsOverlap(P1->QisData(), P2->QisData()) && !PointSetsOverlap(P1->QiSQi(), P2->QiSQi());
}

int SharedQiRaceCode(TLoosePattern* P1, TLoosePattern* P2) {
  if (P1 == nullptr || P2 == nullptr || P1->Qi() != 2) return 0;
  const TPointSet shared = SharedQis(P1, P2);
  const int n = PointCount(shared);
  if (n == 1 && P2->Qi() == 2) return 2;
  // From here on both of P1's liberties must be shared.
  if (n != P1->Qi()) return 0;
  for (int i = 0; i < n; ++i) {
    TDragon* holder = nullptr;
    int holders = 0;
    for (TDragon* d : P2->allDragons())
      if (InPointSet(shared[2 * i], shared[2 * i + 1], d->QisData())) {
        ++holders;
        holder = d;
      }
    // A point held by several dragons of P2 is passed over; the race is lost only at a point where
    // a single dragon, itself with at most 2 liberties, holds it.
    if (holders == 1 && holder->Qi() <= 2) return 2;
  }
  return 0;
}

bool PatternTouchesAnyInList(TLoosePattern* P, const TLoosePatternList& list) {
  if (P == nullptr) return false;
  return std::any_of(list.begin(), list.end(), [&](TLoosePattern* X) { return PatternOuterTouchesQi(P, X); });
}

bool PatternOuterTouchesQi(TLoosePattern* P1, TLoosePattern* P2) {
  if (P1 == nullptr || P2 == nullptr) return false;
  // On equal size P1 counts as the smaller.
  TLoosePattern* smaller = P2->Count() < P1->Count() ? P2 : P1;
  TLoosePattern* other = smaller == P1 ? P2 : P1;
  TPointSet ring = smaller->OuterPoints();
  if (ring.empty()) ring = smaller->ExceptPoints();
  return PointSetsOverlap(ring, other->QisData());
}

void AtariLibertiesOf(TLoosePattern* P, TPointSet& points) {
  points.clear();
  if (P == nullptr) return;
  for (TDragon* d : P->allDragons())
    if (d->Qi() == 1) PointSetAddAll(d->QisData(), points);
}

void AtariLibertiesOfNear(TLoosePattern* P, TLoosePattern* exceptP, TPointSet& points) {
  points.clear();
  if (P == nullptr) return;
  for (TLoosePattern* Q : P->FetchNearPatterns()) {
    if (Q == exceptP) continue;
    // A separate set is needed because AtariLibertiesOf clears its argument; handing it points
    // would lose what earlier patterns added.
    TPointSet atari;
    AtariLibertiesOf(Q, atari);
    PointSetAddAll(atari, points);
  }
}

TDragonList EatenDragonsOf(TLoosePattern* P) {
  TDragonList eaten;
  if (P == nullptr) return eaten;
  // Two dragons of P can hold the same opponent dragon in atari, so each is checked before it is
  // added. The order is that of discovery, and AlwaysDefect takes the first.
  for (TDragon* d : P->allDragons())
    for (TDragon* e : d->EatingOther())
      if (std::find(eaten.begin(), eaten.end(), e) == eaten.end()) eaten.push_back(e);
  return eaten;
}

bool SharedQiStepsAreShort(TLoosePattern* P1, TLoosePattern* P2) {
  if (P1 == nullptr || P2 == nullptr) return false;
  const TPointSet shared = SharedQis(P1, P2);
  const int n = PointCount(shared);
  const std::size_t dragons = P1->allDragons().size();
  // These two tests settle the easy cases: several dragons with 3 or more shared liberties fail,
  // and one dragon with at most 2 passes, even with none shared.
  if (dragons >= 2 && n >= 3) return false;
  if (dragons == 1 && n <= 2) return true;
  const TSqureBoard& board = BoardOf(P1);
  int shortDragons = 0;
  for (TDragon* d : P1->allDragons()) {
    bool isShort = false;
    ForEachPoint(shared, [&](int x, int y) {
      if (InPointSet(x, y, d->QisData()) && QiAfterStep(d->Dragon(), d->Color(), x, y, board) < 2) isShort = true;
    });
    if (isShort) ++shortDragons;
  }
  // Dragons, not points, are counted against n. With two shared liberties exactly two dragons must
  // each have a shared step that leaves them fewer than 2; a lone dragon with three shared reaches
  // at most 1 and fails.
  return shortDragons == n;
}

int SharedQiAtariCount(TLoosePattern* P1, TLoosePattern* P2) {
  if (P1 == nullptr || P2 == nullptr || P1->Qi() < 2) return 0;
  const TSqureBoard& board = BoardOf(P1);
  int count = 0;
  for (TDragon* d : P2->allDragons()) {
    if (d->Qi() != 2) continue;
    const TPointSet shared = CommonPoints(P1->QisData(), d->QisData());
    if (shared.empty()) continue;
    // If a second dragon of P2 also has one of these liberties, the whole result is 0 and what was
    // counted before is discarded.
    for (TDragon* other : P2->allDragons())
      if (other != d && PointSetsOverlap(other->QisData(), shared)) return 0;
    if (PointCount(shared) == 1 && EmptyNeighbourCount(shared[0], shared[1], board) == 0) ++count;
  }
  return count;
}

bool FakeEyeTouchesPattern(TLoosePattern* P1, TLoosePattern* P2) {
  if (P1 == nullptr || P2 == nullptr || P1->Fakes() <= 0) return false;
  for (TValuedArea* a : P1->AllAreas()) {
    if (a->EyeStatus() != TEyeStatus::ESFake) continue;
    const TPointSet fakes = a->GetFakePoints();
    const int d = PointCount(fakes);
    if (d == 0 || a->GetData().size() < 2) continue;
    // The area's first point stands for its position, and BZ() - 1 is passed as the last board
    // index.
    const TPositionClass c = GetPointPosition(a->GetData()[0], a->GetData()[1], a->BZ() - 1);
    // This case, like three or more fake points outside the interior and the corners, ends the
    // whole search with false, so later areas are not examined.
    if (d == 2 && IsEdgeClass(c)) return false;
    if (d >= 3) {
      if (c == TPositionClass::Inside || IsCornerClass(c)) continue;
      return false;
    }
    bool touches = false;
    ForEachPoint(fakes, [&](int x, int y) { touches = touches || InPointSet(x, y, P2->Pattern()); });
    if (touches) return true;
  }
  return false;
}

int NearPatternsLifeCode(TLoosePattern* P, TLoosePattern* exceptP) {
  if (P == nullptr) return 0;
  const TLoosePatternList near = P->FetchNearPatterns();
  // The size includes exceptP, so two near patterns of which one is exceptP still pass, and the
  // other alone can give 1 or 3.
  if (near.size() < 2) return 0;
  int notLiving = 0;
  int livingWithEyes = 0;
  for (TLoosePattern* Q : near) {
    if (Q == exceptP) continue;
    if (!Lives(Q)) {
      ++notLiving;
    } else if (Q->Eyes() + Q->Semis() != 0) {
      ++livingWithEyes;
    }
  }
  // One pattern that does not live outweighs any number that do. A living one without eyes or half
  // eyes counts on neither side, and three with eyes still give 2.
  if (notLiving > 0) return 3;
  return livingWithEyes >= 2 ? 2 : livingWithEyes;
}

bool ShortQiPatternsShareQi(TLoosePattern* P1, TLoosePattern* P2) {
  if (P1 == nullptr || P2 == nullptr || QiLessFakes(P1) > 2 || QiLessFakes(P2) > 2) return false;
  const int n = PointCount(SharedQis(P1, P2));
  if (n == 0) return false;
  if (n >= 2) return true;
  // A single shared liberty matters only if neither pattern's liberties are a pair of adjacent
  // points.
  return !TwoPointsAdjacent(P1->QisData()) && !TwoPointsAdjacent(P2->QisData());
}

bool PatternStepIsSelfAtari(int x, int y, TLoosePattern* P) {
  if (P == nullptr) return false;
  const bool shortDragon =
      std::any_of(P->allDragons().begin(), P->allDragons().end(), [](TDragon* d) { return d->Qi() <= 2; });
  // The step is tried on the board only when a short dragon exists.
  return shortDragon && StepIsSelfAtari(x, y, P->Color(), BoardOf(P));
}

TLoosePattern* PatternHoldingPoint(int x, int y, const TLoosePatternList& list) {
  for (TLoosePattern* P : list)
    if (P != nullptr && InPointSet(x, y, P->Pattern())) return P;
  return nullptr;
}

int DragonSpaceFakeEyes(TDragon* D1, TDragon* D2) {
  if (D1 == nullptr || !D1->OnGetBoard) return 0;
  // Taken by value, so lifting the dragons leaves the real board alone. D1 has to be lifted as
  // well, since its own points are then tested as eyes; a null D2 just means nothing more is
  // lifted.
  TSqureBoard board = BoardFrom(D1->OnGetBoard);
  if (D2 != nullptr) MarkPointsOnBoard(D2->Dragon(), board, 0);
  MarkPointsOnBoard(D1->Dragon(), board, 0);
  int count = 0;
  ForEachPoint(D1->Dragon(), [&](int x, int y) {
    if (IsFakeEyeWithCutters(x, y, board, Opponent(D1->Color()))) ++count;
  });
  return count;
}

}  // namespace qz
