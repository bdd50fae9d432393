// Whether a pattern group's index pattern can kill the patterns around it: a chain of tests by
// the index pattern's escape routes, the eyes around it and the liberties and shape of its first
// dragon, and a confirmation that looks at the patterns beyond the group. The order of the tests
// is part of the answer: several of them force statuses that later tests read.
#include <algorithm>
#include <array>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/group_terms.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/shapes/shape_names.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

using enum TShapeName;
using group_terms::AppendOnce;
using group_terms::Enclosed;
using group_terms::FirstDragon;
using group_terms::HasEyeOrSemi;
using group_terms::Lives;
using group_terms::OneOfShapes;
using group_terms::SharedLiberties;

// The first two liberties of a two-liberty dragon, in the order they were found.
std::array<TPointB, 2> TwoLiberties(TDragon* d) {
  // The set is flat, x then y for each point, so two liberties take four entries. With fewer, both
  // results are 255, 255, which equals no row or column of a usual board.
  const TPointSet& q = d->QisData();
  if (q.size() < 4) return {TPointB{255, 255}, TPointB{255, 255}};
  return {TPointB{q[0], q[1]}, TPointB{q[2], q[3]}};
}

// Whether a straight three of two liberties can be killed by its place on the board: a liberty at
// the edge point beside a line touching a corner, a liberty beside its middle stone, or the line
// on an edge line starting in a corner.
bool StraightThreeCanBeKilled(TDragon* d, int size) {
  const std::array<TPointB, 2> libs = TwoLiberties(d);
  const int last = size - 1;
  for (const TPointB l : libs)
    if (ThreePointShapeCornerPoint(l.x, l.y, d->Dragon(), last)) return true;
  for (const TPointB l : libs) {
    // Equal left and right bounds mean an upright line, and a liberty strictly between its ends
    // can only lie beside the middle stone. For stones in rows 3 to 5 a liberty in row 4 counts,
    // while those in rows 2 and 6 do not.
    if (d->ML() == d->MR() && d->MT() < l.y && l.y < d->MB()) return true;
    if (d->MT() == d->MB() && d->ML() < l.x && l.x < d->MR()) return true;
  }
  const auto someLiberty = [&](auto test) { return test(libs[0]) || test(libs[1]); };
  if ((d->ML() == d->MR()) && (d->ML() == 0 || d->ML() == last)) {
    if (d->MT() == 0 && (d->MB() - d->MT() == 1 || someLiberty([](TPointB l) { return l.y == 0; }))) return true;
    if (d->MB() == last && d->MT() > 0 &&
        (d->MB() - d->MT() == 1 || someLiberty([&](TPointB l) { return l.y == last; })))
      return true;
  }
  if ((d->MT() == d->MB()) && (d->MT() == 0 || d->MT() == last)) {
    if (d->MT() == 0 && (d->MR() - d->ML() == 1 || someLiberty([](TPointB l) { return l.x == 1; }))) return true;
    if (d->MT() == last && (d->MR() - d->ML() == 1 || someLiberty([&](TPointB l) { return l.x == last - 1; })))
      return true;
  }
  return false;
}

}  // namespace

// Only the flag matters, the shape name is dropped. The flag starts as false, so a call that
// leaves it untouched reads as dead.
bool TPatternGroup::ShapeTestSaysDead(const TValuedAreaList* list, int mode, const TPointSet& points) {
  bool isLive = false;
  static_cast<void>(indexPattern->CalcShapeName(isLive, list, mode, points));
  return !isLive;
}

// Refusals come first, then the liberties of the first dragon pick one of three tests: exactly 2,
// more than 2, or fewer. No ends with false and Yes with true at once, while Confirm must still
// pass the fake eye check and ConfirmKill. Either answer may leave forced statuses behind, so a
// caller that reads Live afterwards can see a changed position.
bool TPatternGroup::IndexMayKillPatterns() {
  if (combined || indexPattern == nullptr) return false;
  TDragon* D = FirstDragon(indexPattern);
  if (D == nullptr) return false;
  // A group without patterns has nothing to kill: every one of its (no) patterns counts as alive.
  if (EveryPatternAlive()) return false;
  if (!IndexBeWarped(nullptr) || TotalEyes() >= 2) return false;
  int st = 0;
  if (indexPattern->EatingDragonAndLinkOutSide(st) && st != 1) return false;
  if (indexPattern->HaveDuRoute()) return ConfirmKill();

  // A pattern is tested only if it shares no liberty with the one just before it in the list, so
  // the order of Patterns matters. The first has no forerunner and is judged by its shared atari
  // count alone.
  if (indexPattern->Qi() > 1 && SeveralPatterns()) {
    TLoosePattern* before = nullptr;
    for (TLoosePattern* p : Patterns) {
      const bool sharesWithBefore = before != nullptr && SharedLiberties(p, before) > 0;
      before = p;
      if (!sharesWithBefore && SharedQiAtariCount(indexPattern, p) > 0) return false;
    }
  }
  // This answer is final: neither the fake eye check nor ConfirmKill follows it.
  if (TotalEyes() == 1 || TotalSemis() > 0) return KillWithEyeOrSemi(D);

  const int qi = D->Qi();
  const TKill kill = qi == 2 ? KillWithTwoLiberties(D) : (qi > 2 ? KillWithManyLiberties() : KillInAtari(D));
  if (kill == TKill::No) return false;
  if (kill == TKill::Yes) return true;
  if (checkFakeRelativeWithIndex()) return false;
  return ConfirmKill();
}

