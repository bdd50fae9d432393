// The passes over not-clear patterns and the recalculation of a single pattern.
#include <algorithm>

#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

using enum TLiveStatus;

bool NotClear(TLoosePattern* P) { return P->Live() == LSNotClear; }

// Whether A and B stand beside exactly the same living patterns and do not hold the same
// non-zero number of eyes and half eyes: then neither can be the one that lives.
bool SameLivingNeighbours(TLoosePattern* A, TLoosePattern* B) {
  const TLoosePatternList NA = A->FetchNearPatterns();
  TLoosePatternList NB = B->FetchNearPatterns();
  if (NA.empty() || NA.size() != NB.size()) return false;
  if (!std::all_of(NA.begin(), NA.end(), Alive) || !std::all_of(NB.begin(), NB.end(), Alive)) return false;
  for (TLoosePattern* P : NA) {
    const auto it = std::find(NB.begin(), NB.end(), P);
    if (it == NB.end()) return false;
    NB.erase(it);
  }
  return NB.empty() && !(EyesAndSemis(A) == EyesAndSemis(B) && EyesAndSemis(A) > 0);
}

// Of three or more not-clear patterns: X sealed in by its one neighbour Y, as strong as Y and
// sharing its space, and Z the next not-clear neighbour of Y whose other neighbours are all
// clear. Z is the one to die; none when the chain is not there.
TLoosePattern* ChainEnd(const TLoosePatternList& notClear) {
  const auto x = std::find_if(notClear.begin(), notClear.end(),
                              [](TLoosePattern* P) { return Wrapped(P) && P->FetchNearPatterns().size() == 1; });
  if (x == notClear.end()) return nullptr;
  TLoosePattern* X = *x;
  TLoosePattern* Y = X->FetchNearPatterns().front();
  if (!NotClear(Y) || EyesAndSemis(X) != EyesAndSemis(Y)) return nullptr;
  if (Common(X, Y) < 2 && X->Eyes() == 0) return nullptr;
  const TLoosePatternList NY = Y->FetchNearPatterns();
  if (NY.size() < 2 || std::find(NY.begin(), NY.end(), X) == NY.end()) return nullptr;
  const auto z = std::find_if(NY.begin(), NY.end(), [X](TLoosePattern* P) { return P != X && NotClear(P); });
  if (z == NY.end()) return nullptr;
  const TLoosePatternList NZ = (*z)->FetchNearPatterns();
  if (NZ.size() < 2) return nullptr;
  if (std::any_of(NZ.begin(), NZ.end(), [Y](TLoosePattern* P) { return P != Y && NotClear(P); })) return nullptr;
  return *z;
}

}  // namespace

bool TAIaliasRealBoard::TreateNotClear() {
  if (GetNotClearCount() == 0) return false;
  TLoosePatternList notClear;
  for (const auto& P : LoosePatterns)
    if (NotClear(P.get())) notClear.push_back(P.get());
  if (notClear.size() <= 2) {
    if (notClear.size() != 2 || !SameLivingNeighbours(notClear[0], notClear[1])) return false;
    notClear[0]->ForceSetLiveStatus(LSDead);
    notClear[1]->ForceSetLiveStatus(LSDead);
    return true;
  }
  TLoosePattern* Z = ChainEnd(notClear);
  if (Z == nullptr) return false;
  Z->ForceSetLiveStatus(LSDead);
  return true;
}

int TAIaliasRealBoard::GetNotClearCount() const {
  if (LoosePatterns.empty() || !LivePatterns) return 0;
  return static_cast<int>(LoosePatterns.size()) - static_cast<int>(LivePatterns->size());
}

bool TAIaliasRealBoard::ReCalcPattern(TLoosePattern* inPattern) {
  if (inPattern == nullptr) return false;
  const bool dies = [&] {
    if (inPattern->FetchNearPatterns().empty()) return true;
    if (PatternKillEachOther(inPattern)) return false;
    if (inPattern->Count() == 1) return true;
    if (!Alive(inPattern)) return !PatternHaveIndex(inPattern);
    return inPattern->Count() <= 3;
  }();
  if (dies) inPattern->ForceSetLiveStatus(LSDead);
  return dies;
}

}  // namespace qz
