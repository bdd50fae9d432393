/*
 * Names a dragon's stones from their number, their bounding box and, when those do not settle it,
 * the cells they fill. Up to three stones, seven or more, and straight rows are answered without a
 * grid; bent groups of four to six are cut into a StoneGrid and passed to the function for their
 * count. The box must fit the stones tightly, and connection is assumed, not tested: (0, 0), (2,
 * 0), (4, 0) would still be named a straight three.
 */
#include "judger/analysis/dragons/dragon_shape.h"

#include <algorithm>

namespace qz {
namespace {

using enum TShapeName;

// The grid a dragon's naming reads: stone(r, c), the row sums, the box's width and height.
class StoneGrid {
 public:
  StoneGrid(const TPointSet& stones, const TShapeBox& box)
      : width_(box.maxX - box.minX + 1), height_(box.maxY - box.minY + 1) {
    TByteArray line;
    CutOutDragon(stones, box, line, grid_);
  }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool is(int w, int h) const { return width_ == w && height_ == h; }
  [[nodiscard]] bool stone(int r, int c) const {
    // Only the row is checked against the grid, so a missing row reads as no stone; the caller
    // must keep c below the width.
    return r < static_cast<int>(grid_.size()) && grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] ==
                                                     kShapeCellStone;
  }
  [[nodiscard]] int rowSum(int r) const {
    int n = 0;
    for (int c = 0; c < width_; ++c) n += static_cast<int>(stone(r, c));
    return n;
  }

 private:
  int width_;
  int height_;
  xyLines grid_;
};

TShapeName FourStoneName(const StoneGrid& g) {
  if (g.is(2, 2)) return TSF4;
  if (g.is(3, 2)) {
    // A full row of three with the other row's stone in the middle column is a T.
    const int full = g.rowSum(0) == 3 ? 0 : (g.rowSum(1) == 3 ? 1 : -1);
    return full >= 0 && g.stone(1 - full, 1) ? TSD4 : TSQ4;
  }
  if (g.is(2, 3)) {
    const bool oneTwoOne = g.rowSum(0) == 1 && g.rowSum(1) == 2 && g.rowSum(2) == 1;
    // The single stones must share a column: with rows 10, 11, 10 both read true, a T; with 10,
    // 11, 01 they differ.
    return oneTwoOne && g.stone(0, 0) == g.stone(2, 0) ? TSD4 : TSQ4;
  }
  return TSQ4;
}

TShapeName FiveStoneName(const StoneGrid& g) {
  // Five stones leave one of six cells empty; a filled middle column puts the gap in a corner.
  if (g.is(3, 2)) return g.stone(0, 1) && g.stone(1, 1) ? TSDB5 : TSQ5;
  if (g.is(2, 3)) return g.stone(1, 0) && g.stone(1, 1) ? TSDB5 : TSQ5;
  // Empty corners leave exactly five cells, so the stones form a full cross.
  if (g.is(3, 3)) return !g.stone(0, 0) && !g.stone(0, 2) && !g.stone(2, 0) && !g.stone(2, 2) ? TSMH5 : TSQ5;
  return TSQ5;
}

TShapeName SixStoneName(const StoneGrid& g) {
  if (g.is(3, 2) || g.is(2, 3)) return TSB6;
  if (g.is(3, 3)) return g.stone(0, 1) && g.stone(1, 0) && g.stone(1, 2) && g.stone(2, 1) ? TSMH6 : TSQ6;
  return TSQ6;
}

}  // namespace

void CutOutDragon(const TPointSet& stones, const TShapeBox& box, TByteArray& line, xyLines& grid) {
  line.clear();
  grid.clear();
  if (PointCount(stones) <= 2) return;
  CutOutPointsInBox(stones, box, kShapeCellStone, line, grid);
  // A dragon's grid marks the cells without a stone 0x00.
  for (TByteArray& row : grid) std::replace(row.begin(), row.end(), kShapeCellOutside, kShapeCellPoint);
}

TShapeName DragonShapeName(const TPointSet& stones, const TShapeBox& box, int boardSize) {
  const int n = PointCount(stones);
  if (n == 0) return TSUNNamed;
  if (n == 1) return TS1;
  if (n == 2) return TS2;
  if (n >= 7) return TSNOTDefined;
  const bool straight = box.minX == box.maxX || box.minY == box.maxY;
  if (n == 3) return straight ? TSZ3 : TSL3;
  if (straight) return n == 4 ? TSZ4 : (n == 5 ? TSZ5 : TSZ6);
  const StoneGrid grid(stones, box);
  if (n == 5) return FiveStoneName(grid);
  if (n == 6) return SixStoneName(grid);
  const TShapeName name = FourStoneName(grid);
  const int last = boardSize - 1;
  // Touching one column edge and one row edge is enough, whichever cell of the box is empty.
  const bool corner = (box.minX == 0 || box.maxX == last) && (box.minY == 0 || box.maxY == last);
  return name == TSQ4 && corner ? TSPJQ4 : name;
}

}  // namespace qz
