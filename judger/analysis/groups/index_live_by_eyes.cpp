// The index verdict by eyes and liberties: an index pattern that is not alive, judged by its
// areas, its eyes and liberties against the group's patterns, and by what it can capture.
#include <algorithm>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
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
using group_terms::HasEyeOrSemi;
using group_terms::Lives;
using group_terms::OneOfShapes;
using group_terms::SharedLiberties;

}  // namespace

// The areas of the index pattern choose the first branch and the number of patterns the other two.
// A false answer does not mean that nothing changed, since several paths force a status and still
// return false.
bool TPatternGroup::ByEyesAndLiberties(int level) {
  if (Lives(indexPattern)) return false;
  if (!indexPattern->AllAreas().empty()) return ByEyesWithAreas(level);
  if (OnePattern()) return ByEyesOnePattern(level);
  return ByEyesSeveralPatterns();
}

// Linking out counts only at level 3; at the other levels the index pattern must live by the
// capture itself.
bool TPatternGroup::EatingByIndex(int level) {
  int st = 0;
  if (level == 3 && indexPattern->EatingDragonAndLinkOutSide(st)) return true;
  return indexPattern->KillDragonAndMakeSelfLive();
}

// The tests run from clear cases to a close race, and the early ones return even when their own
// condition fails. The first dragon is used unchecked, which relies on CheckIndexLiveStatus having
// refused an index pattern without one.
bool TPatternGroup::ByEyesWithAreas(int level) {
  TLoosePattern* I = indexPattern;
  if (EveryPatternAlive()) {
    const TValuedAreaList& areas = I->AllAreas();
    // Every area must stay below five open points: 4 still passes, 5 leaves the index pattern
    // undecided.
    const bool fewOpenPoints = std::all_of(areas.begin(), areas.end(), [](TValuedArea* a) { return a->openPoints() < 5; });
    return IndexBeWarped(nullptr) && fewOpenPoints && IndexDead();
  }
  if (level == 0) return false;
  if (IndexEatingDragons()) return EatingByIndex(level);
  if (!IndexBeWarped(nullptr)) return false;
  const int q = I->Qi();
  const int e = I->Eyes();
  TDragon* D = FirstDragon(I);
  TLoosePattern* p0 = Patterns.front();
  int leftQi = 0;
  // The pattern must be ahead on both counts: 1 eye and 3 liberties beat an index pattern with no
  // eye and 2 liberties, but 1 eye and 2 liberties do not.
  if (OnePattern() && e < p0->Eyes() && q < p0->Qi()) return IndexDead();
  if (CheckAllHaveEye() && CheckAllQiLargerThanIndex() && e == 0)
    return (!D->PossibleKillOthers(leftQi) || D->Qi() <= 1) && IndexDead();
  if (level < 3 && D->PossibleKillOthers(leftQi) && D->Qi() > 1) return false;
  if (level == 2 || level == 3) {
    TDragon* coLiveD = nullptr;
    TLoosePattern* coLiveP = nullptr;
    // A confirmed kill settles the matter only for a lone pattern. With several, control goes on
    // to the comparison below, which reads the statuses this call may have forced.
    if (IndexMayKillPatterns()) {
      if (OnePattern()) {
        p0->ForceSetLiveStatus(TLiveStatus::LSDead);
        return true;
      }
    } else if (FindOutShareQisWithDragon(coLiveD)) {
      // The liberties that are not shared must number at least three, as with 5 in total and 2
      // shared. The index pattern is then forced dead, yet the answer stays false.
      if (OnePattern() && TotalQis() - ShareQis() > 2 && (TotalEyes() > 0 || TotalSemis() > 0)) IndexDead();
      return false;
    } else if (!FindOutKillEachOther(coLiveP) && !I->CanKillOthers() && !IndexLivesInSeki()) {
      IndexDead();
      return false;
    }
  }
  // Every pattern that does not live must stand apart from the index pattern's liberties and be
  // ahead of it in eyes and liberties.
  for (TLoosePattern* p : Patterns) {
    if (Lives(p)) continue;
    const bool apart = SharedLiberties(p, I) == 0;
    const int pe = p->Eyes();
    const int pq = p->Qi();
    // With equal eyes the pattern needs more liberties, with more eyes as many are enough. Against
    // an index pattern with 1 eye and 3 liberties, a pattern with 1 eye needs 4 and one with 2
    // eyes needs 3.
    if (!apart || !((pe == e && pq > q) || (pe > e && pq >= q))) return false;
  }
  if (!OnePattern()) return false;
  bool isLive = false;
  static_cast<void>(I->CalcShapeName(isLive, nullptr, 1, TPointSet{}));
  // As in KillInAtari, a live result of the shape test leads to a dead index pattern.
  return isLive && IndexDead();
}

