// The death test's decider for a pattern with four near patterns.
#include <algorithm>

#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/verdicts/death_test.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {

// Decides by the number of living neighbours; only with exactly two does it go on to weigh the two
// weak ones.
int FourNeighbourDecider(TDeathTest& t) {
  TLoosePattern* P = t.P;
  TLoosePatternList living;
  for (TLoosePattern* X : t.N)
    if (Alive(X)) living.push_back(X);
  const std::size_t b = living.size();
  if (b == 4) return kPatternDead;
  if (b <= 1) return kNoDecision;
  if (b == 3) {
    // The search cannot fail: the caller passes four neighbours and three are alive, so one is
    // not.
    TLoosePattern* X = *std::find_if(t.N.begin(), t.N.end(), [](TLoosePattern* Z) { return !Alive(Z); });
    return X->HaveDuRoute() ? kPatternDead : kNoDecision;
  }
  TLoosePattern* I = t.board.GetOutIndexPattern(P);
  TLoosePattern* W = nullptr;
  if (I != nullptr) {
    for (TLoosePattern* X : t.N)
      if (!Alive(X) && X != I) W = X;
    if (W != nullptr && PatternTouchesAnyInList(W, living) && !PatternsQiApart(W, P)) return kPatternDead;
  }
  TLoosePattern* Z = I;
  if (t.A.size() == 2) {
    Z = t.A[0];
    W = t.A[1];
  } else if (t.A.size() == 1) {
    Z = t.A[0];
    W = t.B.empty() ? nullptr : t.B[0];
  }
  if (Z == nullptr || W == nullptr) return kNoDecision;
  const TLoosePatternList nearZ = Z->FetchNearPatterns();
  const TLoosePatternList nearW = W->FetchNearPatterns();
  // The sizes are tested before front() is read, so an empty list ends here. Both must be wrapped
  // and have the same single neighbour to die together.
  if (nearZ.size() != 1 || nearW.size() != 1 || nearZ.front() != nearW.front() || !Wrapped(Z) || !Wrapped(W))
    return kNoDecision;
  Kill(Z);
  Kill(W);
  return kNeighboursKilled;
}

}  // namespace qz
