/*
 * Flood fills over a colour board and over signed influence values, all driven by WalkDepthFirst.
 * One shared fill compares border values with the first one met; the influence fill reduces its
 * values to signs 0, 1 and 2, runs that same fill and then appends border points. The block fill
 * walks the influence square directly and marks it on the way. Results accumulate in the caller's
 * sets, so points already there count as taken.
 */
#include "judger/analysis/board/region_fills.h"

#include "judger/analysis/board/point_sets.h"

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/depth_first_walk.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

bool FillRegion(int x, int y, const TSqureBoard& board, TPointSet& points, int& borderColour, int value,
                bool restartBorder) {
  // A point that does not hold value is a border point; answers whether it agrees with the border.
  auto meetBorder = [&](int px, int py) {
    const int v = ValueAt(board, px, py);
    // 0 means no border met yet, so a nonzero colour passed in by the caller already binds the
    // first border point.
    if (borderColour != 0) return v == borderColour;
    borderColour = v;
    return true;
  };
  // Takes a point holding value; false when it was taken before.
  auto take = [&](int px, int py) {
    if (PointSetContains(px, py, points)) return false;
    // This has to run before the add, while points is still empty; a start point that does not
    // hold value never gets here and is compared with the old borderColour.
    if (restartBorder && points.empty()) borderColour = 0;
    PointSetAdd(px, py, points);
    return true;
  };

  if (!OnSquare(board, x, y)) return false;
  if (ValueAt(board, x, y) != value) return meetBorder(x, y);
  if (!take(x, y)) return true;
  return WalkDepthFirst(x, y, [&](int nx, int ny) {
    if (!OnSquare(board, nx, ny)) return WalkStep::Skip;
    if (ValueAt(board, nx, ny) != value) return meetBorder(nx, ny) ? WalkStep::Skip : WalkStep::Stop;
    return take(nx, ny) ? WalkStep::Enter : WalkStep::Skip;
  });
}

}  // namespace

bool FillClosedRegion(int x, int y, const TSqureBoard& board, TPointSet& points, int& borderColour, int value) {
  return FillRegion(x, y, board, points, borderColour, value, false);
}

bool FillEmptyRegion(int x, int y, TPointSet& points, int& borderColour, const TSqureBoard& board) {
  return FillRegion(x, y, board, points, borderColour, 0, true);
}

bool FillInfluenceRegion(int x, int y, TPointSet& points, int size, int& colour, const TSqureSmallInt& influence) {
  if (size <= 0) {
    points.clear();
    return false;
  }
  TSqureBoard signs = MakeSqureBoard(size);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      const int v = BigValueAt(influence, px, py);
      signs[py][px] = v == 0 ? 0 : (v > 0 ? 1 : 2);
    }
  // A start point with a nonzero sign can answer true without taking anything, hence the extra
  // test for empty points.
  if (!FillClosedRegion(x, y, signs, points, colour, 0) || points.empty()) {
    points.clear();
    return false;
  }
  const int s = colour == 1 ? 1 : -1;
  // Collected apart because the loop runs to points.size(): adding to points directly would make
  // it spread on from the border points.
  TPointSet bordering;
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    for (const TStep step : kOrthogonalSteps) {
      const int nx = points[i] + step.dx;
      const int ny = points[i + 1] + step.dy;
      if (!OnSquare(signs, nx, ny)) continue;
      // For colour 2, -9999 becomes 9999 and is added, while a contested -6666 becomes 6666 and is
      // left out.
      const int sv = s * BigValueAt(influence, nx, ny);
      if (sv > 0 && sv != kContestedValue) PointSetAdd(nx, ny, bordering);
    }
  PointSetAddAll(bordering, points);
  return true;
}

void FillValuedBlock(int x, int y, TPointSet& region, TPointSet& border, int& openCount, bool& isOpen, int size,
                     int colour, TSqureSmallInt& influence) {
  const int sign = colour == 1 ? 1 : -1;
  const int ownStone = sign * kBlackStoneValue;
  auto inside = [&](int px, int py) { return px < size && py < size && OnSquare(influence, px, py); };
  TPointBits inRegion(region);
  TPointBits inBorder(border);

  // Visits one point; answers true when it was taken into the region (the fill goes on from it).
  auto visit = [&](int px, int py) {
    const int v = influence[py][px];
    bool open = false;
    // These exact values are tested before the sign, since the positive taken mark would otherwise
    // read as opposing when colour is not 1.
    if (v == 0 || v == kTakenValue || v == kContestedValue || v == -kContestedValue || v == kBlackStoneValue ||
        v == -kBlackStoneValue) {
      open = v != ownStone && v != kTakenValue;
    } else if (v * sign < 0) {
      // Already in border after this, so the add below fails and openCount stays put: for colour 1
      // a -40 opens the block uncounted, a 0 or -9999 is counted.
      open = PointSetAdd(px, py, border, inBorder);
    } else if (PointSetAdd(px, py, region, inRegion)) {
      influence[py][px] = static_cast<std::int16_t>(kTakenValue);
      return true;
    }
    if (open) {
      isOpen = true;
      if (PointSetAdd(px, py, border, inBorder)) ++openCount;
    }
    return false;
  };

  if (!inside(x, y) || !visit(x, y)) return;
  WalkDepthFirst(x, y, [&](int nx, int ny) {
    return inside(nx, ny) && visit(nx, ny) ? WalkStep::Enter : WalkStep::Skip;
  });
}

}  // namespace qz
