#include "judger/analysis/groups/pattern_group.h"

#include <algorithm>

namespace qz {

void TPatternGroup::DeleteIndexFromPatterns() {
  if (indexPattern == nullptr) return;
  const auto found = std::find(Patterns.begin(), Patterns.end(), indexPattern);
  if (found != Patterns.end()) Patterns.erase(found);
}

bool TPatternGroup::PatternInPatterns(const TLoosePattern* thePattern) const {
  return thePattern != nullptr && std::find(Patterns.begin(), Patterns.end(), thePattern) != Patterns.end();
}

}  // namespace qz
