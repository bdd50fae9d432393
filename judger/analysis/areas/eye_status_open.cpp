// The open-region rules O1 to O7: regions of one to seven points that touch the outside.
#include <cstdlib>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/analysis/areas/eye_status_rules.h"
#include "judger/analysis/areas/valued_area.h"
#include "judger/judge_common.h"

namespace qz {

using enum TEyeStatus;
using enum TPositionClass;

namespace {

// The influence from which an inside one-point region counts as firmly held.
constexpr int kFirmInfluence = 40;

}  // namespace

// Decide calls this only with exactly one open point, and the answer is ESSemi or ESNone. Edge
// points are judged by the stones around them, inside points by ownership, diagonals and
// influence.
TEyeStatus TEyeStatusRules::OpenOnePoint() {
  const int x = X(0);
  const int y = Y(0);
  // The first-line shapes in which the region's one way out is a half eye; (dx, dy) runs along
  // the edge and (ix, iy) points inwards.
  const auto edgeShape = [&](int dx, int dy, int ix, int iy, bool firstGuard, bool secondGuard) {
    if (!OwnStone(x + ix, y + iy)) return false;
    const int bx = x - dx, by = y - dy;  // before along the edge
    const int ax = x + dx, ay = y + dy;  // after
    // Two mirrored cases: one edge neighbour is an own stone, the other is empty with an own stone
    // inwards of it. On the first row at (4, 0), with an own stone at (4, 1), the first case needs
    // own stones at (3, 0) and (5, 1), an empty (5, 0) and no opponent stone at (3, 1).
    return (OwnStone(bx, by) && !OpponentStone(bx + ix, by + iy) && Empty(ax, ay) && OwnStone(ax + ix, ay + iy) &&
            firstGuard) ||
           (!OwnStone(bx, by) && OwnStone(ax, ay) && !OpponentStone(ax + ix, ay + iy) && Empty(bx, by) &&
            OwnStone(bx + ix, by + iy) && secondGuard);
  };
  bool semi = false;
  switch (GetPointPosition(x, y, MaxIndexOf(board_))) {
    case FirstColumn: semi = edgeShape(0, 1, 1, 0, true, true); break;
    case FirstRow: semi = edgeShape(1, 0, 0, 1, true, true); break;
    // The guard limits only the first case: opponent contact at the point inwards of the stone
    // before this one rules the half eye out.
    case LastColumn: semi = edgeShape(0, 1, -1, 0, Contacts(x - 1, y - 1) == 0, true); break;
    case LastRow:
      // On the last row contact must exist at both the empty way out and the point inwards of the
      // stone before; one of them alone does not block the shape.
      semi = edgeShape(1, 0, 0, -1, !(Contacts(x + 1, y) > 0 && Contacts(x - 1, y - 1) > 0), true);
      break;
    case Inside: {
      const TPointB open = area_.OpenPointOf();
      if (!Owned(x, y) || FalseEye(x, y) || !DiagonalsHeldForEye(x, y, board_, c_) ||
          open.x == kNoCoordinate || open.y == kNoCoordinate)
        break;
      const int atOpen = area_.InfluenceAt(open.x, open.y);
      // Influence is positive for colour 1 and negative for the other colour, so the sign test
      // depends on c_.
      const bool openOnOpponentSide = c_ == 1 ? atOpen < 0 : atOpen > 0;
      // An influence of 45 or -45 is enough whatever the open point looks like. At 20 the open
      // point must lie off the opponent's side and be unoccupiable for the opponent.
      semi = std::abs(area_.InfluenceAt(x, y)) >= kFirmInfluence ||
             (!openOnOpponentSide && !Occupiable(open.x, open.y));
      break;
    }
    default: break;  // a corner point is never a half eye
  }
  return semi ? ESSemi : ESNone;
}

TEyeStatus TEyeStatusRules::OpenTwoPoints() {
  // With no single way out, only an uncut region with exactly one owned point and no false eye
  // keeps half an eye.
  if (openPoints_ != 1) {
    const TPointTally t = Tally();
    return t.cuts == 0 && t.owned == 1 && t.falseEyes == 0 ? ESSemi : ESNone;
  }
  const int parents = Parents();
  if (parents == 1) return ESOne;
  if (parents >= 3) {
    // With three or more parents, one of them down to its last liberty voids the eye before any
    // point is tallied.
    if (AnyParentQi([](int qi) { return qi == 1; })) return ESNone;
    const TPointTally t = Tally();
    if (t.cuts > 0) return ESNone;
    return t.contacts > 0 ? ESSemi : ESOne;
  }
  // The search has to run before the open point is read; it keeps a point found earlier.
  area_.GetOpenPoint();
  const TPointB open = area_.OpenPointOf();
  const TPointTally t = Tally();
  if (open.x == kNoCoordinate || open.y == kNoCoordinate) {
    if (t.cuts > 0 || t.falseEyes > 0) return ESNone;
    return t.owned >= 1 ? ESSemi : ESNotDefined;
  }
  const int size = static_cast<int>(board_.size());
  // Two cut points that both lie on the edge give no eye at all. This must come before the loop,
  // which would record cutting stones and answer ESFake.
  if (Cut(X(0), Y(0)) && Cut(X(1), Y(1)) && PointOnEdge(X(0), Y(0), size) && PointOnEdge(X(1), Y(1), size))
    return ESNone;
  // The opponent stones that cut the region make it a false eye; they are read right after each
  // cut test, before another test refills the list.
  bool cut = false;
  for (int i = 0; i < 2; ++i) {
    if (!Cut(X(i), Y(i))) continue;
    cut = true;
    // The list holds x, y pairs; writing the bound as k + 1 also copes with an empty list, where
    // size() - 1 would wrap.
    for (std::size_t k = 0; k + 1 < LastCutPoints.size(); k += 2) {
      const int v = ValueAt(board_, LastCutPoints[k], LastCutPoints[k + 1]);
      if (IsStone(v) && v != c_) PointSetAdd(LastCutPoints[k], LastCutPoints[k + 1], area_.FFakePoints);
    }
  }
  if (cut) return ESFake;
  if (t.owned >= 1) return ESSemi;
  // The sign turns influence into the area's own view: for a colour other than 1, an influence of
  // -12 becomes 12 and gives ESOne. Zero also counts as favourable.
  const int v = (c_ == 1 ? 1 : -1) * area_.InfluenceAt(open.x, open.y);
  if (v >= 0) return ESOne;
  // Tells a way out in line with the two points from one at their side. For points at columns 3
  // and 4, an opponent-leaning open point at column 5 leaves ESSemi, one below column 3 leaves
  // ESNone.
  const bool atEnd = dx_ == 1 ? (open.x < area_.ML() || open.x > area_.MR()) : (open.y < area_.MT() || open.y > area_.MB());
  return atEnd ? ESSemi : ESNone;
}

TEyeStatus TEyeStatusRules::OpenThreePoints() {
  const TPointTally t = Tally();
  const int parents = Parents();
  if (Straight()) {
    if (openPoints_ == 1) {
      // A single parent settles the line before cuts are looked at, so even a cut line gives ESOne
      // here.
      if (parents == 1) return ESOne;
      if (t.cuts == 0) return ESSemi;
      if (t.cuts == 1) return parents < 3 && t.contacts == 0 ? ESSemi : ESNone;
      return ESNone;
    }
    if (openPoints_ == 2) return t.cuts == 0 ? ESSemi : ESNone;
    return ESNone;
  }
  if (openPoints_ > 2) return ESNone;
  // Has to stand before the general cut test, which would turn this one tolerated cut into ESNone.
  if (openPoints_ == 1 && t.cuts == 1) return parents <= 2 && t.contacts == 0 ? ESSemi : ESNone;
  if (t.cuts >= 1) return ESNone;
  return t.contacts == 0 ? ESOne : (t.contacts == 1 ? ESSemi : ESNone);
}

TEyeStatus TEyeStatusRules::OpenFourPoints() {
  // StonesCount sums the stones of all parents, so the shortcut means the whole surrounding force
  // is three stones or fewer.
  if (area_.StonesCount() <= 3) return ESSemi;
  const TPointTally t = Tally();
  // The grade by contacts, with the grade for no contact given.
  const auto byContacts = [&](TEyeStatus noContact) {
    // Tested first, because a cut together with a single contact would otherwise pass as ESOne
    // below.
    if (t.cuts >= 1 && t.contacts >= 1) return ESNone;
    if (t.contacts == 1) return ESOne;
    if (t.contacts >= 2) return ESSemi;
    return noContact;
  };
  if (Straight()) {
    if (openPoints_ == 1) {
      if (t.falseEyes >= 1) return ESOne;
      if (t.cuts == 1) return t.contacts == 1 ? ESSemi : ESOne;
      return ESOneSemi;
    }
    // This grade is used only below three open points; from three on, the number of openings alone
    // decides.
    const TEyeStatus r = byContacts(t.cuts == 1 ? ESSemi : ESOne);
    if (openPoints_ == 3) return ESOne;
    if (openPoints_ >= 4) return ESSemi;
    return r;
  }
  if (Box(1, 1)) return openPoints_ > 2 ? ESSemi : ESOne;
  TEyeStatus r = byContacts(t.cuts == 0 ? ESOneSemi : (t.cuts == 1 ? ESOne : ESNone));
  // Without cuts or contacts and with two open points, ESOneSemi drops to ESOne here. If one of
  // several parents has at most one liberty, the next test lowers that to ESSemi.
  if (openPoints_ >= 2) r = StepDownEyeStatus(r);
  if ((r == ESOne || r == ESOneSemi) && Parents() > 1 && AnyParentQi([](int qi) { return qi <= 1; })) r = ESSemi;
  return r;
}

TEyeStatus TEyeStatusRules::OpenFivePoints() {
  if (area_.StonesCount() <= 3) return ESOne;
  if (openPoints_ >= 5) return ESNone;
  const TPointTally t = Tally();
  if (Straight()) {
    if (openPoints_ == 1) return t.cuts == 1 ? ESOne : ESOneSemi;
    return openPoints_ == 2 ? ESOne : ESNone;
  }
  if (Box(2, 1) || dx_ == 1 || dy_ == 2) return t.cuts >= 1 || openPoints_ <= 2 ? ESOne : ESSemi;
  if (openPoints_ <= 2 || (t.cuts == 0 && t.owned == 2)) return ESOne;
  return t.cuts == 0 && t.owned == 1 ? ESSemi : ESNone;
}

TEyeStatus TEyeStatusRules::OpenSixPoints() {
  if (area_.StonesCount() <= 3) return openPoints_ == 0 ? ESOne : ESSemi;
  const TPointTally t = Tally();
  const TEyeStatus grade = t.cuts == 0 ? ESOneSemi : (t.cuts == 1 ? ESOne : ESSemi);
  // The parents' liberties are counted only where the adjusted grade decides.
  const auto adjusted = [&] { return ParentShortAtEdge() ? StepDownEyeStatus(grade) : grade; };
  if (Straight()) {
    switch (openPoints_) {
      case 1: return ESMore;
      case 2: return grade;
      case 3: return ESOne;
      default: return ESNone;
    }
  }
  // The boxes are told apart from compact to loose: 2 by 3, 2 by 4, then 3 by 3. What is left,
  // such as a 2 by 5 box, goes to the switch at the end.
  if (Box(1, 2) || Box(2, 1)) {
    if (openPoints_ <= 2) return adjusted();
    return openPoints_ == 3 ? ESOne : ESNotDefined;
  }
  if (Box(1, 3) || Box(3, 1)) {
    if (openPoints_ <= 1) return t.cuts >= 1 ? ESOne : ESOneSemi;
    if (openPoints_ == 2) return t.cuts >= 1 ? ESSemi : (t.owned == 0 ? ESOne : ESMore);
    return openPoints_ == 3 ? ESOne : ESNotDefined;
  }
  if (Box(2, 2)) return ESOne;
  switch (openPoints_) {
    case 1:
      if (t.cuts == 0) return ESMore;
      if (t.cuts == 1 && t.owned >= 1) return ESOneSemi;
      return t.cuts == 2 ? ESOne : ESSemi;
    case 2: return adjusted();
    case 3: return ESOne;
    default: return ESSemi;
  }
}

TEyeStatus TEyeStatusRules::OpenSevenPoints() {
  if (area_.StonesCount() <= 2) return ESOne;
  const TPointTally t = Tally();
  TEyeStatus r = ESNone;
  if (Straight()) {
    r = openPoints_ == 1 ? ESMore : (openPoints_ == 2 ? ESOneSemi : (openPoints_ == 3 ? ESOne : ESNone));
  } else {
    const TEyeStatus byOpenPoints[] = {ESMore, ESMore, ESOneSemi, ESOne, ESSemi};
    // The table is indexed by the open count: negative counts read entry 0, and five or more are
    // kept out of the array and give ESNotDefined.
    r = openPoints_ <= 4 ? byOpenPoints[openPoints_ < 0 ? 0 : openPoints_] : ESNotDefined;
  }
  // ESSemi is spared, so a single cut cannot by itself turn the last half eye into ESNone.
  if (t.cuts >= 1 && r != ESSemi) r = StepDownEyeStatus(r);
  const int k = t.cuts + t.falseEyes;
  // Applies when some points are damaged but fewer than are owned. A bent seven with one opening,
  // one cut, no false eye and three owned points goes from ESMore to ESOneSemi above and to ESOne
  // here.
  if (0 < k && k < t.owned) r = r == ESMore ? ESOneSemi : (r == ESOneSemi ? ESOne : ESSemi);
  // A second cut costs another step, and this one can take ESSemi to ESNone.
  if (t.cuts >= 2) r = StepDownEyeStatus(r);
  return r;
}

}  // namespace qz
