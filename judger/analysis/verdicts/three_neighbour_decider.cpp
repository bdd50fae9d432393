// The death test's decider for a pattern with three near patterns.
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/verdicts/death_test.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// Whether X's shape, without the link points of P beside Y, does not live.
bool NotAliveWithoutLinks(TLoosePattern* X, TLoosePattern* P, TLoosePattern* Y) {
  TPointSet links;
  LinkPointsNearPattern(P, Y, links);
  return ShapeNotAlive(X, links);
}

// No neighbour alive: a race P is in decides with the other two neighbours.
int NoneAlive(TDeathTest& t) {
  TLoosePattern* P = t.P;
  if (EyeLike(P) || !t.board.PatternKillEachOther(P)) return kNoDecision;
  std::size_t k = 0;
  while (k < 3 && !t.board.PatternKillEachOther(t.N[k])) ++k;
  if (k == 3) return kNoDecision;
  const int c = Common(P, t.N[k]);
  t.shared = c;
  if (c == 2) return kPatternNotDead;
  if (c != 1) return kNoDecision;
  TLoosePattern* first = t.N[k == 0 ? 1 : 0];
  TLoosePattern* second = t.N[k == 2 ? 1 : 2];
  TLoosePattern* U = first;
  TLoosePattern* V = second;
  if (Common(P, first) != 1) {
    if (Common(P, second) != 1) return kPatternNotDead;
    U = second;
    V = first;
  }
  const int needU = SharedQiStepsAreShort(U, P) ? 4 : 3;
  return Act(U) < needU || Act(V) < 3 ? kPatternNotDead : kPatternDead;
}

// One living neighbour: of the two others, apart shares no liberty with P and sharing does (its
// shared liberties q). qiAddend is the number of liberties P shares with the first of the two.
int OneApartOneSharing(TDeathTest& t, TLoosePattern* apart, TLoosePattern* sharing, const TPointSet& q,
                       int qiAddend) {
  TLoosePattern* P = t.P;
  if (Act(apart) < Act(P)) return kPatternNotDead;
  if (!t.board.PatternKillEachOther(sharing) && sharing->Qi() < apart->Qi() && !EyeLike(sharing) && EyeLike(P) &&
      sharing->Qi() < P->Qi() + qiAddend)
    return kPatternNotDead;
  if (t.board.PatternKillEachOther(apart))
    return CaptiveOf(t.board, sharing, P) && NotAliveWithoutLinks(sharing, P, sharing) ? kPatternDead : kNoDecision;
  if (Act(P) >= Act(apart)) return kNoDecision;
  const int n = PointCount(q);
  const int eyesP = EyesAndSemis(P);
  const int eyesS = EyesAndSemis(sharing);
  const bool dead = eyesS < eyesP   ? Act(P) + n < Act(sharing)
                    : eyesP < eyesS ? Act(sharing) < Act(P) - n
                                    : Act(P) < Act(sharing);
  return dead ? kPatternDead : kNoDecision;
}

int OneAlive(TDeathTest& t) {
  TLoosePattern* P = t.P;
  TLoosePatternList notAlive;
  TLoosePattern* T = nullptr;
  for (TLoosePattern* X : t.N) {
    if (Alive(X)) {
      T = X;
    } else {
      notAlive.push_back(X);
    }
  }
  TLoosePattern* S1 = notAlive[0];
  TLoosePattern* S2 = notAlive[1];
  if (TLoosePattern* I = t.board.GetOutIndexPattern(P, P)) {
    TLoosePattern* Q = I == S1 ? S2 : S1;
    if (PatternOuterTouchesQi(Q, T) || Q->HaveDuRoute()) return kPatternDead;
    const int c = Common(P, Q);
    t.shared = c;
    if (c > 0 && Act(Q) < Act(P) + c) return kPatternNotDead;
    if (c == 0 && t.board.PatternKillEachOther(Q)) return kPatternDead;
  }
  const TPointSet q1 = CommonLiberties(P, S1);
  const TPointSet q2 = CommonLiberties(P, S2);
  if (q1.empty() && q2.empty())
    return t.board.PatternKillEachOther(S1) && t.board.PatternKillEachOther(S2) ? kPatternDead : kNoDecision;
  if (q1.empty()) return OneApartOneSharing(t, S1, S2, q2, 0);
  if (q2.empty()) return OneApartOneSharing(t, S2, S1, q1, PointCount(q1));
  return kNoDecision;
}

