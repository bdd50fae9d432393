// The closed-region rules C1 to C6: regions of one to six points with several parent dragons.
#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/diagonal_steps.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/analysis/areas/eye_status_rules.h"
#include "judger/analysis/shapes/shape_names.h"
#include "judger/analysis/shapes/shape_tables.h"
#include "judger/analysis/areas/valued_area.h"
#include "judger/judge_common.h"

namespace qz {

using enum TEyeStatus;
using enum TPositionClass;

namespace {


// Keys and solid keys of the five-point table.
constexpr TKeyVerdicts kFivePointVerdicts{{
    {ESOne, ESOneSemi, ESNotDefined, ESNotDefined, ESNotDefined},
    {ESOne, ESOneSemi, ESMore, ESNotDefined, ESNotDefined},
    {ESOne, ESOne, ESOneSemi, ESMore, ESNotDefined},
    {ESNone, ESOne, ESOneSemi, ESOneSemi, ESOneSemi},
}};

// Keys and solid keys of the six-point table.
constexpr TKeyVerdicts kSixPointVerdicts{{
    {ESOneSemi, ESMore, ESNotDefined, ESNotDefined, ESNotDefined},
    {ESOneSemi, ESMore, ESMore, ESNotDefined, ESNotDefined},
    {ESOne, ESOneSemi, ESMore, ESMore, ESNotDefined},
    {ESOne, ESOne, ESOneSemi, ESMore, ESMore},
}};

}  // namespace

// Sorts the diagonal neighbours into opponent stones (cut) and own or held points (held), counts
// those the opponent can occupy, and grades the eye by position class. Edge points tolerate no
// cut, inside points tolerate one when the other diagonals are held.
TEyeStatus TEyeStatusRules::ClosedOnePoint() {
  const int x = X(0);
  const int y = Y(0);
  if (x == kNoCoordinate || y == kNoCoordinate) return ESNotDefined;
  const TPositionClass place = GetPointPosition(x, y, MaxIndexOf(board_));
  TPointSet noted;  // the opponent stones on the diagonals, in the order met
  int cut = 0;
  int held = 0;
  int occupiable = 0;
  for (const TStep s : DiagonalSteps(place, TDiagonalOrder::Eye)) {
    const int px = x + s.dx;
    const int py = y + s.dy;
    if (OpponentStone(px, py)) {
      ++cut;
      PointSetAdd(px, py, noted);
    } else if (OwnStone(px, py) || Owned(px, py) || PointHeldByColour(px, py, board_, false, c_)) {
      ++held;
    }
    // Counted apart from the branches above, so one diagonal can be both held and occupiable.
    occupiable += static_cast<int>(Occupiable(px, py));
  }
  TEyeStatus r = ESOne;
  if (IsEdgeClass(place)) {
    r = cut >= 1 ? ESFake : ESOne;
    // Two occupiable diagonals spoil an edge eye even without a cut; a single one only lowers a
    // clean ESOne and leaves ESFake as it is.
    if (occupiable == 2) r = ESFake;
    else if (occupiable == 1 && r == ESOne) r = ESSemi;
  } else if (place == Inside) {
    // With one cut and two held diagonals the fourth decides: occupiable 0 gives ESOne, occupiable
    // 1 gives ESSemi, and occupiable 2 gives ESSemi here and then ESFake below.
    if (cut == 0 || (cut == 1 && held == 3) || (cut == 1 && held == 2 && occupiable == 0)) r = ESOne;
    else r = cut == 1 ? ESSemi : ESFake;
    if (occupiable == 4) r = ESFake;
    else if (occupiable == 3) r = r == ESOne ? ESSemi : ESFake;
    else if (occupiable == 2 && r == ESSemi) r = ESFake;
  } else {
    r = cut >= 1 ? ESFake : ESOne;  // a corner: its one diagonal point
  }
  // The stones are stored for ESSemi too, although GetFakePoints hands them out only for ESFake.
  if (r == ESFake || r == ESSemi) area_.FFakePoints = noted;
  return r;
}

TEyeStatus TEyeStatusRules::ClosedTwoPoints() {
  const TPointTally t = Tally();
  // Cuts and false eyes are separate tests, so two points can both be false eyes with no cut
  // counted; that still leaves half an eye.
  if (t.cuts == 0) return t.falseEyes == 2 ? ESSemi : ESOne;
  return t.cuts == 1 ? ESSemi : ESFake;
}

TEyeStatus TEyeStatusRules::ClosedThreePoints() {
  const TPointTally t = Tally();
  switch (t.cuts) {
    // Without a cut the grade falls from ESOneSemi to ESOne at one false eye and to ESSemi at two.
    case 0: return t.falseEyes == 2 ? ESSemi : (t.falseEyes == 1 ? ESOne : ESOneSemi);
    case 1: return t.falseEyes == 1 ? ESSemi : ESOne;
    case 2: return ESNone;
    default: return ESNotDefined;
  }
}

TEyeStatus TEyeStatusRules::ClosedFourPoints() {
  // Box takes extents less one, so this is the full 2 by 2 square. It is graded before the tally
  // because cuts do not change its answer.
  if (Box(1, 1)) return ESOne;
  switch (Tally().cuts) {
    case 0: return ESMore;
    case 1: return ESOne;
    case 2: return ESSemi;
    default: return ESNone;
  }
}

// Only the two end points of the line are tested for cuts. One solid end and one cut end give
// solid = 1, hence ESOneSemi.
TEyeStatus TEyeStatusRules::StraightEndsVerdict(int ax, int ay, int bx, int by) const {
  const int solid = static_cast<int>(!Cut(ax, ay)) + static_cast<int>(!Cut(bx, by));
  return solid == 2 ? ESMore : (solid == 1 ? ESOneSemi : ESOne);
}

// The number of key points picks the row and the number of solid ones the column. Three keys with
// two solid read verdicts[2][2], which is ESOneSemi for five points and ESMore for six.
TEyeStatus TEyeStatusRules::KeyTableVerdict(const TKeyVerdicts& verdicts) {
  const TKeyPointLookup lookup = LookUpKeyPoints(area_.TheData, c_, board_);
  switch (lookup.Result) {
    case TKeyLookupResult::NotFound: return ESMore;
    case TKeyLookupResult::Found: break;
    default: return ESNotDefined;
  }
  const auto keys = lookup.Entries.size();
  // Guards the row index: keys is unsigned, so zero keys would wrap in keys - 1, and more than
  // four would run past the last row.
  if (keys == 0 || keys > verdicts.size()) return ESNotDefined;
  return verdicts[keys - 1][static_cast<std::size_t>(lookup.SolidCount())];
}

TEyeStatus TEyeStatusRules::ClosedFivePoints() {
  const TShapeName name = ShapeNameOfPoints(area_.TheData, static_cast<int>(board_.size()));
  // These two shapes never reach the key table: a single cut or false-eye point settles them at
  // ESOne.
  if (name == TShapeName::TSDB5 || name == TShapeName::TSMH5) {
    for (int i = 0; i < n_; ++i)
      if (Cut(X(i), Y(i)) || FalseEye(X(i), Y(i))) return ESOne;
    return ESOneSemi;
  }
  if (Straight()) {
    const int ml = area_.ML();
    const int mt = area_.MT();
    // A zero dx_ means a vertical line, so the ends share the left column and differ in row;
    // otherwise they share the top row.
    return dx_ == 0 ? StraightEndsVerdict(ml, mt, ml, area_.MB()) : StraightEndsVerdict(ml, mt, area_.MR(), mt);
  }
  return KeyTableVerdict(kFivePointVerdicts);
}

TEyeStatus TEyeStatusRules::ClosedSixPoints() {
  if (Straight()) {
    const int ml = area_.ML();
    const int mt = area_.MT();
    // The far end is the near end plus five, which holds because Decide calls this rule only for
    // six points: columns 3 to 8, for example.
    return dx_ == 0 ? StraightEndsVerdict(ml, mt, ml, mt + 5) : StraightEndsVerdict(ml, mt, ml + 5, mt);
  }
  const int cuts = Tally().cuts;
  if (Box(1, 2) || Box(2, 1)) return cuts >= 1 ? ESOne : ESMore;
  // Any cut ends the decision here, so the table below grades only regions without cuts.
  if (cuts >= 1) return ESOne;
  // A local copy, because the shared table is constexpr and one cell depends on the box. Cell
  // [1][2] stands for two keys, both solid.
  TKeyVerdicts verdicts = kSixPointVerdicts;
  // A six filling a 3 by 3 box grades two solid keys one step lower than the longer boxes.
  if (Box(2, 2)) verdicts[1][2] = ESOneSemi;
  return KeyTableVerdict(verdicts);
}

}  // namespace qz
