/*
 * Grades the eye space of one area by choosing a rule from its size, its openness and its number
 * of parent dragons. The constructor takes a snapshot of the area and its board, and Decide then
 * hands over to a closed or open rule. The rules work on small point predicates, usually summed by
 * Tally. They hold a reference to the area, and some write cutting stones or the open point back
 * into it. TValuedArea::EyeStatus runs Decide and keeps the answer when stored stays true.
 */
#include "judger/analysis/areas/eye_status_rules.h"

#include <algorithm>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/shapes/shape_names.h"
#include "judger/analysis/areas/valued_area.h"

namespace qz {

using enum TEyeStatus;

// The board is copied while the area is only referenced, so the area must outlive this object. dx_
// and dy_ are extents less one: columns 3 to 5 give dx_ = 2.
TEyeStatusRules::TEyeStatusRules(TValuedArea& area)
    : area_(area),
      board_(area.FetchBoard()),
      n_(area.Count()),
      c_(area.FColor),
      o_(Opponent(area.FColor)),
      dx_(area.FMR - area.FML),
      dy_(area.FMB - area.FMT),
      openPoints_(area.FOpenPoints) {}

TEyeStatus TEyeStatusRules::Decide(bool& stored) {
  stored = true;
  // An area may still gain parents, so this answer is flagged as not to be kept and the next
  // request decides afresh.
  if (area_.ParentDragons.empty()) {
    stored = false;
    return ESNone;
  }
  // An area without points gives no eye (the pass that creates areas never makes one).
  if (n_ == 0) return ESNone;
  // The rules that look at the stones around the region need the board of colours.
  const auto withBoard = [&](TEyeStatus (TEyeStatusRules::*rule)()) {
    return board_.empty() ? ESNotDefined : (this->*rule)();
  };
  const int parents = Parents();
  if (!area_.isOpen) {
    // A closed point inside a single dragon has no one to cut it, so it is one eye without reading
    // the board.
    if (n_ == 1) return parents == 1 ? ESOne : withBoard(&TEyeStatusRules::ClosedOnePoint);
    if (parents == 1) return ClosedOneParent(stored);
    switch (n_) {
      case 2: return withBoard(&TEyeStatusRules::ClosedTwoPoints);
      case 3: return withBoard(&TEyeStatusRules::ClosedThreePoints);
      case 4: return withBoard(&TEyeStatusRules::ClosedFourPoints);
      case 5: return withBoard(&TEyeStatusRules::ClosedFivePoints);
      case 6: return withBoard(&TEyeStatusRules::ClosedSixPoints);
      default: return ESMore;
    }
  }
  switch (n_) {
    case 1: return openPoints_ == 1 ? withBoard(&TEyeStatusRules::OpenOnePoint) : ESNone;
    case 2: return withBoard(&TEyeStatusRules::OpenTwoPoints);
    case 3: return withBoard(&TEyeStatusRules::OpenThreePoints);
    case 4: return withBoard(&TEyeStatusRules::OpenFourPoints);
    case 5: return withBoard(&TEyeStatusRules::OpenFivePoints);
    case 6: return withBoard(&TEyeStatusRules::OpenSixPoints);
    case 7: return withBoard(&TEyeStatusRules::OpenSevenPoints);
    default:
      // From eight points on only rough counts matter. Nine points with four openings and two
      // parent stones give ESOne; eleven such points give ESMore.
      if (openPoints_ >= n_) return ESSemi;
      if (n_ <= 10 && area_.StonesCount() <= 3) return ESOne;
      return ESMore;
  }
}

// Works from the shape alone and needs no board of colours, since one dragon surrounds the whole
// region.
TEyeStatus TEyeStatusRules::ClosedOneParent(bool& stored) {
  if (n_ == 2) return ESOne;
  if (n_ == 3) return ESOneSemi;
  if (n_ == 4 && Box(1, 1)) return ESOne;
  // Lines of two and three points have returned already, so this covers straight lines of four or
  // more.
  if (Straight()) return ESMore;
  TByteArray line;
  xyLines grid;
  CutOutArea(area_, line, grid);
  if (grid.empty()) {
    stored = false;
    return ESNone;
  }
  // The grid is indexed by row, then column, relative to the box: outside(2, 1) asks about the
  // third row and second column.
  const auto outside = [&](int r, int c) {
    return grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != kShapeCellPoint;
  };
  // Four points in a 2 by 3 box: a T (both ends of one long side outside) has fewer ways to two eyes.
  if (n_ == 4 && Box(1, 2))
    return (outside(0, 0) && outside(2, 0)) || (outside(0, 1) && outside(2, 1)) ? ESOneSemi : ESMore;
  // The same T test for a box three wide and two high. Row 0 with only its middle point and row 1
  // full gives ESOneSemi; a zigzag of two and two has no side with both ends outside and gives
  // ESMore.
  if (n_ == 4 && Box(2, 1))
    return (outside(0, 0) && outside(0, 2)) || (outside(1, 0) && outside(1, 2)) ? ESOneSemi : ESMore;
  if (n_ == 5) {
    if (!Box(2, 2)) return ESOneSemi;
    // Five points in a 3 by 3 box with all four corners outside form a plus, whose single centre
    // limits it to ESOneSemi.
    return outside(0, 0) && outside(0, 2) && outside(2, 0) && outside(2, 2) ? ESOneSemi : ESMore;
  }
  if (n_ == 6) return Box(2, 2) ? ESOneSemi : ESMore;
  return ESMore;
}

// The tests are independent, so one point can raise several counts, and contacts is a sum that may
// exceed n_. The cut test also refills LastCutPoints, so a caller that needs the cutters of a
// point must run Cut again.
TEyeStatusRules::TPointTally TEyeStatusRules::Tally() const {
  TPointTally t;
  for (int i = 0; i < n_; ++i) {
    const int x = X(i);
    const int y = Y(i);
    t.cuts += static_cast<int>(Cut(x, y));
    t.falseEyes += static_cast<int>(FalseEye(x, y));
    t.owned += static_cast<int>(Owned(x, y));
    t.contacts += Contacts(x, y);
  }
  return t;
}

bool TEyeStatusRules::Cut(int x, int y) const { return IsFakeEyeWithCutters(x, y, board_, c_); }
bool TEyeStatusRules::FalseEye(int x, int y) const { return IsFakeEyePoint(x, y, board_, c_); }
bool TEyeStatusRules::Owned(int x, int y) const { return PointBelongsToColour(x, y, board_, c_); }
// Asks about the opponent's colour o_, not the area's own: it tells whether the opponent could
// play there.
bool TEyeStatusRules::Occupiable(int x, int y) const { return CanOccupyPoint(x, y, o_, board_, true) > 0; }
int TEyeStatusRules::Contacts(int x, int y) const { return ColourContactCount(x, y, o_, true, board_); }
bool TEyeStatusRules::OwnStone(int x, int y) const { return ValueAt(board_, x, y) == c_; }
bool TEyeStatusRules::OpponentStone(int x, int y) const { return ValueAt(board_, x, y) == o_; }
bool TEyeStatusRules::Empty(int x, int y) const { return ValueAt(board_, x, y) == 0; }

// Takes a plain function pointer, so the lambda passed in cannot capture. Without parents the
// result is false.
bool TEyeStatusRules::AnyParentQi(bool (*test)(int qi)) const {
  return std::any_of(area_.ParentDragons.begin(), area_.ParentDragons.end(),
                     [&](TDragon* d) { return test(d->Qi()); });
}

bool TEyeStatusRules::ParentShortAtEdge() const {
  const int size = static_cast<int>(board_.size());
  return std::any_of(area_.ParentDragons.begin(), area_.ParentDragons.end(), [&](TDragon* d) {
    const int qi = d->Qi();
    // Liberties are stored as x, y pairs, so one liberty needs two values and two need four; the
    // size checks protect the reads below. Liberties (0, 5) and (4, 4) count as short when (4, 4)
    // is not owned.
    const TPointSet& q = d->QisData();
    if (qi == 1 && q.size() >= 2) return PointOnEdge(q[0], q[1], size);
    if (qi != 2 || q.size() < 4) return false;
    return (PointOnEdge(q[0], q[1], size) && !Owned(q[2], q[3])) ||
           (PointOnEdge(q[2], q[3], size) && !Owned(q[0], q[1]));
  });
}

// TheData is a flat list of x, y pairs; i must lie in 0 to n_ - 1, as there is no range check.
int TEyeStatusRules::X(int i) const { return area_.TheData[static_cast<std::size_t>(i) * 2]; }
int TEyeStatusRules::Y(int i) const { return area_.TheData[static_cast<std::size_t>(i) * 2 + 1]; }
int TEyeStatusRules::Parents() const { return static_cast<int>(area_.ParentDragons.size()); }

TEyeStatus StepDownEyeStatus(TEyeStatus status) {
  switch (status) {
    case ESMore: return ESOneSemi;
    case ESOneSemi: return ESOne;
    case ESOne: return ESSemi;
    case ESSemi: return ESNone;
    default: return status;
  }
}

}  // namespace qz
