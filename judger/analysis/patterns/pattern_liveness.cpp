// Whether a loose pattern lives: the verdict from the eye statuses of its areas, and the test
// whether a short-of-liberty pattern has a defect its owner cannot mend.
#include <algorithm>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

using enum TEyeStatus;
using enum TLiveStatus;

template <typename T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The union of the liberties of the dragons.
TPointSet LibertiesOf(const TDragonList& dragons) {
  TPointSet points;
  for (const TDragon* d : dragons) PointSetAddAll(d->QisData(), points);
  return points;
}

// Whether an area of two points has both among the dragon's liberties.
bool TwoPointAreaOnLiberties(TValuedArea* a, const TDragon* d) {
  // Points lie in the set as x, y pairs, so the count must be checked before p[2] and p[3] are
  // read.
  if (a->Count() != 2) return false;
  const TPointSet& p = a->GetData();
  return InPointSet(p[0], p[1], d->QisData()) && InPointSet(p[2], p[3], d->QisData());
}

// Whether some opponent group next to the stones has exactly one liberty.
bool SomeGroupInAtari(const xyLines& groups, const TSqureBoard& board) {
  // An empty list gives false, which is why callers that need a neighbouring group test for
  // emptiness themselves.
  return std::any_of(groups.begin(), groups.end(), [&](const TPointSet& g) { return CountGroupQi(g, board) == 1; });
}

}  // namespace

// The first call does the counting and stores it; later calls answer from the stored status and
// counts through JudgedLive.
TLiveStatus TLoosePattern::Live() { return isJudged ? JudgedLive() : FirstLive(); }

// A forced eye count wins once the pattern is judged. On an unjudged pattern Live is run for its
// effect on FEyes, and its answer is dropped.
int TLoosePattern::Eyes() {
  if (isJudged && FForcedEye != 0) return FForcedEye;
  if (!isJudged) static_cast<void>(Live());
  return FEyes;
}

// Setting isJudged keeps FirstLive from running and overwriting the status. Only LSDead is final,
// though: JudgedLive can still answer otherwise from the stored eye counts.
void TLoosePattern::ForceSetLiveStatus(TLiveStatus inStatus) {
  isJudged = true;
  FLiveStatus = inStatus;
}

// Eyes answers 1 from now on, while Live goes on using FLiveStatus and FEyes, which stay untouched
// here.
void TLoosePattern::ForceSetEye() {
  isJudged = true;
  FForcedEye = 1;
}

// The stored counts are weighed again, so the answer can differ from FLiveStatus. One eye with two
// half eyes lives, as do three half eyes without an eye; one of each depends on the liberties
// their dragons share.
TLiveStatus TLoosePattern::JudgedLive() {
  if (FLiveStatus == LSDead) return LSDead;
  if (FEyes == 1 && FSemis == 1) return EyeSemiShareFewQis() ? LSNotClear : LSLive;
  if (FEyes == 1 && FSemis > 1) return LSLive;
  if (FEyes == 0 && FSemis >= 3) return LSLive;
  return FLiveStatus;
}

