// The opponent dragons a pattern can capture, and false eyes that hang on such a capture.
#include <algorithm>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {

TDragonList TAIaliasRealBoard::ReturnEatingDragon(TLoosePattern* KeyP, TLoosePattern* /*P2*/) {
  return EatenDragonsOf(KeyP);
}

bool TAIaliasRealBoard::FakeRelativeWithPattern(TLoosePattern* inPattern, TLoosePattern* RelPattern) {
  if (inPattern == nullptr || RelPattern == nullptr || inPattern->Fakes() == 0) return false;
  const TDragonList eaten = ReturnEatingDragon(RelPattern);
  return std::any_of(inPattern->allDragons().begin(), inPattern->allDragons().end(), [&](TDragon* d) {
    return d->Qi() == 1 && std::find(eaten.begin(), eaten.end(), d) != eaten.end();
  });
}

}  // namespace qz
