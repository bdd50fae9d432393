/*
 * Turns point sets into bounding boxes, cut-outs and comparable bytes, and names sets of up to six
 * points by their count, their box and the cells of the box left outside. ShapeNameOfPoints
 * settles the small, straight and square cases first and builds a NamingGrid just for the rest,
 * which is what lets the rules for four, five and six points index rows and lines without checks.
 * For table look-ups the path is CutOutShape, then LinesToShapeBytes or LineToShapeBytes, with
 * MakeShapeProbe adding the key bytes.
 */
#include "judger/analysis/shapes/shape_names.h"

#include <algorithm>
#include <array>

#include "judger/judge_common.h"

namespace qz {
namespace {

// The box passed in is the starting value and each point can only widen it, so its minimums must
// start high and its maximums low. Points are flat x, y pairs; an odd last value is ignored.
TShapeBox BoxOf(const TPointSet& points, TShapeBox box) {
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    box.minX = std::min<int>(box.minX, points[i]);
    box.maxX = std::max<int>(box.maxX, points[i]);
    box.minY = std::min<int>(box.minY, points[i + 1]);
    box.maxY = std::max<int>(box.maxY, points[i + 1]);
  }
  return box;
}

bool Straight(const TShapeBox& box) { return box.minX == box.maxX || box.minY == box.maxY; }

// The recoded cut-out the naming rules read: outside(r, c) for a cell outside the set, and the
// number of outside cells on each line across the long side of the box.
class NamingGrid {
 public:
  // The box must not be straight: CutOutPointsInBox would then fill line and leave grid_ empty,
  // and outside() would index nothing. grid_ has to be filled before the counting loop, which
  // reads it through outside().
  NamingGrid(const TPointSet& points, const TShapeBox& box) {
    TByteArray line;
    CutOutPointsInBox(points, box, kShapeCellPoint, line, grid_);
    // These are spans, one less than the number of columns and rows, hence the inclusive loops
    // below.
    w_ = box.maxX - box.minX;
    h_ = box.maxY - box.minY;
    const int longSide = w_ > h_ ? w_ : h_;
    for (int i = 0; i <= longSide; ++i) {
      int n = 0;
      if (w_ > h_) {
        for (int r = 0; r <= h_; ++r) n += static_cast<int>(outside(r, i));
      } else {
        for (int c = 0; c <= w_; ++c) n += static_cast<int>(outside(i, c));
      }
      d_.push_back(n);
    }
  }
  [[nodiscard]] bool outside(int r, int c) const { return grid_[r][c] != kShapeCellPoint; }
  [[nodiscard]] bool point(int r, int c) const { return !outside(r, c); }
  [[nodiscard]] int d(int i) const { return d_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] int rows() const { return h_ + 1; }
  [[nodiscard]] int columns() const { return w_ + 1; }
  [[nodiscard]] int shortSide() const { return w_ > h_ ? h_ : w_; }
  // Needs at least three lines. For four points it also implies a box two cells wide, as 1 + 2 + 1
  // points use up the whole set.
  [[nodiscard]] bool dIs101() const { return d(0) == 1 && d(1) == 0 && d(2) == 1; }