// The kill needs a first dragon of at most two stones, enclosed patterns, and more liberties in
// each non-living pattern beyond the group than the whole group has. Unlike ConfirmKill, it does
// not itself force the patterns dead.
bool TPatternGroup::KillWithEyeOrSemi(TDragon* D) {
  if (D->Count() > 2) return false;
  const TPointSet s = indexPattern->ShapeRegion(1, false);
  if (s.empty()) return false;
  const int n = PointCount(s);
  // A region of one or two points passes as it is. One of three to five points must hold all of
  // the group's eye and half eye points, of which there must be some, and needs a single index
  // stone that passes the fake tiger mouse test. Six points or more fail.
  if (n >= 3) {
    const TPointSet e = EyeOrSemisD();
    const bool eyesInside = !e.empty() && CommonPointCount(e, s) == PointCount(e);
    if (!eyesInside || n > 5 || indexPattern->Count() != 1 || !CheckIndexNearFakeTigerMouse()) return false;
  }
  TLoosePatternList beyond;
  for (TLoosePattern* p : Patterns) {
    if (!Enclosed(p)) return false;
    if (!p->OnGetNearPatterns) continue;
    const TLoosePatternList near = p->FetchNearPatterns();
    // An empty neighbour list refuses the kill here, whereas ConfirmKill accepts it.
    if (near.empty()) return false;
    for (TLoosePattern* q : near)
      if (q != indexPattern) AppendOnce(q, beyond);
  }
  // A tie favours the group: with 3 liberties in total, a neighbour with 3 breaks the kill and one
  // with 4 does not. With nothing beyond, the answer is true.
  const int total = TotalQis();
  return std::none_of(beyond.begin(), beyond.end(), [&](TLoosePattern* q) { return !Lives(q) && total >= q->Qi(); });
}

// The shape of the dragon chooses the test, and a shape without a branch gives No. Success is at
// most Confirm here, so ConfirmKill still has the last word.
TPatternGroup::TKill TPatternGroup::KillWithTwoLiberties(TDragon* D) {
  if (D->Count() >= 7) return TKill::No;
  const int size = BoardSize();
  const auto confirmUnless = [](bool fails) { return fails ? TKill::No : TKill::Confirm; };
  // IndexMayCutPattern is called for the CutPoints it leaves, which the shape test then reads, so
  // the two steps cannot be swapped.
  const auto cutThenShapeTest = [&] {
    IndexMayCutPattern();
    return confirmUnless(!ShapeTestSaysDead(nullptr, 0, CutPoints));
  };
  // Here CutPoints only tells whether a cut exists. It is emptied after a find, so that the points
  // do not linger in the group's field.
  const auto cutPointsFound = [&] {
    IndexMayCutPattern();
    if (CutPoints.empty()) return false;
    CutPoints.clear();
    return true;
  };
  const TShapeName shape = D->ShapeName();
  if (OneOfShapes(shape, {TS1, TS2, TSF4})) {
    // Once there are fake eyes they decide alone, and neither areas nor cuts are looked at.
    if (TotalFakes() > 0) return confirmUnless(checkFakeRelativeWithIndex());
    if (OnePattern()) return Patterns.front()->AllAreas().empty() ? TKill::Confirm : cutThenShapeTest();
    if (TotalEyes() > 0 || TotalSemis() > 0) return TKill::Confirm;
    return cutThenShapeTest();
  }
  if (shape == TSL3) {
    // A cut is enough. Failing that, each liberty is tried as an added stone, and the first grown
    // shape with one of the three names hands the decision to the fake eye check. The last test
    // below still reads the CutPoints from this call.
    if (IndexMayCutPattern()) return TKill::Confirm;
    for (const TPointB l : TwoLiberties(D))
      if (OneOfShapes(ShapeNameWithPoint(D->Dragon(), size, l.x, l.y), {TSD4, TSF4, TSPJQ4}))
        return confirmUnless(checkFakeRelativeWithIndex());
    if (OnePattern() && SharedLiberties(indexPattern, Patterns.front()) == 2) return TKill::No;
    return confirmUnless(!ShapeTestSaysDead(nullptr, 0, CutPoints));
  }
  if (shape == TSZ3) return confirmUnless(!IndexMayCutPattern() && !StraightThreeCanBeKilled(D, size));
  if (shape == TSPJQ4) return confirmUnless(TotalQis() >= 2);
  if (shape == TSD4) {
    const TPointSet& liberties = D->QisData();
    const auto sharing = std::count_if(Patterns.begin(), Patterns.end(),
                                       [&](TLoosePattern* p) { return PointSetsOverlap(p->QisData(), liberties); });
    if (SeveralPatterns() && sharing >= 2) return TKill::Confirm;
    if (cutPointsFound()) return TKill::Confirm;
    // CutPoints serves as scratch space: each round fills it with the dragon plus one liberty,
    // names that shape and clears it before any return.
    const TPointSet tried = liberties;
    for (std::size_t i = 0; i + 1 < tried.size(); i += 2) {
      CutPoints = D->Dragon();
      PointSetAdd(tried[i], tried[i + 1], CutPoints);
      const TShapeName grown = ShapeNameOfPoints(CutPoints, size);
      CutPoints.clear();
      if (grown == TSDB5 || grown == TSMH5) return TKill::Confirm;
    }
    return TKill::No;
  }
  if (OneOfShapes(shape, {TSDB5, TSMH5, TSMH6})) return confirmUnless(!cutPointsFound());
  return TKill::No;
}