// The position is a standoff when the index pattern has one eye and two liberties, and some
// non-living pattern with an eye shares exactly one of them, where a move by either side is
// self-atari.
bool TPatternGroup::IndexLivesInSeki() {
  TLoosePattern* I = indexPattern;
  if (I->Qi() != 2 || I->Eyes() != 1) return false;
  const TSqureBoard& board = IndexBoard();
  const TPointSet liberties = I->QisData();
  return std::any_of(Patterns.begin(), Patterns.end(), [&](TLoosePattern* p) {
    if (Lives(p) || p->Eyes() < 1 || SharedLiberties(p, I) != 1) return false;
    bool seki = false;
    // Exactly one liberty is shared, so the flag is written for one point only and no later point
    // can overwrite it.
    ForEachPoint(liberties, [&](int x, int y) {
      if (InPointSet(x, y, p->QisData()))
        seki = StepIsSelfAtari(x, y, I->Color(), board) && StepIsSelfAtari(x, y, p->Color(), board);
    });
    return seki;
  });
}

// Captures by the index pattern are tried before anything else, even against a living pattern.
// After that, levels 0 and 3 decide only when the pattern lives.
bool TPatternGroup::ByEyesOnePattern(int level) {
  TLoosePattern* I = indexPattern;
  TLoosePattern* p0 = Patterns.front();
  if (IndexEatingDragons()) return EatingByIndex(level);
  if (Lives(p0)) return IndexDead();
  if (level == 1) return p0->Eyes() > 0 && I->Qi() < p0->Qi() && IndexDead();
  if (level != 2) return false;
  if (IndexMayKillPatterns()) return IndexKillsThePattern();
  const int shared = ShareQis();
  if (shared > 1) {
    if (TotalFakes() > 0 && checkFakeRelativeWithIndex() && SharedQiRaceCode(I, p0) == 0) return IndexDead();
    // With 4 liberties, 1 fake eye and 2 shared liberties, 3 >= 2 leaves the case open.
    if (TotalQis() - TotalFakes() >= shared) return false;
  }
  return TotalQis() != 2 && HasEyeOrSemi(p0) && IndexDead();
}

// A kill already found is checked once more against captures by the pattern and against its
// neighbours. It can turn round: the index pattern, and even a neighbour, may be forced dead
// instead.
bool TPatternGroup::IndexKillsThePattern() {
  TLoosePattern* I = indexPattern;
  TLoosePattern* p0 = Patterns.front();
  int outEyes = 0;
  int outSemis = 0;
  int outQi = 0;
  if (p0->EatingDragonAndReturnData(outEyes, outSemis, outQi, I) && outEyes > 0) return IndexDead();
  // ConfirmKill may already have forced this status, and then there is nothing left to weigh.
  if (p0->Live() == TLiveStatus::LSDead) return true;
  if (!Enclosed(p0)) return IndexDead();
  for (TLoosePattern* q : p0->FetchNearPatterns()) {
    if (q == I || Lives(q)) continue;
    if (q->Count() <= 2 && PatternInFakeTigerMouse(q)) {
      // A small neighbour with one of these filled shapes is passed over, unless the life code is
      // 3 and it has a single liberty. Otherwise it falls, and the pattern is forced alive.
      const TShapeName shape = q->FillQiThenGetShapeName();
      if (OneOfShapes(shape, {TS1, TS2, TSZ3, TSL3}) && (NearPatternsLifeCode(q, p0) != 3 || q->Qi() != 1)) continue;
      IndexDead();
      q->ForceSetLiveStatus(TLiveStatus::LSDead);
      p0->ForceSetLiveStatus(TLiveStatus::LSLive);
      return true;
    }
    if (ShortQiPatternsShareQi(q, p0) || SharedQiAtariCount(p0, q) > 0) return false;
    // A neighbour with more liberties than the pattern outlasts it and cannot save it.
    if (p0->Qi() < q->Qi()) continue;
    int st = 0;
    if (q->Qi() > 1 && q->EatingDragonAndLinkOutSide(st) && st == 2) return false;
    if (q->QiCanNotStepIn() < 2) {
      IndexDead();
      q->ForceSetLiveStatus(TLiveStatus::LSDead);
      return true;
    }
  }
  p0->ForceSetLiveStatus(TLiveStatus::LSDead);
  return true;
}

bool TPatternGroup::ByEyesSeveralPatterns() {
  TDragon* D = FirstDragon(indexPattern);
  int leftQi = 0;
  if (D->PossibleKillOthers(leftQi) && D->Qi() > 1) return false;
  // The liberty condition of the first test is gone here, so a possible capture now leaves the
  // case open even for a dragon in atari.
  if (IndexMayKillPatterns() || D->PossibleKillOthers(leftQi)) return false;
  if (EveryPatternAlive()) return IndexBeWarped(nullptr) && IndexDead();
  return CalcIndexWhenTotalEyesLargerThan1() && IndexDead();
}

}  // namespace qz
