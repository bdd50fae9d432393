// The questions the death test and its deciders ask in common.
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/verdicts/death_test.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {

void Kill(TLoosePattern* X) { X->ForceSetLiveStatus(TLiveStatus::LSDead); }

// Only the yes or no is passed on; the link flag and stype are dropped. The order of P and X
// matters, so callers wanting both directions call twice.
bool SharesPointBothWays(TAIaliasRealBoard& board, TLoosePattern* P, TLoosePattern* X) {
  bool isLinkPoint = false;
  int stype = 0;
  return board.PatternSharePointCanNotStep(P, X, isLinkPoint, stype);
}

bool CaptiveOf(TAIaliasRealBoard& board, TLoosePattern* X, TLoosePattern* P) {
  return !board.PatternKillEachOther(X, P) && Wrapped(X) && Act(X) < Act(P) && ExactlyP(X->FetchNearPatterns(), P);
}

// isLive starts false, so the shape counts as not alive unless CalcShapeName sets it.
bool ShapeNotAlive(TLoosePattern* X, const TPointSet& q) {
  bool isLive = false;
  X->CalcShapeName(isLive, nullptr, 1, q);
  return !isLive;
}

bool MorphyTest(TLoosePattern* X, const TPointSet& q) {
  using enum TShapeName;
  // The points q matter only once the filled shape is TSL3 or TSD4; any other shape fails here.
  const TShapeName filled = X->FillEyeThenGetShapeName();
  if (filled != TSL3 && filled != TSD4) return false;
  const TShapeName morphed = X->FillEyeTheMorphy(q);
  return morphed == TSPJQ4 || morphed == TSF4 || morphed == TSDB5 || morphed == TSMH5;
}

bool StraightThreeSharedPoint(const TPointSet& q, const TPointSet& stones, int maxIndex) {
  if (PointCount(q) != 2) return false;
  bool found = false;
  ForEachPoint(q, [&](int x, int y) {
    // Testing found first skips the geometry for the second point after a hit.
    found = found || PointNextToMiddleOfThree(x, y, stones) || ThreePointShapeCornerPoint(x, y, stones, maxIndex);
  });
  return found;
}

int StepRace(TLoosePattern* X, TLoosePattern* Y) {
  X->MakeAStepSequence();
  Y->MakeAStepSequence();
  // Both sequences are made before the counts are compared: 1 against 3 gives 2, 3 against 1 gives
  // 1.
  if (X->pB() < Y->pB()) return 2;
  return X->pB() != Y->pB() ? 1 : 0;
}

}  // namespace qz
