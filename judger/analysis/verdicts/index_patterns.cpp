// The index pattern of the plain pattern group that surrounds a single opponent pattern: whether
// there is a sealed-in one, and which.
#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// Whether the index pattern's space is sealed in: no point of its areas has two neutral points
// (influence 0) in a row beside it, left, right, up or down, within the board. A pattern without
// areas is sealed in; one with areas but no influence is not. Points beyond the influence square
// read as not neutral.
bool IndexSealedIn(TLoosePattern* I) {
  if (I->AllAreas().empty()) return true;
  if (!I->OnGetBigBoard) return false;
  const int n = I->Size();
  const auto neutral = [I](int x, int y) { return I->BigValueAt(x, y) == 0; };
  for (const TValuedArea* a : I->AllAreas()) {
    bool open = false;
    ForEachPoint(a->GetData(), [&](int x, int y) {
      if (open || x == kNoCoordinate || y == kNoCoordinate) return;
      open = (x >= 2 && neutral(x - 1, y) && neutral(x - 2, y)) ||
             (x + 2 <= n - 2 && neutral(x + 1, y) && neutral(x + 2, y)) ||
             (y >= 2 && neutral(x, y - 1) && neutral(x, y - 2)) ||
             (y + 2 <= n - 2 && neutral(x, y + 1) && neutral(x, y + 2));
    });
    if (open) return false;
  }
  return true;
}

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
  return IndexSealedIn(g->indexPattern) ? g->indexPattern : nullptr;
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
