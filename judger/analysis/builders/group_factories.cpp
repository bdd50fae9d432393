// The pattern-group factories: the opponent patterns around a pattern or a dragon.
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/builders/dragon_searches.h"
#include "judger/analysis/builders/object_lists.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// The opponent dragons of D: those sharing a liberty with it by the given test, in list order,
// then the dragons touching its stones.
template <typename SharesLiberty>
TDragonList OpponentDragons(const TDragon* D, const TDragonList& dragons, const TSqureBoard& board,
                            SharesLiberty sharesLiberty) {
  TDragonList opponents;
  for (TDragon* e : dragons)
    if (e != D && e->Color() != D->Color() && sharesLiberty(*e)) opponents.push_back(e);
  // A dragon that passes both tests stays at its first place: if B and C share a liberty with D,
  // and C and A touch its stones, the answer is B, C, A.
  for (TDragon* e : NearDragonsOf(D, dragons, board)) AppendOnce(opponents, e);
  return opponents;
}

// The loose patterns holding the opponent dragons, each once, in the order of the dragons.
TLoosePatternList PatternsHolding(const TDragonList& opponents,
                                         const std::vector<std::unique_ptr<TLoosePattern>>& patterns) {
  TLoosePatternList found;
  for (const TDragon* e : opponents)
    for (const auto& p : patterns)
      if (p->CheckDragonIn(e)) AppendOnce(found, p.get());
  return found;
}

}  // namespace

// Answers nullptr unless the pattern has exactly one dragon, that dragon has opponents, and some
// loose pattern holds one of them. inPattern goes first in Patterns and indexPattern is not set
// here: GetAllGroup sets it and then calls DeleteIndexFromPatterns, in that order.
std::unique_ptr<TPatternGroup> TAIaliasRealBoard::CreateAGroup(TLoosePattern* inPattern) const {
  if (inPattern == nullptr || inPattern->allDragons().size() != 1 || Dragons.empty()) return nullptr;
  const TDragon* D = inPattern->allDragons().front();
  const TDragonList opponents = OpponentDragons(
      D, NamesOf(Dragons), Board(), [&](const TDragon& e) { return PointSetsOverlap(e.QisData(), D->QisData()); });
  if (opponents.empty()) return nullptr;
  const TLoosePatternList near = PatternsHolding(opponents, LoosePatterns);
  if (near.empty()) return nullptr;
  auto group = std::make_unique<TPatternGroup>();
  group->Patterns.push_back(inPattern);
  group->Patterns.insert(group->Patterns.end(), near.begin(), near.end());
  return group;
}

// Differs from the pattern overload in two ways: shared liberties are tested on QisList instead of
// QisData, and inDragon's own pattern is not put in front, so Patterns holds just what was found
// around the dragon.
std::unique_ptr<TPatternGroup> TAIaliasRealBoard::CreateAGroup(TDragon* inDragon) const {
  if (inDragon == nullptr || Dragons.empty()) return nullptr;
  const TDragonList opponents = OpponentDragons(
      inDragon, NamesOf(Dragons), Board(), [&](const TDragon& e) { return LinesOverlap(e.QisList(), inDragon->QisList()); });
  if (opponents.empty()) return nullptr;
  TLoosePatternList near = PatternsHolding(opponents, LoosePatterns);
  if (near.empty()) return nullptr;
  auto group = std::make_unique<TPatternGroup>();
  group->Patterns = std::move(near);
  return group;
}

// Joins the groups of the pattern's dragons: dragons giving {P, Q} and {Q, R} answer P, Q, R, and
// a dragon without a group adds nothing. Each group is freed after its turn; the answer stays
// valid because LoosePatterns owns the patterns.
TLoosePatternList TAIaliasRealBoard::CreateAMultiGroup(TLoosePattern* inPattern) const {
  TLoosePatternList near;
  if (inPattern == nullptr || Dragons.empty()) return near;
  for (TDragon* d : inPattern->allDragons())
    if (const std::unique_ptr<TPatternGroup> g = CreateAGroup(d))
      for (TLoosePattern* p : g->Patterns) AppendOnce(near, p);
  return near;
}

}  // namespace qz
