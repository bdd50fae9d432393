// Whether a pattern group's index pattern, or the group itself, is sealed in, and whether the
// patterns around the group are short of liberties.
#include <algorithm>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/groups/group_terms.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"

namespace qz {
namespace {

using group_terms::Lives;

// Whether two neutral points follow (x, y) in a row in one direction. Rightwards and downwards
// the second point must stay off the last line: an open strip along the far edge is no way out.
bool TwoNeutralInARow(const TSqureSmallInt& big, int x, int y, int size) {
  const auto neutral = [&](int px, int py) { return BigValueAt(big, px, py) == 0; };
  if (x >= 2 && neutral(x - 1, y) && neutral(x - 2, y)) return true;
  if (x + 2 <= size - 2 && neutral(x + 1, y) && neutral(x + 2, y)) return true;
  if (y >= 2 && neutral(x, y - 1) && neutral(x, y - 2)) return true;
  return y + 2 <= size - 2 && neutral(x, y + 1) && neutral(x, y + 2);
}

}  // namespace

bool TPatternGroup::IndexBeWarped(TLoosePattern* thePattern) const {
  TLoosePattern* p = thePattern != nullptr ? thePattern : indexPattern;
  if (p == nullptr) return false;
  if (p->AllAreas().empty()) return true;
  if (!p->OnGetBigBoard) return false;
  const TSqureSmallInt big = BigBoardFrom(p->OnGetBigBoard);
  // The size of the square the points are read from, so that a pattern whose board size was
  // never set still reads its own board.
  const int size = big.empty() ? p->Size() : static_cast<int>(big.size());
  for (TValuedArea* a : p->AllAreas()) {
    bool open = false;
    ForEachPoint(a->GetData(), [&](int x, int y) {
      if (!open && x != kNoCoordinate && y != kNoCoordinate) open = TwoNeutralInARow(big, x, y, size);
    });
    if (open) return false;
  }
  return true;
}

bool TPatternGroup::GroupBeWraped() const {
  if (Patterns.empty()) return false;
  if (OnePattern()) return group_terms::Enclosed(Patterns.front());
  const TPointSet indexLiberties = indexPattern != nullptr ? indexPattern->QisData() : TPointSet{};
  return std::all_of(Patterns.begin(), Patterns.end(), [&](TLoosePattern* p) {
    const TValuedAreaList& areas = p->AllAreas();
    return std::all_of(areas.begin(), areas.end(), [&](TValuedArea* a) {
      return !a->GetOpen() || a->EyeStatus() <= TEyeStatus::ESFake || SetTouchesSet(indexLiberties, a->GetData());
    });
  });
}

bool TPatternGroup::PatternIsShortQi(const TPointSet& inPoints) const {
  if (inPoints.size() < 2) return false;
  const TLoosePatternList near = AllNearPatterns();
  bool shortQi = false;
  ForEachPoint(inPoints, [&](int x, int y) {
    for (TLoosePattern* q : near) {
      if (shortQi) return;
      shortQi = InPointSet(x, y, q->Pattern()) && !Lives(q) && q->ShortQiCompareNear();
    }
  });
  return shortQi;
}

}  // namespace qz