// Adds up eyes and half eyes area by area, stops as soon as two eyes are found, and otherwise
// decides at the last area. What is still open then goes to WorkingFalseEyes.
TLiveStatus TLoosePattern::FirstLive() {
  const TSqureBoard& board = FetchBoard();
  const int opponent = Opponent(FColor);
  // Set before the work starts, so a Live or Eyes call made during it reads the stored values
  // instead of starting over.
  isJudged = true;
  FLiveStatus = LSNotClear;
  FSemis = 0;
  int eyes = 0;
  int semis = 0;
  int fakes = 0;
  const auto decide = [&](TLiveStatus answer, int inEyes, int inSemis) {
    FLiveStatus = answer;
    FEyes = inEyes;
    FSemis = inSemis;
    return answer;
  };

  // A lone area of at most 8 points with a plain double kill point is left unclear without reading
  // its eye status. The size test comes first, so front is reached only on a list with one area.
  // HasDoubleKillPoint may fill FLinkPoints on the way.
  if (Areas.empty()) {
    FEyes = 0;
  } else if (Areas.size() == 1 && HasDoubleKillPoint(this) && Areas.front()->Count() <= 8) {
    return LSNotClear;
  } else {
    TDragonList halfEyeDragons;
    TDragonList oneEyeDragons;
    TPointSet halfEyePoints;
    for (std::size_t i = 0; i < Areas.size(); ++i) {
      TValuedArea* a = Areas[i];
      switch (a->EyeStatus()) {
        case ESFake: ++fakes; break;
        case ESSemi:
          ++semis;
          halfEyePoints = a->GetFakePoints();
          halfEyeDragons = a->Parents();
          break;
        case ESOne:
          ++eyes;
          oneEyeDragons = a->Parents();
          break;
        // Both counts rise but neither dragon list is filled, so an empty halfEyeDragons below
        // shows that the half eye came from such an area.
        case ESOneSemi:
          ++eyes;
          ++semis;
          break;
        case ESMore: eyes += 2; break;
        default: break;
      }
      const bool last = i + 1 == Areas.size();
      // Tested after each area, so the rest are not looked at and FSemis keeps its 0. An ESOne
      // followed by an ESMore stores 3 eyes.
      if (eyes >= 2) {
        FLiveStatus = LSLive;
        FEyes = eyes;
        return LSLive;
      }
      if (eyes == 1 && semis == 1) {
        if (halfEyeDragons.empty()) {
          // The half eye is the rest of a one-and-a-half eye: alone and closed it makes two.
          if (!last) continue;
          if (Areas.size() == 1 && !a->GetOpen()) return decide(LSLive, 2, semis);
          return decide(LSNotClear, 1, semis);
        }
        if (oneEyeDragons.empty()) continue;
        // The eye and the half eye are compared through the liberties of the dragons around them,
        // with the half eye's own fake points added on its side.
        PointSetAddAll(LibertiesOf(halfEyeDragons), halfEyePoints);
        const TPointSet oneEyeLiberties = LibertiesOf(oneEyeDragons);
        const TPointSet common = CommonPoints(halfEyePoints, oneEyeLiberties);
        // With exactly one point in common the pattern lives if that point belongs to its colour
        // or has no opponent contact. With none in common nothing is proved here, and with two or
        // more the false eye count below decides.
        if (PointCount(common) <= 1) {
          if (!common.empty() && (PointBelongsToColour(common[0], common[1], board, FColor) ||
                                  ColourContactCount(common[0], common[1], opponent, true, board) == 0)) {
            FLiveStatus = LSLive;
            return LSLive;
          }
          if (last) return decide(LSNotClear, 1, semis);
        }
        // The fake points are dropped here, so if a later area leaves the counts unchanged, only
        // the dragons' liberties are compared.
        halfEyePoints.clear();
      } else if (eyes == 1 && semis == 2) {
        // Two half eyes beside an eye count as the second eye: if the opponent breaks one, the
        // owner completes the other.
        if (last) return decide(LSLive, 2, 2);
      } else if (semis > 2 && last) {
        return decide(LSLive, 2, semis);
      }
    }
  }
  const int working = WorkingFalseEyes();
  // One eye needs one working false eye to live, and no eye needs two. Past these two lines eyes
  // is 0 with at most one working false eye, because two eyes have already returned.
  if (eyes == 1 && working == 0) return decide(LSNotClear, 1, semis);
  if ((eyes == 1 && working == 1) || working >= 2) return decide(LSLive, 2, semis);
  FEyes = eyes;
  FSemis = semis;
  FFakes = fakes;
  return LSNotClear;
}

// Collects the closed areas other than a that also border d. Half eyes are left out, so a dragon
// whose only other area is ESSemi gets an empty list.
TValuedAreaList TLoosePattern::OtherEyeAreas(const TDragon* d, const TValuedArea* a) {
  TValuedAreaList others;
  if (Areas.size() < 2) return others;
  for (TValuedArea* x : Areas) {
    if (x == a || x->GetOpen() || !Contains(x->Parents(), d)) continue;
    const TEyeStatus e = x->EyeStatus();
    if (e == ESFake || e == ESOne || e == ESOneSemi || e == ESMore) others.push_back(x);
  }
  return others;
}

