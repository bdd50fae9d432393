// The passes over the pattern groups: twines, combined groups and the scatter collections.
#include <algorithm>

#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/builders/object_lists.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/groups/twines.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_collection.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

bool IsLive(TLoosePattern* p) { return p->Live() == TLiveStatus::LSLive; }

bool ShareAPattern(const TPatternGroup& a, const TPatternGroup& b) {
  for (const TLoosePattern* p : a.Patterns)
    if (ListHolds(b.Patterns, p)) return true;
  return false;
}

// A scatter pattern keeps out of a collection when a not-living near pattern is not clearly
// behind it in the liberties it reaches.
constexpr int kScatterQiLead = 4;

}  // namespace

// Both index patterns must be set and hold a dragon, since front() is read without a check;
// GetAllGroup makes its groups from patterns of one dragon, which satisfies this.
void TAIaliasRealBoard::GetOutAllTwines() {
  if (GroupList.empty()) return;
  TWinesList.clear();
  for (const auto& g1 : GroupList)
    for (const auto& g2 : GroupList) {
      if (g1 == g2) continue;
      TLoosePattern* i1 = g1->indexPattern;
      TLoosePattern* i2 = g2->indexPattern;
      const TDragon* d1 = i1->allDragons().front();
      const TDragon* d2 = i2->allDragons().front();
      if (d1->Color() == d2->Color() || !LinesOverlap(d1->QisList(), d2->QisList())) continue;
      // The double loop meets two groups as (a, b) and later as (b, a); asking the twines made so
      // far keeps a joined pair from giving a second one.
      if (std::any_of(TWinesList.begin(), TWinesList.end(), [&](const auto& t) { return t->Joins(i1, i2); }))
        continue;
      auto twine = std::make_unique<TTWines>();
      twine->indexPattern1 = i1;
      twine->indexPattern2 = i2;
      twine->Patterns = g1->Patterns;
      for (TLoosePattern* p : g2->Patterns) AppendOnce(twine->Patterns, p);
      TWinesList.push_back(std::move(twine));
    }
  // A cursor equal to the size makes the next NextTWines call wrap to the first twine.
  if (!TWinesList.empty()) CurrentTWinesIndex = static_cast<std::int16_t>(TWinesList.size());
}

// Takes the groups from the front and gathers into one combined group the later ones that pass
// pairTest. Living groups and those already in used are passed over. If A pairs with B and C, the
// combined group lists the indexes B, C, A, and B and C start no group of their own when their
// turn comes.
template <typename PairTest>
void TAIaliasRealBoard::CombineGroups(PairTest pairTest) {
  if (GroupList.empty()) return;
  TPatternGroupList work = NamesOf(GroupList);
  TPatternGroupList used;
  while (!work.empty()) {
    TPatternGroup* g = work.front();
    work.erase(work.begin());
    if (IsLive(g->indexPattern) || work.empty() || ListHolds(used, g)) continue;
    TPatternGroup* combined = nullptr;
    for (TPatternGroup* q : work) {
      if (IsLive(q->indexPattern) || ListHolds(used, q) || !pairTest(*g, *q)) continue;
      // The combined group is made at the first partner, so a group that pairs with none leaves
      // nothing behind.
      if (combined == nullptr) {
        CombinedGroups.push_back(std::make_unique<TPatternGroup>());
        combined = CombinedGroups.back().get();
        combined->combined = true;
        WireGroup(*combined);
      }
      if (!combined->indexs) combined->indexs.emplace();
      combined->indexs->push_back(q->indexPattern);
      used.push_back(q);
      combined->Patterns.insert(combined->Patterns.end(), q->Patterns.begin(), q->Patterns.end());
    }
    if (combined == nullptr) continue;
    if (AppendOnce(*combined->indexs, g->indexPattern)) used.push_back(g);
    for (TLoosePattern* p : g->Patterns) AppendOnce(combined->Patterns, p);
  }
}

// The sizes make the test one-sided: g, the earlier group in GroupList, must have one pattern and
// q, the later one, two. The same two groups in the other order do not pair.
void TAIaliasRealBoard::CombineTheGroupStrict() {
  CombineGroups([](TPatternGroup& g, TPatternGroup& q) {
    return !IsLive(g.indexPattern) && g.Patterns.size() == 1 && q.Patterns.size() == 2 && ShareAPattern(g, q);
  });
}

void TAIaliasRealBoard::CombineTheGroup() {
  CombineGroups([](TPatternGroup& g, TPatternGroup& q) { return !IsLive(g.indexPattern) && ShareAPattern(g, q); });
}

// Considers patterns that are not living, fail both kill tests and have near patterns. It adds to
// LastNotLiveB and LastNotLiveW without emptying them; DropPatternLists does that.
void TAIaliasRealBoard::CollectScatter() {
  for (const auto& owned : LoosePatterns) {
    TLoosePattern* p = owned.get();
    if (IsLive(p) || PatternKillEachOther(p, nullptr) || CanKillWithOneQiLeft(p, nullptr)) continue;
    const TLoosePatternList near = CreateAMultiGroup(p);
    if (near.empty()) continue;
    const int reach = p->ActualQiFromDragon(nullptr);
    // One not-living near pattern that is at least 4 behind keeps p out: with reach 9, a near
    // count of 5 drops p (5 + 4 <= 9), while 6 does not.
    if (std::any_of(near.begin(), near.end(), [&](TLoosePattern* q) {
          return !IsLive(q) && q->ActualQiFromDragon(nullptr) + kScatterQiLead <= reach;
        }))
      continue;
    auto& target = p->Color() == 1 ? LastNotLiveB : LastNotLiveW;
    // AddRelative acts while it is being asked: the first collection to accept p ends the search,
    // and p starts a new collection when none does or the list is empty.
    if (std::none_of(target.begin(), target.end(), [&](const auto& c) { return c->AddRelative(p); }))
      target.push_back(std::make_unique<TPatternCollection>(p));
  }
}

}  // namespace qz
