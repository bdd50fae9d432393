#pragma once
#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/patterns/loose_pattern.h"

// The terms the pattern relation tests and the death test speak in: which patterns live, their
// liberties along routes, eye-likeness, enclosure, shared liberties and near-pattern lists.
namespace qz {

[[nodiscard]] inline bool Alive(TLoosePattern* P) { return P->Live() == TLiveStatus::LSLive; }

// The liberties P reaches along its routes of link points.
[[nodiscard]] inline int Act(TLoosePattern* P) { return P->ActualQiFromDragon(nullptr); }

// Whether P has an eye or a half eye.
[[nodiscard]] inline bool EyeLike(TLoosePattern* P) { return P->Eyes() + P->Semis() > 0; }

[[nodiscard]] inline int EyesAndSemis(TLoosePattern* P) { return P->Eyes() + P->Semis(); }

[[nodiscard]] inline bool Wrapped(TLoosePattern* P) {
  bool isFull = false;
  return P->PatternBeWrapped(isFull);
}

// The liberties X and Y share, in X's order, and their number.
[[nodiscard]] inline TPointSet CommonLiberties(TLoosePattern* X, TLoosePattern* Y) {
  return CommonPoints(X->QisData(), Y->QisData());
}
[[nodiscard]] inline int Common(TLoosePattern* X, TLoosePattern* Y) {
  return CommonPointCount(X->QisData(), Y->QisData());
}

// Whether a near-pattern list holds exactly one pattern, P.
[[nodiscard]] inline bool ExactlyP(const TLoosePatternList& list, const TLoosePattern* P) {
  return list.size() == 1 && list.front() == P;
}

}  // namespace qz