 private:
  xyLines grid_;
  int w_ = 0;
  int h_ = 0;
  std::vector<int> d_;
};

// In each direction the box must touch an edge and be two or three cells long. With n = 19, a box
// of x 16..18 and y 0..1 passes, while x 0..3 does not.
bool BoxInCorner(const TShapeBox& b, int n) {
  const bool x = (b.minX == 0 && (b.maxX == 1 || b.maxX == 2)) || (b.maxX == n - 1 && (b.minX == n - 2 || b.minX == n - 3));
  const bool y = (b.minY == 0 && (b.maxY == 1 || b.maxY == 2)) || (b.maxY == n - 1 && (b.minY == n - 2 || b.minY == n - 3));
  return x && y;
}

// Four points whose box is neither a line nor a 2 by 2 square.
TShapeName FourPointName(const NamingGrid& g, const TShapeBox& box, int n) {
  // TSQ4 is the fallback; the shape rules may turn it into TSD4, and only a name still TSQ4 can
  // become the bent four further down.
  TShapeName name = TShapeName::TSQ4;
  if (g.dIs101()) {
    // A full middle line: T when the outside cells do not alternate sides (S or Z when they do).
    int first = 0;
    int second = 0;
    for (int i = 0; i < 3; ++i) {
      if (g.rows() > g.columns()) {
        first += static_cast<int>(g.outside(i, 0));
        second += static_cast<int>(g.outside(i, 1));
      } else {
        first += static_cast<int>(g.outside(0, i));
        second += static_cast<int>(g.outside(1, i));
      }
    }
    // The points (0,0), (1,0), (2,0), (1,1) give the counts 0 and 2, so TSD4; (0,0), (1,0), (1,1),
    // (2,1) give 1 and 1, so TSQ4.
    name = first == 1 && second == 1 ? TShapeName::TSQ4 : TShapeName::TSD4;
  } else if (g.shortSide() == 1) {
    if (g.d(0) == 2) {
      if (g.point(1, 1)) name = TShapeName::TSD4;
    } else if (g.d(1) == 2) {
      if (g.point(0, 1)) name = TShapeName::TSD4;
    }
  } else if (g.d(0) == 1 && g.d(2) == 1 && ((g.point(0, 0) && g.point(2, 0)) || (g.point(0, 1) && g.point(2, 1)))) {
    name = TShapeName::TSD4;
  }
  const bool corner = BoxInCorner(box, n);
  // The dIs101 test keeps an S or Z in the corner as TSQ4. An L such as (0,0), (1,0), (2,0), (0,1)
  // has the counts 0, 1, 1 and becomes TSPJQ4.
  if (name == TShapeName::TSQ4 && corner && !g.dIs101()) name = TShapeName::TSPJQ4;
  const bool touchesColumnEdge = box.minX == 0 || box.maxX == n - 1;
  const bool touchesRowEdge = box.minY == 0 || box.maxY == n - 1;
  if (name == TShapeName::TSQ4 && !corner && touchesColumnEdge && touchesRowEdge && (g.d(0) == 0 || g.d(2) == 0))
    name = TShapeName::TSPJQ4;
  return name;
}

TShapeName FivePointName(const NamingGrid& g) {
  const int rows = g.rows();
  const int columns = g.columns();
  // One of the six cells is outside: on the middle line it gives TSQ5, at an end TSDB5.
  if ((rows == 2 && columns == 3) || (rows == 3 && columns == 2))
    return g.d(1) == 1 ? TShapeName::TSQ5 : TShapeName::TSDB5;
  if (rows != 3 || columns != 3) return TShapeName::TSQ5;
  // q, s and r read the top, middle and bottom row and are true for a cell outside the set, so
  // each negation below means a point.
  auto q = [&](int c) { return g.outside(0, c); };
  auto s = [&](int c) { return g.outside(1, c); };
  auto r = [&](int c) { return g.outside(2, c); };
  if (!q(0) && !q(2) && !r(0) && !r(2)) return TShapeName::TSMH5;
  if (!q(1) && !s(0) && !s(1) && !s(2) && !r(1)) return TShapeName::TSMH5;
  if (s(0) || s(1) || s(2)) return TShapeName::TSQ5;
  // This is the negated form of four pairs: TSFQ5 needs a top corner with the bottom middle, or
  // the top middle with a bottom corner. With (0,0) and (2,1) as points, q(0) and r(1) are both
  // false, the first bracket fails and TSFQ5 is returned.
  if ((q(0) || r(1)) && (q(2) || r(1)) && (q(1) || r(0)) && (q(1) || r(2))) return TShapeName::TSQ5;
  return TShapeName::TSFQ5;
}

TShapeName SixPointName(const NamingGrid& g) {
  // Six different points fill such a box completely, so no cell has to be read.
  const bool twoByThree = (g.rows() == 2 && g.columns() == 3) || (g.rows() == 3 && g.columns() == 2);
  return twoByThree ? TShapeName::TSB6 : TShapeName::TSQ6;
}

}  // namespace

