// The index pattern of the plain pattern group that surrounds a single opponent pattern: whether
// there is a sealed-in one, and which.
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// The first plain group (not combined, holding inPattern as its only pattern) whose index
// pattern is not eX and passes stop; none when no group does.
template <typename Stop>
TPatternGroup* FirstGroupAround(const std::vector<std::unique_ptr<TPatternGroup>>& groups, TLoosePattern* inPattern,
                                TLoosePattern* eX, Stop stop) {
  for (const auto& g : groups) {
    if (g->combined || g->Patterns.size() != 1 || g->Patterns.front() != inPattern) continue;
    if (g->indexPattern != eX && stop(*g)) return g.get();
  }
  return nullptr;
}

// The group's index pattern when it has one and it is sealed in.
TLoosePattern* SealedIndex(const TPatternGroup* g) {
  if (g == nullptr || g->indexPattern == nullptr) return nullptr;
  return g->IndexBeWarped(nullptr) ? g->indexPattern : nullptr;
}

}  // namespace

bool TAIaliasRealBoard::PatternHaveIndex(TLoosePattern* inPattern, TLoosePattern* eX) {
  const TPatternGroup* g = FirstGroupAround(GroupList, inPattern, eX, [eX](const TPatternGroup& G) {
    return eX != nullptr || (G.indexPattern != nullptr && Wrapped(G.indexPattern));
  });
  return SealedIndex(g) != nullptr;
}

TLoosePattern* TAIaliasRealBoard::GetOutIndexPattern(TLoosePattern* inPattern, TLoosePattern* eX) {
  return SealedIndex(FirstGroupAround(GroupList, inPattern, eX, [](const TPatternGroup& G) {
    return G.indexPattern == nullptr || !G.indexPattern->HaveDuRoute();
  }));
}

}  // namespace qz
