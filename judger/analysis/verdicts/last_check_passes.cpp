// The last checks of a stage: weak patterns in atari, large dragons in atari, the death test and
// not-clear neighbours; then patterns that cannot run home or are closed in by the opponent, and
// chains of weak patterns among living opponents.
#include <algorithm>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/region_fills.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

using enum TLiveStatus;

bool AllAlive(const TLoosePatternList& list) { return std::all_of(list.begin(), list.end(), Alive); }

bool Holds(const TLoosePatternList& list, const TLoosePattern* P) {
  return std::find(list.begin(), list.end(), P) != list.end();
}

// The first dragon of P of three stones or more that is in atari (or has no liberty); none when
// none is.
TDragon* LargeDragonInAtari(TLoosePattern* P) {
  const auto& dragons = P->allDragons();
  const auto it = std::find_if(dragons.begin(), dragons.end(), [](TDragon* d) { return d->Count() >= 3 && d->Qi() <= 1; });
  return it == dragons.end() ? nullptr : *it;
}

// The sign board of an influence square: 1 where black's, 2 where white's, 0 where neutral.
TSqureBoard InfluenceSigns(const TSqureSmallInt& influence) {
  TSqureBoard W(influence.size(), TSingleLine(influence.size(), 0));
  for (std::size_t y = 0; y < influence.size(); ++y)
    for (std::size_t x = 0; x < influence[y].size() && x < W.size(); ++x)
      W[y][x] = influence[y][x] > 0 ? 1 : (influence[y][x] < 0 ? 2 : 0);
  return W;
}

}  // namespace

bool TAIaliasRealBoard::LastCheck() {
  for (const auto& owned : LoosePatterns) {
    TLoosePattern* P = owned.get();
    if (Alive(P)) continue;
    const std::size_t dragons = P->allDragons().size();
    if (P->Qi() == 1 && dragons > 1) {
      P->ForceSetLiveStatus(LSDead);
      return true;
    }
    if (dragons != 1) {
      if (TDragon* d = LargeDragonInAtari(P)) {
        P->delDragonfromData(d->Dragon());
        d->ForceSetLiveStatus(LSDead);
        return true;
      }
    }
    bool killOther = false;
    if (PatternIsDead(P, killOther)) {
      P->ForceSetLiveStatus(LSDead);
      return true;
    }
    if (killOther || CheckNear(P)) return true;
  }
  return false;
}

bool TAIaliasRealBoard::CheckNear(TLoosePattern* inP) {
  for (TLoosePattern* Q : inP->FetchNearPatterns()) {
    if (Q->Live() != LSNotClear) continue;
    const TLoosePatternList around = Q->FetchNearPatterns();
    if (!around.empty() && AllAlive(around)) {
      Q->ForceSetLiveStatus(LSDead);
      return true;
    }
  }
  return false;
}

bool TAIaliasRealBoard::LastCheckAgain() {
  if (LoosePatterns.size() <= 1) return false;
  for (const auto& owned : LoosePatterns) {
    TLoosePattern* KeyP = owned.get();
    if (Alive(KeyP)) continue;
    TDragonList BreakDragons;
    if (KeyP->IsCanNotGoHome(BreakDragons)) return true;
    if (PatternClosedByOpp(KeyP)) {
      KeyP->ForceSetLiveStatus(LSDead);
      return true;
    }
  }
  TLoosePatternList chain = GetLargeLoosePattern(1);
  if (chain.empty()) chain = GetLargeLoosePattern(2);
  for (TLoosePattern* P : chain) P->ForceSetLiveStatus(LSDead);
  return !chain.empty();
}

bool TAIaliasRealBoard::PatternClosedByOpp(TLoosePattern* KeyP) {
  const TLoosePatternList near = KeyP->FetchNearPatterns();
  if (!near.empty()) {
    if (Wrapped(KeyP)) return false;
    const int qi = KeyP->Qi();
    if (std::any_of(near.begin(), near.end(), [qi](TLoosePattern* M) { return M->Qi() <= qi; })) return false;
  }
  const TPointSet& liberties = KeyP->QisData();
  // Without a liberty there is no space to start the fill from.
  if (liberties.size() < 2) return false;
  TSqureBoard W = InfluenceSigns(BigValue);
  if (liberties[0] >= W.size() || liberties[1] >= W.size()) return false;
  for (const TPointSet& points : {liberties, KeyP->Pattern(), KeyP->ExceptPoints(), KeyP->OuterPoints()})
    MarkPointsOnBoard(points, W, 0);
  TPointSet region;
  int border = KeyP->Color() == 1 ? 2 : 1;
  return FillClosedRegion(liberties[0], liberties[1], W, region, border, 0);
}

TLoosePatternList TAIaliasRealBoard::GetLargeLoosePattern(int inColor) {
  TLoosePatternList chosen;
  TLoosePatternList seen;
  for (const auto& owned : LoosePatterns) {
    TLoosePattern* P = owned.get();
    if (P->Color() != inColor || Alive(P) || Wrapped(P)) continue;
    const auto& areas = P->AllAreas();
    if (std::any_of(areas.begin(), areas.end(), [](TValuedArea* a) { return a->Count() > 3; })) continue;
    if (PatternKillEachOther(P)) continue;
    const TLoosePatternList near = P->FetchNearPatterns();
    if (near.empty() || !AllAlive(near)) continue;
    // The first weak pattern starts the chain; later ones join it through a shared neighbour.
    if (!seen.empty() && std::none_of(near.begin(), near.end(), [&](TLoosePattern* N) { return Holds(seen, N); }))
      continue;
    for (TLoosePattern* N : near)
      if (!Holds(seen, N)) seen.push_back(N);
    chosen.push_back(P);
  }
  if (chosen.size() < 2) chosen.clear();
  return chosen;
}

}  // namespace qz
