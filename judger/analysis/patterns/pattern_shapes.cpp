// The shape of the space a loose pattern could make eyes in, and the living-shape check of it.
#include <cstdlib>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/influence_tests.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/board/region_fills.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/analysis/shapes/living_shapes.h"
#include "judger/analysis/shapes/shape_names.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

// The largest influence a point may have to be grown into across a mixed border.
constexpr int kWeakInfluence = 100;

// The orthogonal neighbours in the order the region grows: right, left, below, above.
constexpr TStep kGrowthSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

// Lifts the first dragon's stones from a copy and fills from its last point. A fill that
// FillClosedRegion does not accept makes the border mixed. Having no dragon or no board counts as
// not mixed.
bool TLoosePattern::MixedBorder() const {
  if (Dragons.empty() || Dragons.front()->Dragon().size() < 2) return false;
  TSqureBoard board = FetchBoard();
  if (board.empty()) return false;
  const TPointSet& stones = Dragons.front()->Dragon();
  MarkPointsOnBoard(stones, board, 0);
  TPointSet filled;
  int border = 0;
  return !FillClosedRegion(stones[stones.size() - 2], stones[stones.size() - 1], board, filled, border, 0);
}

// The points reached from the last stone once the pattern's stones are lifted, with the whole
// board as the box. A mixed border gives an empty set, and the escapes result is not used.
TPointSet TLoosePattern::EnclosedRegion() const {
  if (theData.size() < 2 || MixedBorder()) return {};
  TSqureBoard board = FetchBoard();
  if (board.empty()) return {};
  MarkPointsOnBoard(theData, board, 0);
  const int size = static_cast<int>(board.size());
  TPointSet filled;
  bool escapes = false;
  FillStonesInBox(theData[theData.size() - 2], theData[theData.size() - 1], filled, escapes, size, 0,
                  TPointBox{0, size - 1, 0, size - 1}, board);
  return filled;
}

// The cut points are taken out of the region before naming, so the name describes what is left
// without them.
TShapeName TLoosePattern::FillQiThenGetShapeName() {
  TPointSet region = EnclosedRegion();
  PointSetSubtract(GetCutPoints(), region);
  return ShapeNameOfPoints(region, BoardSize);
}

TPointSet TLoosePattern::AreaPointsAndStones() const {
  TPointSet points;
  for (const TValuedArea* a : Areas) PointSetAddAll(a->GetData(), points);
  PointSetAddAll(theData, points);
  return points;
}

TPointSet TLoosePattern::FillEyeThenGetShape() { return Areas.empty() ? TPointSet{} : AreaPointsAndStones(); }

// Without areas this names the bare stones, whereas FillEyeThenGetShape returns an empty set in
// that case.
TShapeName TLoosePattern::FillEyeThenGetShapeName() { return ShapeNameOfPoints(AreaPointsAndStones(), BoardSize); }

// Adds each of the two liberties in turn and compares the resulting names by priority: TSDB5, then
// TSQ4, then TSQ5, with TSFQ5 reported as TSQ5. If none of these appears, the name from the second
// liberty is returned.
TShapeName TLoosePattern::MorphyShape(const TPointSet& inD, const TPointSet& inQis) const {
  if (inD.size() < 2 || PointCount(inQis) != 2) return TShapeName::TSUNNamed;
  const TShapeName a = ShapeNameWithPoint(inD, BoardSize, inQis[0], inQis[1]);
  const TShapeName b = ShapeNameWithPoint(inD, BoardSize, inQis[2], inQis[3]);
  const auto either = [&](TShapeName n) { return a == n || b == n; };
  if (either(TShapeName::TSDB5)) return TShapeName::TSDB5;
  if (either(TShapeName::TSQ4)) return TShapeName::TSQ4;
  if (either(TShapeName::TSQ5) || either(TShapeName::TSFQ5)) return TShapeName::TSQ5;
  return b;
}

