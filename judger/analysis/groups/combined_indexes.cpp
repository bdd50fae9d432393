// The verdict on a combined pattern group: whether its several index patterns die together, or
// the patterns around them do.
#include <algorithm>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/group_terms.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"

namespace qz {
namespace {

using enum TShapeName;
using group_terms::Enclosed;
using group_terms::FirstDragon;
using group_terms::Lives;
using group_terms::OneOfShapes;
using group_terms::SharedLiberties;

enum TIndexesVerdict { kNoDecision = 0, kIndexesDie = 1, kPatternsDie = 2 };

// How the near patterns of X stand in the race over shared liberties: 4 no near patterns; 3 some
// with fewer liberties than X share liberties with it and every other shares none; 2 some with
// fewer and some others sharing; 1 none fewer but some sharing with as many; 0 otherwise.
int NearLibertyCompare(TLoosePattern* X) {
  const TLoosePatternList near = X->FetchNearPatterns();
  if (near.empty()) return 4;
  const int own = X->Qi();
  int fewer = 0;
  int equal = 0;
  int apart = 0;
  for (TLoosePattern* q : near) {
    if (SharedLiberties(q, X) == 0) {
      ++apart;
      continue;
    }
    const int qi = q->Qi();
    if (qi == own) ++equal;
    if (qi < own) ++fewer;
  }
  if (fewer > 0) return fewer + apart == static_cast<int>(near.size()) ? 3 : 2;
  return equal > 0 ? 1 : 0;
}

// How closely the index patterns and the patterns race: one for each pair short of liberties
// sharing some, one more for each such pair sharing two or more.
int IndexRelationCount(const TLoosePatternList& indexes, const TLoosePatternList& patterns) {
  int count = 0;
  for (TLoosePattern* p : patterns)
    for (TLoosePattern* x : indexes)
      if (ShortQiPatternsShareQi(x, p)) count += SharedLiberties(x, p) >= 2 ? 2 : 1;
  return count;
}

}  // namespace

int TPatternGroup::CheckIndexes() {
  if (!combined || !indexs.has_value() || indexs->empty()) return kNoDecision;
  const TLoosePatternList& xs = *indexs;
  const int colour = xs.front()->Color();
  if (std::any_of(xs.begin(), xs.end(), [&](TLoosePattern* x) { return x->Color() != colour; })) return kNoDecision;
  if (!std::all_of(xs.begin(), xs.end(), Enclosed)) return kNoDecision;
  const auto indexesDie = [&] {
    for (TLoosePattern* x : xs) x->ForceSetLiveStatus(TLiveStatus::LSDead);
    return kIndexesDie;
  };
  if (OnePattern() && Patterns.front()->allDragons().size() == 1) return indexesDie();
  if (IndexRelationCount(xs, Patterns) >= 2 && SeveralPatterns()) return kNoDecision;
  for (TLoosePattern* x : xs) {
    const int compare = NearLibertyCompare(x);
    if (compare >= 1 && compare <= 3) return kNoDecision;
  }

  // f counts index dragons that cannot make a living shape, g those that could.
  int f = 0;
  int g = 0;
  const std::size_t n = xs.size();
  for (std::size_t i = 0; i < n; ++i) {
    TLoosePattern* x = xs[i];
    TDragon* d = FirstDragon(x);
    TDragon* neighbour = n == 1 ? nullptr : FirstDragon(xs[i + 1 == n ? i - 1 : i + 1]);
    if (Lives(x)) return kNoDecision;
    if (d == nullptr) continue;
    if (d->Count() >= 7) {
      if (d->Qi() <= 2) {
        f = 2;
        break;
      }
      ++g;
    }
    const TShapeName shape = d->ShapeName();
    if (OneOfShapes(shape, {TS1, TS2})) {
      if (DragonSpaceFakeEyes(d, neighbour) == 0) ++f;
    } else if (OneOfShapes(shape, {TSZ3, TSL3, TSF4, TSDB5, TSMH5, TSMH6})) {
      if (DragonSpaceFakeEyes(d, neighbour) == 0 && d->Qi() > 2) {
        ++g;
      } else {
        ++f;
      }
    } else {
      ++f;
    }
  }
  if (f >= 2 || g >= 2 || (f == 1 && g == 1)) return indexesDie();
  if (f == 1 && g == 0 && std::all_of(Patterns.begin(), Patterns.end(), Enclosed)) {
    MakePatternsDead();
    return kPatternsDie;
  }
  return kNoDecision;
}

}  // namespace qz
