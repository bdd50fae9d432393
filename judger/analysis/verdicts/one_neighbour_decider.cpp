// The death test's decider for a pattern with a single near pattern X.
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/verdicts/death_test.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

using enum TShapeName;

// Both patterns without eyes: the liberties each has outside the shared ones, as signed whole
// numbers (a route may reach fewer liberties than the patterns share, and a wrapped difference
// would declare P dead).
int WithoutEyes(TDeathTest& t, TLoosePattern* X, TShapeName filled) {
  TLoosePattern* P = t.P;
  if ((filled == TSL3 || filled == TSF4) && P->Qi() <= 2 && LinkPointsNearPattern(X, P, t.linkPoints))
    return kPatternNotDead;
  const int c = Common(X, P);
  t.shared = c;
  const int before = Act(X) - c;
  const int after = Act(P) - c;
  const bool outrunsShared = before > after && c >= 2 && before - after > c - 2;
  if (P->Count() >= 6 && outrunsShared) return kPatternDead;
  const bool longBox = (P->MR() - P->ML() == 1 && P->MB() - P->MT() == 3) ||
                       (P->MR() - P->ML() == 3 && P->MB() - P->MT() == 1);
  if (P->Count() == 5 && longBox && (outrunsShared || (before > after && c == 1 && before - after > 1)))
    return kPatternDead;
  if (SharedQiStepsAreShort(P, X) && !SharedQiStepsAreShort(X, P)) {
    if (filled == TSZ4 || filled == TSQ4 || FakeEyeTouchesPattern(X, P)) return kPatternDead;
    return kPatternNotDead;
  }
  if (t.board.PatternHaveIndex(X, P)) return kPatternDead;
  if (Wrapped(P) && X->EatingDragonAndMakeSelfLive(P)) return kPatternDead;
  return kPatternNotDead;
}

}  // namespace

int OneNeighbourDecider(TDeathTest& t) {
  TLoosePattern* P = t.P;
  TLoosePattern* X = t.N.front();
  int st = 0;
  if (P->EatingDragonAndLinkOutSide(st) && st != 1) return kPatternNotDead;
  int points = 0;
  int before = 0;
  int after = 0;
  if (P->StepInThenCanNotGo(points, before, after) && points > 1 && !t.board.PatternKillSelf(X, P))
    return kPatternDead;
  if (EyeLike(X)) {
    if (!EyeLike(P)) return kPatternDead;
    if (Act(P) != 2 || Common(P, X) != 1) return kNoDecision;
    if (SharesPointBothWays(t.board, P, X) || SharesPointBothWays(t.board, X, P)) return kPatternNotDead;
    return kPatternDead;
  }
  const TShapeName filled = P->FillEyeThenGetShapeName();
  if (EyeLike(P)) {
    if (filled != TSL3 && filled != TSD4 && filled != TSF4 && filled != TSDB5 && filled != TSMH5) return kNoDecision;
    const int c = Common(P, X);
    if (c <= 2) return kPatternNotDead;
    return Act(X) - c > c ? kPatternDead : kPatternNotDead;
  }
  return WithoutEyes(t, X, filled);
}

}  // namespace qz