// A kill point that is also a liberty of the index pattern gives Yes and so skips ConfirmKill. A
// double kill point gives only Confirm, and without either the shape tests decide.
TPatternGroup::TKill TPatternGroup::KillWithManyLiberties() {
  const TPointSet& indexLiberties = indexPattern->QisData();
  bool kill = false;
  for (TLoosePattern* p : Patterns) {
    // The flag stops the search before the next pattern, so a Yes that a later pattern might give
    // is not found. The order of Patterns can thus decide between Yes and Confirm.
    if (kill) break;
    int st = 0;
    if (!p->EatingDragonAndLinkOutSide(st) && PointSetsOverlap(p->HaveKillPoints(), indexLiberties)) return TKill::Yes;
    TByteArray status;
    const int n = p->DoubleKillPoints(status);
    for (int i = 0; i < n && i < static_cast<int>(status.size()); ++i)
      if (status[i] == 2 && p->Count() <= 7) kill = true;
  }
  if (kill) return TKill::Confirm;
  // The answer is dropped, but the shape tests below read the CutPoints, so this call has to
  // precede them.
  IndexMayCutPattern();
  if (indexPattern->Count() >= 3 && HasEyeOrSemi(indexPattern)) {
    const bool dead = TotalEyes() + TotalSemis() == 0 &&
                      OneOfShapes(indexPattern->FillEyeThenGetShapeName(), {TSF4, TSDB5});
    return dead ? TKill::Confirm : TKill::No;
  }
  if (indexPattern->AllAreas().empty()) return ShapeTestSaysDead(nullptr, 0, CutPoints) ? TKill::Confirm : TKill::No;
  // The areas are those of the patterns, not of the index pattern, and one held by two patterns is
  // taken once. An empty list is handed on as null.
  TValuedAreaList areas;
  for (TLoosePattern* p : Patterns)
    for (TValuedArea* a : p->AllAreas())
      if (std::find(areas.begin(), areas.end(), a) == areas.end()) areas.push_back(a);
  return ShapeTestSaysDead(areas.empty() ? nullptr : &areas, 0, CutPoints) ? TKill::Confirm : TKill::No;
}

TPatternGroup::TKill TPatternGroup::KillInAtari(TDragon* D) {
  if (D->Count() >= 7) return TKill::No;
  const bool fakeRestsOnIndex = TotalFakes() > 0 && checkFakeRelativeWithIndex();
  const TShapeName shape = D->ShapeName();
  if (OneOfShapes(shape, {TS1, TS2, TSL3})) {
    // The lone pattern lives by capturing the index pattern, so the index pattern is forced dead
    // although the answer is No. AtariKillTests reads that status afterwards.
    if (shape != TSL3 && OnePattern() && Patterns.front()->EatingDragonAndMakeSelfLive(indexPattern)) {
      IndexDead();
      return TKill::No;
    }
    // Two liberties left around the index pattern decide at once.
    if (TotalQis() == 2) return fakeRestsOnIndex ? TKill::No : TKill::Yes;
    if (fakeRestsOnIndex) return TKill::No;
    if (!AreasNotNil()) return TKill::Confirm;
    // An open area with 1 open point is taken, one with 2 is left out. Unlike in
    // KillWithManyLiberties, the list is passed even when empty, and no cut points go with it.
    TValuedAreaList closedAreas;
    for (TLoosePattern* p : Patterns)
      for (TValuedArea* a : p->AllAreas())
        if ((!a->GetOpen() || a->openPoints() < 2) && std::find(closedAreas.begin(), closedAreas.end(), a) == closedAreas.end())
          closedAreas.push_back(a);
    if (ShapeTestSaysDead(&closedAreas, 0, TPointSet{})) return TKill::Confirm;
    // A live result of the shape test speaks for the group here, so it is the index pattern that
    // is forced dead.
    IndexDead();
    return TKill::No;
  }
  if (OneOfShapes(shape, {TSZ3, TSD4, TSF4, TSDB5, TSMH5, TSMH6})) return fakeRestsOnIndex ? TKill::No : TKill::Confirm;
  if (shape == TSPJQ4) return TotalQis() < 2 ? TKill::Confirm : TKill::No;
  return TKill::No;
}