// The final comparison of P with the one not-alive neighbour E.
int CompareWithOnlyWeak(TLoosePattern* P, TLoosePattern* E) {
  const bool dead = EyeLike(P) ? (EyeLike(E) ? Act(P) < Act(E) : Act(P) < Act(E) - Common(P, E))
                               : (EyeLike(E) ? Act(E) < Act(P) - Common(P, E) : Act(P) < Act(E));
  return dead ? kPatternDead : kPatternNotDead;
}

// E's shape without P's link points beside it, then the morphy test over their shared liberties;
// no decision when both leave E alive.
int ShapeOfCaptive(TLoosePattern* P, TLoosePattern* E) {
  if (NotAliveWithoutLinks(E, P, E) || MorphyTest(E, CommonLiberties(P, E))) return kPatternDead;
  return kNoDecision;
}

// Two living neighbours and one that is not, E.
int TwoAlive(TDeathTest& t) {
  TLoosePattern* P = t.P;
  TLoosePattern* E = nullptr;
  for (TLoosePattern* X : t.N)
    if (!Alive(X)) E = X;
  const int n = PointCount(CommonLiberties(P, E));
  if (n == 0) {
    if (t.board.PatternKillEachOther(E)) return kPatternDead;
    if (EyeLike(E)) {
      if (EyeLike(P) && P->Qi() < E->Qi()) return kPatternDead;
      if (!EyeLike(P) && E->Qi() >= P->Qi()) return kPatternDead;
      if (P->Qi() == E->Qi()) return StepRace(E, P);
      if (P->Qi() < E->Qi()) return kNoDecision;
    } else if (EyeLike(P) && E->Qi() < P->Qi()) {
      return kPatternNotDead;
    }
  } else {
    if (EyeLike(E) && !EyeLike(P) && Act(P) - n < Act(E)) return kPatternDead;
    if (t.board.PatternHaveIndex(E) && !EyeLike(P) && !t.board.PatternHaveIndex(P) && Act(P) - n < Act(E))
      return kPatternDead;
  }
  const int c = Common(P, E);
  if (t.board.PatternKillEachOther(P, E) && t.board.PatternKillEachOther(E, P) && (c == 1 || c == 2) &&
      EyesAndSemis(P) < EyesAndSemis(E))
    return kPatternDead;
  for (TLoosePattern* Z : t.N)
    if (Z != E && PatternOuterTouchesQi(E, Z)) return kPatternDead;
  if (E->HaveDuRoute()) return kPatternDead;
  if (ExactlyP(E->FetchNearPatterns(), P) && !t.board.PatternKillEachOther(P, E)) {
    if (EyeLike(P) && !EyeLike(E)) return kPatternNotDead;
    if (!EyeLike(P) && EyeLike(E)) {
      if (Act(E) >= Act(P) - c) return kPatternDead;
      if (NotAliveWithoutLinks(E, P, P)) return kPatternDead;
    }
    if (const int code = ShapeOfCaptive(P, E); code != kNoDecision) return code;
  }
  return CompareWithOnlyWeak(P, E);
}

}  // namespace

int ThreeNeighbourDecider(TDeathTest& t) {
  int alive = 0;
  for (TLoosePattern* X : t.N) alive += Alive(X) ? 1 : 0;
  switch (alive) {
    case 3:
      return kPatternDead;
    case 0:
      return NoneAlive(t);
    case 1:
      return OneAlive(t);
    default:
      return TwoAlive(t);
  }
}

}  // namespace qz