void CutOutPointsInBox(const TPointSet& points, const TShapeBox& box, std::uint8_t pointCell, TByteArray& line,
                       xyLines& grid) {
  line.clear();
  grid.clear();
  // A set without points keeps minimums above maximums; leaving here keeps the sizes below from
  // going negative.
  if (box.minX > box.maxX || box.minY > box.maxY) return;
  if (Straight(box)) {
    // A line is built from the box alone, so gaps do not show: (2,5), (4,5), (5,5) gives four
    // point cells. A column has equal x values and gets length 1, for which LineToShapeBytes
    // returns nothing.
    int length = box.maxX - box.minX + 1;
    if (length <= 0) length = box.maxY - box.minY + 1;
    line.assign(static_cast<std::size_t>(length), kShapeCellPoint);
    return;
  }
  const auto rows = static_cast<std::size_t>(box.maxY - box.minY + 1);
  const auto columns = static_cast<std::size_t>(box.maxX - box.minX + 1);
  grid.assign(rows, TByteArray(columns, kShapeCellOutside));
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    const int x = points[i];
    const int y = points[i + 1];
    // The box is a separate argument and need not enclose all the points, so those beyond it are
    // skipped instead of being written outside the grid.
    if (x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY)
      grid[static_cast<std::size_t>(y - box.minY)][static_cast<std::size_t>(x - box.minX)] = pointCell;
  }
}

void CutOutShape(const TPointSet& points, TByteArray& line, xyLines& grid, TShapeBox& box) {
  line.clear();
  grid.clear();
  // The box is set even for sets too small to be cut out.
  box = BoxOf(points, TShapeBox{});
  if (PointCount(points) > 2) CutOutPointsInBox(points, box, kShapeCellPoint, line, grid);
}

TByteArray LinesToShapeBytes(const xyLines& grid) {
  // Both sizes must fit in one byte. The minimum of two rows also keeps the first byte apart from
  // the 0 that marks a line.
  if (grid.size() < 2 || grid.size() > 255) return {};
  const std::size_t columns = grid[0].size();
  if (columns > 255) return {};
  TByteArray bytes{static_cast<std::uint8_t>(grid.size()), static_cast<std::uint8_t>(columns)};
  for (const TByteArray& row : grid) {
    if (row.size() != columns) return {};
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return bytes;
}

TByteArray LineToShapeBytes(const TByteArray& line) {
  if (line.size() < 2 || line.size() > 255) return {};
  // The braces make these two values the first elements; round brackets would be read as a count
  // and a fill value.
  TByteArray bytes{0, static_cast<std::uint8_t>(line.size())};
  bytes.insert(bytes.end(), line.begin(), line.end());
  return bytes;
}

TByteArray MakeShapeProbe(const xyLines& grid, std::uint8_t key1, std::uint8_t key2, std::uint8_t key3,
                          std::uint8_t key4) {
  TByteArray bytes = LinesToShapeBytes(grid);
  if (bytes.empty()) return bytes;
  // The key bytes go last, so the probe has the full length of a key record: 2 + 6 + 4 = 12 bytes
  // for a 2 by 3 grid.
  bytes.insert(bytes.end(), {key1, key2, key3, key4});
  return bytes;
}

TShapeName ShapeNameOfPoints(const TPointSet& points, int boardSize) {
  const int n = PointCount(points);
  if (n == 0) return TShapeName::TSUNNamed;
  if (n >= 7) return TShapeName::TSNOTDefined;
  if (n == 1) return TShapeName::TS1;
  if (n == 2) return TShapeName::TS2;
  const int start = std::clamp(boardSize - 1, 0, 255);
  // The minimums start at the last board coordinate instead of 255, which gives the same box for
  // points on the board.
  const TShapeBox box = BoxOf(points, TShapeBox{start, 0, start, 0});
  const bool straight = Straight(box);
  if (n == 3) return straight ? TShapeName::TSZ3 : TShapeName::TSL3;
  if (straight) return n == 4 ? TShapeName::TSZ4 : (n == 5 ? TShapeName::TSZ5 : TShapeName::TSZ6);
  if (n == 4 && box.maxX - box.minX == 1 && box.maxY - box.minY == 1) return TShapeName::TSF4;
  const NamingGrid grid(points, box);
  if (n == 4) return FourPointName(grid, box, boardSize);
  if (n == 5) return FivePointName(grid);
  return SixPointName(grid);
}

TShapeName ShapeNameWithPoint(const TPointSet& points, int boardSize, int x, int y) {
  TPointSet copy = points;
  PointSetAdd(x, y, copy);
  return ShapeNameOfPoints(copy, boardSize);
}

}  // namespace qz
