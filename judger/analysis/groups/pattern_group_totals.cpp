// Measurements over a pattern group's patterns: eye, half-eye, false-eye and liberty totals,
// shared liberties and the yes-or-no questions the index verdicts ask. The totals are full
// integers: the opponent patterns around an index pattern on a large board can hold more than
// 255 liberties between them, and a wrapped sum would turn "many liberties" into "almost none".
#include <algorithm>
#include <numeric>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/group_terms.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

using enum TEyeStatus;
using group_terms::HasEyeOrSemi;
using group_terms::SharedLiberties;

template <typename Measure>
int SumOver(const TLoosePatternList& patterns, Measure measure) {
  return std::accumulate(patterns.begin(), patterns.end(), 0, [&](int sum, TLoosePattern* p) { return sum + measure(p); });
}

// Some (any) or every pattern passes; both false without patterns.
template <typename Test>
bool AnyPattern(const TLoosePatternList& patterns, Test test) {
  return std::any_of(patterns.begin(), patterns.end(), test);
}
template <typename Test>
bool EveryPattern(const TLoosePatternList& patterns, Test test) {
  return !patterns.empty() && std::all_of(patterns.begin(), patterns.end(), test);
}

}  // namespace

int TPatternGroup::TotalEyes() const { return SumOver(Patterns, [](TLoosePattern* p) { return p->Eyes(); }); }

int TPatternGroup::TotalSemis() const { return SumOver(Patterns, [](TLoosePattern* p) { return p->Semis(); }); }

int TPatternGroup::TotalFakes() const { return SumOver(Patterns, [](TLoosePattern* p) { return p->Fakes(); }); }

int TPatternGroup::TotalQis() const { return SumOver(Patterns, [](TLoosePattern* p) { return p->Qi(); }); }

int TPatternGroup::ShareQis() const {
  if (Patterns.empty() || indexPattern == nullptr || indexPattern->Qi() < 2) return 0;
  return CommonPointCount(indexPattern->QisData(), PatternLiberties());
}

TPointSet TPatternGroup::EyeOrSemisD() const {
  TPointSet points;
  for (TLoosePattern* p : Patterns)
    for (TValuedArea* a : p->AllAreas()) {
      const TEyeStatus status = a->EyeStatus();
      if (status == ESSemi || status == ESOne || status == ESOneSemi || status == ESMore)
        PointSetAddAll(a->GetData(), points);
    }
  return points;
}

bool TPatternGroup::AreasNotNil() const {
  return AnyPattern(Patterns, [](TLoosePattern* p) { return !p->AllAreas().empty(); });
}

bool TPatternGroup::EveryPatternHaveEyeOrSemi() const { return EveryPattern(Patterns, HasEyeOrSemi); }

bool TPatternGroup::CheckAllHaveEye() const {
  return EveryPattern(Patterns, [](TLoosePattern* p) { return p->Eyes() > 0; });
}

bool TPatternGroup::CheckAllQiLargerThanIndex() const {
  if (indexPattern == nullptr) return false;
  const int index = indexPattern->Qi();
  return EveryPattern(Patterns, [&](TLoosePattern* p) { return p->Qi() > index; });
}

bool TPatternGroup::IndexEatingDragons() const {
  if (indexPattern == nullptr || Patterns.empty()) return false;
  const TDragonList& dragons = indexPattern->allDragons();
  return std::any_of(dragons.begin(), dragons.end(), [](TDragon* d) { return !d->EatingOther().empty(); });
}

bool TPatternGroup::CalcIndexWhenTotalEyesLargerThan1() const {
  if (indexPattern == nullptr || Patterns.empty()) return false;
  const int index = indexPattern->Qi();
  return std::none_of(Patterns.begin(), Patterns.end(), [&](TLoosePattern* p) {
    if (SharedQiStepsAreShort(p, indexPattern)) return true;
    const int own = p->Qi();
    if (HasEyeOrSemi(p)) return own + SharedLiberties(p, indexPattern) < index;
    return own < index;
  });
}

}  // namespace qz