// Failure spreads along shared dragons until nothing changes, and the failing areas are taken off
// the false eyes. Say dragon A borders only false eye X, B borders X and false eye Y, and C
// borders Y and a real eye. X fails because of A, then Y because B has no other hold, and 2 - 2 =
// 0 remain.
int TLoosePattern::WorkingFalseEyes() {
  if (Areas.empty()) return 0;
  // F: the false eyes that fail because a dragon around them can be cut off; K: settled dragons.
  TValuedAreaList failing;
  TDragonList settled;
  for (TValuedArea* a : Areas) {
    if (a->EyeStatus() != ESFake) continue;
    if (a->Parents().empty()) break;
    for (TDragon* d : a->Parents())
      if (OtherEyeAreas(d, a).empty() && !TwoPointAreaOnLiberties(a, d)) {
        failing.push_back(a);
        settled.push_back(d);
        break;
      }
  }
  if (failing.empty()) return 0;

  const auto addFalseEyes = [&](const TValuedAreaList& list) {
    for (TValuedArea* x : list)
      if (x->EyeStatus() == ESFake && !Contains(failing, x)) failing.push_back(x);
  };
  // The loop must end: both lists only grow, each entry is checked against its list before it is
  // added, and areas and dragons are finite.
  for (bool grew = true; grew;) {
    const std::size_t failingBefore = failing.size();
    const std::size_t settledBefore = settled.size();
    bool passEnds = false;
    // The bound is fixed before the pass, so an area added during it is first examined in the next
    // one. Indexing stays valid when the list grows, where an iterator might not.
    const std::size_t passAreas = failing.size();
    for (std::size_t i = 0; i < passAreas && !passEnds; ++i) {
      TValuedArea* a = failing[i];
      for (TDragon* d : a->Parents()) {
        if (Contains(settled, d)) continue;
        const TValuedAreaList others = OtherEyeAreas(d, a);
        std::size_t c = others.size();
        // A dragon with both points of a two-point area among its liberties counts as having two
        // other areas. The value 2 with an empty list is recognised below and only settles the
        // dragon.
        if (c == 0 && TwoPointAreaOnLiberties(a, d)) c = 2;
        const auto inFailing = static_cast<std::size_t>(
            std::count_if(others.begin(), others.end(), [&](TValuedArea* x) { return Contains(failing, x); }));
        if (c == 0) {
          settled.push_back(d);
        } else if (c == 1) {
          if (others.front()->EyeStatus() == ESFake && !Contains(failing, others.front())) {
            settled.push_back(d);
            failing.push_back(others.front());
            passEnds = true;
          }
        } else if (c == 2 && others.empty()) {
          settled.push_back(d);
        } else if ((c == 2 && inFailing == 1) || (c > 2 && inFailing + 1 == c)) {
          // All but one of the other areas have failed, so the last one fails too if it is a false
          // eye. With 3 others and 2 of them failing, 2 + 1 = 3 meets the test.
          addFalseEyes(others);
          passEnds = true;
        }
        if (passEnds) break;
      }
    }
    grew = failing.size() != failingBefore || settled.size() != settledBefore;
  }
  const auto falseEyes = std::count_if(Areas.begin(), Areas.end(), [](TValuedArea* a) { return a->EyeStatus() == ESFake; });
  return std::max(0, static_cast<int>(falseEyes) - static_cast<int>(failing.size()));
}

// Needs separate areas for the eye and the half eye. A single one-and-a-half eye area therefore
// gives false, and JudgedLive calls it live. Sharing no liberty at all counts as few.
bool TLoosePattern::EyeSemiShareFewQis() {
  if (FEyes != 1 || FSemis != 1 || Areas.size() < 2) return false;
  TPointSet oneEye;
  TPointSet halfEye;
  for (TValuedArea* a : Areas) {
    const TEyeStatus e = a->EyeStatus();
    if (e == ESOne) PointSetAddAll(LibertiesOf(a->Parents()), oneEye);
    if (e == ESSemi) PointSetAddAll(LibertiesOf(a->Parents()), halfEye);
  }
  return !oneEye.empty() && !halfEye.empty() && PointCount(CommonPoints(oneEye, halfEye)) <= 1;
}