// The patterns die only if no neighbour beyond the group falls first. A lone pattern facing a
// single neighbour gets closer tests, and whatever they leave open goes to the liberty comparison
// at the end.
bool TPatternGroup::ConfirmKill() {
  TLoosePattern* p0 = Patterns.empty() ? nullptr : Patterns.front();
  int outEyes = 0;
  int outSemis = 0;
  int outQi = 0;
  // OnePattern has to be asked first, because p0 is null for a group without patterns. With
  // several patterns the three results stay at 0.
  if (OnePattern() && p0->EatingDragonAndReturnData(outEyes, outSemis, outQi, indexPattern) && outEyes > 0) return false;
  const bool wrapped = GroupBeWraped();
  const int size = BoardSize();
  // The patterns beyond the group: the not living near patterns of its patterns.
  TLoosePatternList beyond;
  for (TLoosePattern* p : Patterns) {
    if (!wrapped && !AllPointsOnEdge(p->Pattern(), size)) return false;
    if (!p->OnGetNearPatterns) continue;
    const TLoosePatternList near = p->FetchNearPatterns();
    // This returns at once, without looking at later patterns and without forcing any status, so a
    // caller that needs the patterns marked dead must do it itself.
    if (near.empty()) return true;
    for (TLoosePattern* q : near)
      if (q != indexPattern && !Lives(q)) AppendOnce(q, beyond);
  }
  if (beyond.empty()) {
    MakePatternsDead();
    return true;
  }
  if (OnePattern() && beyond.size() == 1) {
    TLoosePattern* q = beyond.front();
    // The group loses this race when its liberties are fewer than the neighbour's plus the shared
    // ones: with 2 in total, 1 shared and 2 for the neighbour, 2 < 3 confirms the kill.
    if (outEyes == 0 && outSemis == 0 && indexPattern->Qi() == 1 && HasEyeOrSemi(q) &&
        TotalQis() < SharedLiberties(q, p0) + q->Qi())
      return true;
    TDragonList breakDragons;
    // The neighbour is the one that falls, and the index pattern with it, so both are forced dead
    // and the kill is refused.
    if (q->IsCanNotGoHome(breakDragons) && !breakDragons.empty() && breakDragons.front()->Count() > 2) {
      q->ForceSetLiveStatus(TLiveStatus::LSDead);
      IndexDead();
      return false;
    }
    if (q->Count() <= 2 && PatternInFakeTigerMouse(q)) {
      if (p0->EatingDragonAndMakeSelfLive(nullptr)) {
        q->ForceSetLiveStatus(TLiveStatus::LSDead);
        IndexDead();
        return false;
      }
    } else if (q->BeEatingAndreturnData(outEyes, outSemis, outQi, nullptr)) {
      if (outEyes == 0 && outSemis == 0 && outQi < p0->Qi()) return false;
    } else {
      if (ComparePatternShort(q, p0) == 0) {
        MakePatternsDead();
        return true;
      }
      // Shared liberties are taken off the neighbour's side only. With 3 for p0, 4 for the
      // neighbour and 1 shared, 3 >= 3 refuses the kill.
      const int m = SharedLiberties(q, p0);
      if (!HasEyeOrSemi(q) && p0->ActualQiFromDragon(nullptr) >= q->ActualQiFromDragon(nullptr) - m) return false;
    }
  }
  const int total = TotalQis();
  for (TLoosePattern* q : beyond) {
    if (Lives(q)) continue;
    // A neighbour this small is ignored when it has more than one near pattern of its own;
    // otherwise its liberties count like the rest.
    if (q->Count() <= 2 && q->FetchNearPatterns().size() > 1 && PatternInFakeTigerMouse(q)) continue;
    if (total >= q->ActualQiFromDragon(nullptr)) return false;
  }
  MakePatternsDead();
  return true;
}

}  // namespace qz