// Grows outward from a seed over empty points and returns the stones together with what was
// reached. The seed is the outer and except points if there are areas, otherwise the liberties. A
// value of 0 turns away a first dragon with fewer than two Qi, unless the whole pattern is asked
// for.
TPointSet TLoosePattern::ShapeRegion(int value, bool whole) {
  if (!OnGetBoard || !OnGetBigBoard || Dragons.empty()) return {};
  const bool mixed = MixedBorder();
  const TSqureSmallInt big = FetchBigBoard();
  const TSqureBoard& board = FetchBoard();
  if (board.empty()) return {};
  TDragon* d = Dragons.front();
  const int opp = Opponent(d->Color());

  const TPointSet& stones = whole ? theData : d->Dragon();
  if (!whole && d->Qi() < 2 && value == 0) return {};
  TPointSet grown;
  if (!Areas.empty()) {
    grown = OuterPoints();
    PointSetAddAll(ExceptPoints(), grown);
  } else {
    grown = whole ? Qis : d->QisData();
  }
  if (grown.size() < 2) return {};

  const auto joins = [&](int x, int y) {
    // Refusing points already in grown keeps the walk finite, since each point can be appended
    // just once.
    if (ValueAt(board, x, y) != 0 || InPointSet(x, y, stones) || InPointSet(x, y, grown)) return false;
    if (IsFakeEyeWithCutters(x, y, board, opp)) return false;
    if (!mixed) return true;
    // Across a mixed border growth is held to weak influence of either sign: -40 passes, while 0
    // and 120 stop it.
    const int magnitude = std::abs(qz::BigValueAt(big, x, y));
    return !IsInfluenceCutPoint(x, y, big) && magnitude >= 1 && magnitude <= kWeakInfluence;
  };
  // The set grows while it is walked: every point taken is looked at in its turn.
  for (std::size_t i = 0; i + 1 < grown.size(); i += 2) {
    const int x = grown[i];
    const int y = grown[i + 1];
    for (const TStep s : kGrowthSteps)
      if (joins(x + s.dx, y + s.dy)) PointSetAdd(x + s.dx, y + s.dy, grown);
  }
  TPointSet region = stones;
  PointSetAddAll(grown, region);
  return region;
}

// Mode picks the whole pattern or the first dragon, and a list adds neighbouring areas to the
// region. Excepted points are removed last, so they stay out even if an area contains them. A
// region under three points is unnamed and not live.
TShapeName TLoosePattern::CalcShapeName(bool& isLive, const TValuedAreaList* list, int mode,
                                        const TPointSet& exceptPoints) {
  isLive = false;
  TPointSet region = mode != 0 ? ShapeRegion(0, true) : (list != nullptr ? ShapeRegion(1, false) : ShapeRegion(0, false));
  if (list != nullptr) {
    // Areas are tested against this snapshot, not the growing region, so an area that merely
    // touches another added area does not join.
    const TPointSet around = region;
    for (const TValuedArea* a : *list)
      if (SetTouchesSet(around, a->GetData())) PointSetAddAll(a->GetData(), region);
  }
  PointSetSubtract(exceptPoints, region);
  if (PointCount(region) < 3) return TShapeName::TSUNNamed;
  // The same choice as for the region above, because CheckLivingShape is given both and they must
  // describe the same stones.
  const TPointSet& stones = mode != 0 || Dragons.empty() ? theData : Dragons.front()->Dragon();
  const TLivingShape shape = CheckLivingShape(region, stones, BoardSize);
  isLive = shape.isLive;
  return shape.name;
}

// Adds stones standing on fake-eye points of the opponent to the exceptions and then names the
// remaining shape.
TShapeName TLoosePattern::GetShapeAfterDelFakePoint(bool& isLive, const TPointSet& exceptPoints) {
  if (theData.size() < 2) {
    isLive = false;
    return TShapeName::TSUNNamed;
  }
  const TSqureBoard& board = FetchBoard();
  TPointSet except = exceptPoints;
  const int opp = Opponent(FColor);
  // One stone means one is looked at; with five, the first four are.
  const std::size_t looked = PointCount(theData) == 1 ? 1 : static_cast<std::size_t>(PointCount(theData) - 1);
  bool added = false;
  for (std::size_t i = 0; i < looked; ++i) {
    const int x = theData[2 * i];
    const int y = theData[2 * i + 1];
    if (!IsFakeEyeWithCutters(x, y, board, opp)) continue;
    PointSetAdd(x, y, except);
    added = true;
  }
  // With no such stone found, the pattern is reported live and unnamed without any shape being
  // worked out.
  if (!added) {
    isLive = true;
    return TShapeName::TSUNNamed;
  }
  return CalcShapeName(isLive, nullptr, Dragons.size() >= 2 ? 1 : 0, except);
}

}  // namespace qz
