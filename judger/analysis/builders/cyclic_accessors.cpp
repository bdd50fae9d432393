// The cyclic walks over the analysis lists and the look-ups other code reads the lists through.
#include "judger/analysis/builders/object_lists.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// The object after the cursor, wrapping from the last to the first; the cursor moves on. None for
// an empty list.
template <typename T>
T* NextOf(const std::vector<std::unique_ptr<T>>& list, std::int16_t& cursor) {
  const int n = static_cast<int>(list.size());
  if (n == 0) return nullptr;
  int c = cursor > n - 1 ? 0 : cursor + 1;
  if (c > n - 1) c = 0;
  cursor = static_cast<std::int16_t>(c);
  return list[static_cast<std::size_t>(c)].get();
}

}  // namespace

TLoosePatternList TAIaliasRealBoard::allLooseP() const { return NamesOf(LoosePatterns); }

TDragon* TAIaliasRealBoard::NextDragon() { return NextOf(Dragons, CurrentDragonIndex); }
TLoosePattern* TAIaliasRealBoard::NextLPattern() { return NextOf(LoosePatterns, CurrentLPatternIndex); }
TValuedArea* TAIaliasRealBoard::NextArea() { return NextOf(ValuedBlocks, CurrentAreaIndex); }
TPatternGroup* TAIaliasRealBoard::NextGroup() { return NextOf(GroupList, CurrentGroupIndex); }
TTWines* TAIaliasRealBoard::NextTWines() { return NextOf(TWinesList, CurrentTWinesIndex); }

TPatternGroup* TAIaliasRealBoard::CheckPatternInGroupPattern(const TLoosePattern* inPattern) const {
  for (const auto& g : GroupList)
    if (ListHolds(g->Patterns, inPattern)) return g.get();
  return nullptr;
}

}  // namespace qz
