// Whether a pattern group's index pattern lives: the verdict the verdict passes ask at levels 0
// to 3. The first steps settle the clear cases (no liberty, already decided, not enclosed, a
// single kill, a link out); an index pattern in atari then goes through the capture tests, the
// tests by the edge and the influence at its last liberty and the test whether it can kill; the
// other cases, and those the atari tests leave open, are judged by eyes and liberties. A decision
// is recorded as forced statuses (and eyes) of loose patterns.
#include <algorithm>

#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/group_terms.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/analysis/shapes/shape_names.h"

namespace qz {
namespace {

using enum TShapeName;
using group_terms::Enclosed;
using group_terms::FirstDragon;
using group_terms::HasEyeOrSemi;
using group_terms::Lives;
using group_terms::OneOfShapes;

}  // namespace

// True reports a decision, but false may also follow forced statuses. The guards have a second
// use: later methods take the first dragon and the first pattern unchecked, so both must exist
// before control goes on.
bool TPatternGroup::CheckIndexLiveStatus(int level) {
  TLoosePattern* I = indexPattern;
  if (combined || I == nullptr || FirstDragon(I) == nullptr) return false;
  if (Lives(I)) return false;
  const int qi = I->Qi();
  if (qi == 0) return IndexDead();
  // A pattern that is already dead brings no new decision, hence false.
  if (I->Live() == TLiveStatus::LSDead) return false;
  if (Patterns.empty() || !Enclosed(I)) return false;
  if (qi == 2 && IndexBeSingleKill()) return IndexDead();
  if (qi == 2) {
    TPointSet linked;
    if (I->checkPossibleLink(linked)) {
      // A possible link leaves the case open if no pattern holds the linked points or if the first
      // holder has an eye. With an eyeless first holder the link is disregarded and the judgement
      // goes on.
      const TLoosePatternList holders = GetPatternsFromDragon(linked);
      if (holders.empty() || holders.front()->Eyes() > 0) return false;
    } else if (I->HaveDuRoute()) {
      return false;
    }
  }
  if (qi >= 2) return ByEyesAndLiberties(level);
  return IndexInAtari(level);
}

// The special cases here need an enclosed index pattern and a group with exactly one eye or
// exactly one half eye. Two eyes and one half eye still qualify, two eyes and no half eye go to
// AtariKillTests.
bool TPatternGroup::IndexInAtari(int level) {
  TLoosePattern* I = indexPattern;
  int st = 0;
  if (I->EatingDragonAndLinkOutSide(st)) return false;
  if (!IndexBeWarped(nullptr) || (TotalEyes() != 1 && TotalSemis() != 1)) return AtariKillTests(level);
  const TShapeName shape = ShapeNameOfPoints(I->Pattern(), BoardSize());
  if (shape != TS1 && shape != TS2) return IndexDead();
  if (I->Count() == 2) {
    // The two stones are taken off a copy of the board, so that their points can be tested as eyes
    // of the opponent. If neither is fake, the capture leaves a real eye and the index pattern is
    // dead.
    TSqureBoard emptied = IndexBoard();
    MarkPointsOnBoard(I->Pattern(), emptied, 0);
    const int opponent = Opponent(I->Color());
    bool cut = false;
    ForEachPoint(I->Pattern(), [&](int x, int y) { cut = cut || IsFakeEyeWithCutters(x, y, emptied, opponent); });
    if (!cut) return IndexDead();
    if (level == 3) {
      if (EveryPatternHaveEyeOrSemi()) return IndexDead();
      // The patterns are forced dead only if all of them are enclosed and none lives. The answer
      // is false even then, since it speaks of the index pattern.
      if (std::all_of(Patterns.begin(), Patterns.end(), [](TLoosePattern* p) { return !Lives(p) && Enclosed(p); }))
        MakePatternsDead();
    }
    return false;
  }
  if (EatingIndexAndMakeSelfLive()) return IndexDead();
  if (!GroupBeWraped()) return false;
  // A pattern with an eye or half eye holds out against an outside neighbour that does not live
  // unless the neighbour is ahead of it both in eyes and in the liberties it reaches.
  const bool someHoldsOut = std::any_of(Patterns.begin(), Patterns.end(), [&](TLoosePattern* p) {
    if (!HasEyeOrSemi(p)) return false;
    const TLoosePatternList near = p->FetchNearPatterns();
    return std::any_of(near.begin(), near.end(), [&](TLoosePattern* q) {
      if (Lives(q) || PatternInPatterns(q) || q == I) return false;
      // Being ahead in one respect is not enough for the neighbour: against a pattern with 1 eye
      // and 3 liberties, one with 2 eyes and 3 liberties still leaves the pattern holding out.
      return !(p->Eyes() < q->Eyes() && p->ActualQiFromDragon(nullptr) < q->ActualQiFromDragon(nullptr));
    });
  });
  if (!someHoldsOut) MakePatternsDead();
  return false;
}

// Only level 3 asks here whether the index pattern can kill. The other levels, and the cases this
// leaves open, go to the tests by edge and influence.
bool TPatternGroup::AtariKillTests(int level) {
  if (level != 3) return AtariByEdgeAndInfluence(level);
  TLoosePattern* I = indexPattern;
  TLoosePattern* p0 = Patterns.front();
  if (OnePattern() && Lives(p0)) return !IndexEatingDragons() && IndexDead();
  if (IndexMayKillPatterns()) {
    if (SeveralPatterns()) {
      // IndexMayKillPatterns can answer true without having forced the patterns dead, so it is
      // done here.
      MakePatternsDead();
      return true;
    }
    int st = 0;
    if (p0->EatingDragonAndLinkOutSide(st) && st != 1) return false;
    // A pattern that another group also holds, or that shares an atari with the index pattern, is
    // not killed on this group's word alone. It is given an eye and the case stays open.
    if (SharedQiAtariCount(I, p0) > 0 || PatternSharedByOtherGroup(this, AllGroups)) {
      p0->ForceSetEye();
      return false;
    }
    if (!Enclosed(p0)) return IndexDead();
    for (TLoosePattern* q : p0->FetchNearPatterns()) {
      if (q == I) continue;
      if (ShortQiPatternsShareQi(q, p0)) return false;
      // The pattern must reach fewer liberties than each of its other neighbours; a tie, such as 3
      // against 3, already stops the kill.
      if (p0->ActualQiFromDragon(nullptr) >= q->ActualQiFromDragon(nullptr)) return false;
    }
    p0->ForceSetLiveStatus(TLiveStatus::LSDead);
    return true;
  }
  if (!IndexBeWarped(nullptr)) return AtariByEdgeAndInfluence(level);
  // CheckIndexLiveStatus turns away an index pattern that is already dead, so this status was set
  // since. KillInAtari and ConfirmKill can call IndexDead while refusing the kill.
  if (I->Live() == TLiveStatus::LSDead) return true;
  if (I->Qi() != 1) return AtariByEdgeAndInfluence(level);
  TDragon* D = FirstDragon(I);
  int leftQi = 0;
  if (D->Count() >= 4 && !D->PossibleKillOthers(leftQi)) return IndexDead();
  if (SeveralPatterns()) return std::any_of(Patterns.begin(), Patterns.end(), Lives) ? IndexDead() : AtariByEdgeAndInfluence(level);
  if (D->Count() >= 4) return AtariByEdgeAndInfluence(level);
  return checkFakeRelativeWithIndex() ? IndexDead() : AtariByEdgeAndInfluence(level);
}

// A last liberty on the edge is settled by the stones beside it and by cuts. Elsewhere eyes and
// shape come first, and the influence at that liberty decides what remains.
bool TPatternGroup::AtariByEdgeAndInfluence(int level) {
  TLoosePattern* I = indexPattern;
  TDragon* D = FirstDragon(I);
  const int size = BoardSize();
  // The count is dropped; the call stands ahead of the reading of the liberties.
  static_cast<void>(I->Qi());
  const TPointSet liberties = I->QisData();
  const TPointSet& stones = I->Pattern();
  if (SinglePointOnEdge(liberties, size)) {
    if (I->Count() == 1 && PointOnEdge(stones[0], stones[1], size)) {
      if (EveryPatternAlive()) return IndexDead();
      if (D->NearDragonCount() == 1 && TotalEyes() > 0) return IndexDead();
      return ByEyesAndLiberties(level);
    }
    if (I->Count() > 2) return IndexCannotKill(level);
    if (!IndexCutTestOnEmptiedBoard()) return IndexCannotKill(level);
    // LastCutPoints belongs to the cut test just made, so it must be read after it. Without
    // cutters the answer is false.
    const TPointSet cutters = LastCutPoints;
    return !cutters.empty() && PatternIsShortQi(cutters) && IndexDead();
  }
  if (!IndexBeWarped(nullptr)) return false;
  const TShapeName shape = D->ShapeName();
  if (!SeveralPatterns()) {
    if (TotalEyes() > 0) return IndexDead();
    if (OneOfShapes(shape, {TS1, TS2, TSZ3, TSF4, TSDB5, TSMH5, TSMH6})) return false;
  } else {
    if (TotalEyes() > 0 && !CanKillWithOneQiLeft(I, nullptr)) return IndexDead();
    if (IndexCutTestOnEmptiedBoard()) return false;
    if (OneOfShapes(shape, {TS1, TS2, TSZ3, TSD4, TSF4, TSDB5, TSMH5, TSMH6})) return false;
  }
  // One point takes two entries, so an empty set has to leave before the first pair is read.
  if (liberties.size() < 2) return false;
  const int r = I->BigValueAt(liberties[0], liberties[1]);
  // Positive values favour colour 1 and negative ones the other colour. With r = 3 an index
  // pattern of colour 1 stays undecided while the other colour is tested further; 0 favours
  // neither.
  const bool favoursIndex = I->Color() == 1 ? r > 0 : r < 0;
  if (favoursIndex) return false;
  if (SeveralPatterns()) return IndexDead();
  int leftQi = 0;
  if (r == 0 && D->PossibleKillOthers(leftQi)) return false;
  TLoosePattern* p0 = Patterns.front();
  if (!Lives(p0) && p0->Eyes() != 1) return false;
  return IndexDead();
}

// If the kill test fails, several patterns are enough to make the index pattern dead, while a lone
// one also needs an eye or half eye and a liberty count other than 1. The remaining cases go on to
// eyes and liberties, which see any status the kill test forced.
bool TPatternGroup::IndexCannotKill(int level) {
  if (OnePattern()) {
    TLoosePattern* p0 = Patterns.front();
    if (p0->Qi() != 1 && !IndexMayKillPatterns() && HasEyeOrSemi(p0)) return IndexDead();
    return ByEyesAndLiberties(level);
  }
  if (!IndexMayKillPatterns()) return IndexDead();
  return ByEyesAndLiberties(level);
}

}  // namespace qz
