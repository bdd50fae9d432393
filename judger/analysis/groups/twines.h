#pragma once
#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A twine: two pattern groups of opposite colours whose index patterns share a liberty chain, so
// that their lives depend on each other. A passive holder: the judging board's twine pass creates
// and owns these objects for one judging round and nothing computes their status.
class TTWines : public TAnalysisObject {
 public:
  TTWinesStatus Status = TTWinesStatus::TWUNClear;
  TLoosePattern* indexPattern1 = nullptr;  // the first group's index pattern (not owned)
  TLoosePattern* indexPattern2 = nullptr;  // the second group's index pattern (not owned)
  // The first group's patterns followed by those of the second group not among them (not owned).
  TLoosePatternList Patterns;

  // Leaves Status as it is: the judging round decides the twined patterns through their groups.
  void CalcStatus() {}

  // Whether the twine joins the two index patterns, in either order.
  [[nodiscard]] bool Joins(const TLoosePattern* p1, const TLoosePattern* p2) const {
    return (indexPattern1 == p1 && indexPattern2 == p2) || (indexPattern1 == p2 && indexPattern2 == p1);
  }
};

}  // namespace qz