// Plays the owner's mend on a copy of the board and reports whether the pattern is still in
// trouble. With an eaten dragon the mend is its capture, otherwise the filling of the single kill
// point. The opening call also rebuilds FLinkPoints and Routes.
bool TLoosePattern::AlwaysDefect() {
  if (ActualQiFromDragon(nullptr) >= 4 || !OnGetBoard || Dragons.size() < 2) return false;
  const TSqureBoard& board = FetchBoard();
  if (board.empty()) return false;
  TPointSet stones = theData;
  const int opponent = Opponent(FColor);
  const TDragonList eaten = EatenDragonsOf(this);

  if (!eaten.empty()) {
    TDragon* e = eaten.front();
    if (eaten.size() > 1 || e->Count() > 2) return false;
    static_cast<void>(e->Qi());
    if (e->QisData().size() < 2) return false;
    const int ax = e->QisData()[0];
    const int ay = e->QisData()[1];
    TPointSet liberties;
    CollectGroupQis(theData, FColor, board, liberties);
    if (StepIsSelfAtari(ax, ay, opponent, board)) return false;
    TSqureBoard copy = board;
    // The opponent gets the first liberty other than the capture point, so the count after the
    // capture already allows for one hostile move.
    for (int i = 0; i < PointCount(liberties); ++i) {
      const int bx = liberties[2 * i];
      const int by = liberties[2 * i + 1];
      if (bx == ax && by == ay) continue;
      // Boards are indexed row first, [y][x], while point sets store x before y.
      copy[by][bx] = static_cast<std::uint8_t>(opponent);
      break;
    }
    copy[ay][ax] = FColor;
    // The captured stones must leave the copy before the count, since the points they free can be
    // new liberties.
    MarkPointsOnBoard(e->Dragon(), copy, 0);
    PointSetAdd(ax, ay, stones);
    const int h = CountGroupQi(stones, copy);
    // Fewer than 2 liberties is a defect and more than 2 is none. At exactly 2 the defect stands
    // only if there are opponent groups alongside and none is in atari, so no capture can help.
    if (h != 2) return h < 2;
    const xyLines groups = NeighbourOpponentGroups(stones, copy);
    return !groups.empty() && !SomeGroupInAtari(groups, copy);
  }

  const TPointSet kill = GetKillPoints();
  if (kill.empty()) return Qi() < 2;
  // The owner can fill only one kill point in a turn, so a second one remains open.
  if (PointCount(kill) >= 2) return true;
  TSqureBoard copy = board;
  copy[kill[1]][kill[0]] = FColor;
  PointSetAdd(kill[0], kill[1], stones);
  TPointSet liberties;
  const int c = CollectGroupQis(stones, FColor, copy, liberties);
  if (c == 1) return true;
  if (c != 2) return false;
  xyLines groups = NeighbourOpponentGroups(stones, copy);
  if (groups.empty()) return false;
  const auto atari = std::find_if(groups.begin(), groups.end(),
                                  [&](const TPointSet& g) { return CountGroupQi(g, copy) == 1; });
  if (atari == groups.end()) return true;
  const TPointSet g = *atari;
  // Size decides what capturing the group is worth: one stone does not remove the defect, three or
  // more do, and two are played out below.
  if (PointCount(g) == 1) return true;
  if (PointCount(g) >= 3) return false;
  TPointSet gLiberties;
  CollectGroupQis(g, opponent, copy, gLiberties);
  // One liberty is for the owner's capture and the other for the opponent's reply. With liberties
  // (3,4) and (5,6) and the group's liberty at (5,6), the owner takes (5,6) and the opponent
  // (3,4).
  const bool atFirst = gLiberties.size() >= 2 && gLiberties[0] == liberties[0] && gLiberties[1] == liberties[1];
  const int ox = atFirst ? liberties[0] : liberties[2];
  const int oy = atFirst ? liberties[1] : liberties[3];
  const int tx = atFirst ? liberties[2] : liberties[0];
  const int ty = atFirst ? liberties[3] : liberties[1];
  if (StepIsSelfAtari(tx, ty, opponent, copy)) return false;
  copy[oy][ox] = FColor;
  copy[ty][tx] = static_cast<std::uint8_t>(opponent);
  PointSetAdd(ox, oy, stones);
  MarkPointsOnBoard(g, copy, 0);
  // The neighbours are collected again because the copy has changed: the group is gone and the
  // opponent's reply may have formed a new one.
  groups = NeighbourOpponentGroups(stones, copy);
  return !groups.empty() && !SomeGroupInAtari(groups, copy);
}

}  // namespace qz
