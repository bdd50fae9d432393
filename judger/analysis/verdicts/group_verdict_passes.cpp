// The verdict passes over pattern groups and scatter collections: the index patterns a group can
// decide, the single-neighbour captures, the combined groups and the scatter collections.
#include <algorithm>
#include <numeric>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/pattern_collection.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

using enum TLiveStatus;

// A group whose index pattern is weak and sealed in, with at most one pattern around it.
bool SealedSingleNeighbour(const TPatternGroup& G) {
  return G.Patterns.size() <= 1 && G.indexPattern != nullptr && !Alive(G.indexPattern) &&
         G.IndexBeWarped(nullptr);
}

// Whether the dragon shares a liberty with the pattern.
bool SharesLiberty(TDragon* d, TLoosePattern* P) {
  d->Qi();
  return CommonPointCount(d->QisData(), P->QisData()) > 0;
}

}  // namespace

bool TAIaliasRealBoard::CheckGroup(int Level) {
  for (const auto& G : GroupList) {
    if (G->indexPattern == nullptr) continue;
    if (Level == 1 && CheckSpecial(G.get())) return true;
    // From level 4 on every group is asked, whatever it answers.
    if (G->CheckIndexLiveStatus(Level) && Level < 4) return true;
  }
  return false;
}

bool TAIaliasRealBoard::CheckSpecial(TPatternGroup* inG) {
  if (GroupList.empty() || inG == nullptr || !SealedSingleNeighbour(*inG)) return false;
  TLoosePattern* P = inG->indexPattern;
  const TDragonList eaten = ReturnEatingDragon(P);
  if (P->Qi() == 1) {
    // A large capture in atari decides by itself.
    const int stones = std::accumulate(eaten.begin(), eaten.end(), 0, [](int n, TDragon* d) { return n + d->Count(); });
    if (stones >= 5) {
      for (TDragon* d : eaten) d->ForceSetLiveStatus(LSDead);
      return true;
    }
  } else {
    int st = 0;
    if (!eaten.empty() && P->EatingDragonAndLinkOutSide(st)) {
      bool killed = false;
      for (TDragon* d : eaten) {
        if (!SharesLiberty(d, P)) continue;
        d->ForceSetLiveStatus(LSDead);
        killed = true;
      }
      if (killed) return true;
    }
  }
  // Two weak single-dragon index patterns sealed in by the same lone pattern die together.
  if (inG->Patterns.empty()) return false;
  TLoosePattern* Q = inG->Patterns.front();
  if (Q->allDragons().size() > 1) return false;
  const auto other = std::find_if(GroupList.begin(), GroupList.end(), [&](const auto& H) {
    return H.get() != inG && H->Patterns.size() == 1 && H->Patterns.front() == Q;
  });
  if (other == GroupList.end()) return false;
  TPatternGroup& H = **other;
  if (H.indexPattern == nullptr || Alive(H.indexPattern) || !H.IndexBeWarped(nullptr)) return false;
  P->ForceSetLiveStatus(LSDead);
  H.indexPattern->ForceSetLiveStatus(LSDead);
  return true;
}

bool TAIaliasRealBoard::CheckCombined() {
  CombineTheGroupStrict();
  CombineTheGroup();
  const bool changed = std::any_of(CombinedGroups.begin(), CombinedGroups.end(),
                                   [](const auto& G) { return G->combined && G->CheckIndexes() != 0; });
  // The combined groups live for one call only.
  CombinedGroups.clear();
  return changed;
}

bool TAIaliasRealBoard::CheckScatter() {
  for (const auto* list : {&LastNotLiveB, &LastNotLiveW})
    for (const auto& c : *list)
      if (c->DoTheScatter()) return true;
  return false;
}

}  // namespace qz
