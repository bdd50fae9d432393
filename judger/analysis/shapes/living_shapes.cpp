/*
 * Decides whether an eye space lives by giving it a name and a byte key, then applying the test
 * that belongs to the name. CheckLivingShape takes the name first and stops there for a region too
 * small to name; otherwise it builds the key from the region's cut-out with the stones marked on
 * it and compares that with the pattern table and the lists of dead keys. Keys are compared as
 * they lie on the board, with no turning or mirroring, so each orientation needs its own entry. No
 * state is kept between calls.
 */
#include "judger/analysis/shapes/living_shapes.h"

#include <algorithm>
#include <initializer_list>

#include "judger/analysis/shapes/shape_names.h"

namespace qz {
namespace {

using KeyList = std::initializer_list<std::initializer_list<std::uint8_t>>;

// Eye spaces of six points with stones in them that do not live.
constexpr KeyList kSixPointKeys = {
    {0x02, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00},
    {0x04, 0x02, 0x00, 0xFF, 0x01, 0x01, 0x01, 0x00, 0x00, 0xFF},
    {0x04, 0x02, 0x00, 0xFF, 0x01, 0x00, 0x01, 0x01, 0x00, 0xFF},
    {0x02, 0x04, 0xFF, 0x00, 0x01, 0xFF, 0x00, 0x01, 0x01, 0x00},
    {0x02, 0x04, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x01, 0x01, 0x00},
    {0x04, 0x02, 0xFF, 0x00, 0x01, 0x01, 0x01, 0x01, 0xFF, 0x00},
    {0x02, 0x04, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00},
    {0x04, 0x02, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x01, 0xFF, 0x00},
    {0x02, 0x04, 0x00, 0x01, 0x01, 0x00, 0xFF, 0x01, 0x00, 0xFF},
    {0x04, 0x02, 0xFF, 0x00, 0x01, 0x01, 0x00, 0x01, 0xFF, 0x00},
    {0x04, 0x02, 0x00, 0xFF, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF},
    {0x02, 0x04, 0x01, 0x01, 0x00, 0x01, 0x01, 0x00, 0xFF, 0xFF},
    {0x02, 0x04, 0xFF, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0xFF},
    {0x04, 0x02, 0xFF, 0x00, 0x00, 0x01, 0x01, 0x01, 0xFF, 0x00},
    {0x02, 0x04, 0xFF, 0x01, 0x00, 0xFF, 0x00, 0x01, 0x01, 0x00},
    {0x02, 0x04, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x01, 0x01, 0x00},
    {0x02, 0x04, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x01, 0x01, 0x00},
    {0x02, 0x04, 0x00, 0x01, 0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF},
    {0x04, 0x02, 0x00, 0x00, 0x01, 0x01, 0x01, 0xFF, 0x00, 0xFF},
    {0x03, 0x03, 0x00, 0x01, 0x00, 0xFF, 0x01, 0x01, 0xFF, 0x00, 0xFF},
    {0x03, 0x03, 0x00, 0x01, 0xFF, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF},
    {0x03, 0x03, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x01, 0xFF, 0xFF, 0x00},
    {0x03, 0x03, 0xFF, 0x01, 0x00, 0x00, 0x01, 0x01, 0xFF, 0xFF, 0x00},
    {0x03, 0x03, 0xFF, 0x00, 0xFF, 0x01, 0x01, 0x00, 0x00, 0x00, 0xFF},
};
// Eye spaces of five points that do not live.
constexpr KeyList kFivePointKeys = {
    {0x03, 0x03, 0xFF, 0x01, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0xFF},
};
// Eye spaces of seven points or more that do not live.
constexpr KeyList kSevenPointKeys = {
    {0x02, 0x04, 0x00, 0x01, 0x01, 0x00, 0xFF, 0x00, 0x00, 0x00},
    {0x04, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x00, 0xFF},
    {0x03, 0x04, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x01, 0x01, 0xFF, 0xFF, 0x01, 0x01, 0x00},
    {0x03, 0x04, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00},
};
// The five-point space (.o. / ..x / oo.) that never lives, whatever the lists say.
constexpr std::initializer_list<std::uint8_t> kDeadFivePointKey = {0x03, 0x03, 0xFF, 0x00, 0xFF, 0xFF,
                                                                   0x01, 0x00, 0x00, 0x01, 0xFF};

// The sizes must agree first, because std::equal takes its length from key alone and would read
// past a shorter entry.
bool SameKey(const TByteArray& key, std::initializer_list<std::uint8_t> entry) {
  return key.size() == entry.size() && std::equal(key.begin(), key.end(), entry.begin());
}

bool KeyInList(const TByteArray& key, KeyList list) {
  return std::any_of(list.begin(), list.end(), [&](auto entry) { return SameKey(key, entry); });
}

// The cut-out grid of a region of more than two points (empty for a line).
xyLines RegionGrid(const TPointSet& region, TShapeBox& box) {
  // The line form is dropped here; LivingShapeName recognises a straight region by its box
  // instead.
  TByteArray line;
  xyLines grid;
  CutOutShape(region, line, grid, box);
  return grid;
}

// Five points in a box that is not a line. A line of the box is a row or a column across its
// longer side.
TShapeName FivePointName(const xyLines& g) {
  // Reading g[0] needs a grid with rows, which LivingShapeName ensures by naming straight regions
  // itself.
  const auto rows = g.size();
  const auto columns = g[0].size();
  const auto in = [&](std::size_t r, std::size_t c) { return g[r][c] == kShapeCellPoint; };
  const auto outsideOnLine = [&](std::size_t i) {
    int n = 0;
    if (rows > columns) {
      for (std::size_t c = 0; c < columns; ++c) n += static_cast<int>(!in(i, c));
    } else {
      for (std::size_t r = 0; r < rows; ++r) n += static_cast<int>(!in(r, i));
    }
    return n;
  };
  if ((rows == 2 && columns == 3) || (rows == 3 && columns == 2))
    return outsideOnLine(1) == 1 ? TShapeName::TSQ5 : TShapeName::TSDB5;
  if ((rows == 4 && columns == 2) || (rows == 2 && columns == 4))
    return outsideOnLine(1) == 0 || outsideOnLine(2) == 0 ? TShapeName::TSD5 : TShapeName::TSQ5;
  if (rows != 3 || columns != 3) return TShapeName::TSQ5;
  if ((in(0, 0) && in(0, 2) && in(2, 0) && in(2, 2)) || (in(1, 1) && in(0, 1) && in(1, 0) && in(1, 2) && in(2, 1)))
    return TShapeName::TSMH5;
  const bool middleRow = in(1, 0) && in(1, 1) && in(1, 2);
  if (middleRow && ((in(0, 0) && in(2, 1)) || (in(0, 2) && in(2, 1)) || (in(0, 1) && in(2, 0)) ||
                    (in(0, 1) && in(2, 2))))
    return TShapeName::TSFQ5;
  const bool centre = in(1, 1);
  // The centre and the four cells of one alternative make five, so a match fixes the whole shape
  // and the other cells need no test.
  if (centre && ((in(0, 0) && in(0, 1) && in(0, 2) && in(2, 1)) || (in(2, 0) && in(2, 1) && in(2, 2) && in(0, 1)) ||
                 (in(0, 0) && in(1, 0) && in(2, 0) && in(1, 2))))
    return TShapeName::TSD5;
  return TShapeName::TSQ5;
}

}  // namespace

TShapeName LivingShapeName(const TPointSet& region, int boardSize) {
  const int n = PointCount(region);
  if (n < 3) return TShapeName::TSUNNamed;
  if (n >= 7) return TShapeName::TSNOTDefined;
  TShapeBox box;
  // RegionGrid also fills box, which holds only its starting values until then, so the box tests
  // must follow this call.
  const xyLines grid = RegionGrid(region, box);
  const bool straight = box.minX == box.maxX || box.minY == box.maxY;
  const int columns = box.maxX - box.minX + 1;
  const int rows = box.maxY - box.minY + 1;
  switch (n) {
    case 3: return straight ? TShapeName::TSZ3 : TShapeName::TSL3;
    case 4: {
      if (straight) return TShapeName::TSZ4;
      if (rows == 2 && columns == 2) return TShapeName::TSF4;
      // Touching one edge in x and one in y is enough; the arrangement of the points is not looked
      // at. On a board of 19 the points (0,0), (1,0), (2,0), (1,1) have the box 0..2 by 0..1 and
      // become TSPJQ4.
      const bool corner = (box.minX == 0 || box.maxX == boardSize - 1) && (box.minY == 0 || box.maxY == boardSize - 1);
      return corner ? TShapeName::TSPJQ4 : TShapeName::TSQ4;
    }
    case 5: return straight ? TShapeName::TSZ5 : FivePointName(grid);
    default:
      if (straight) return TShapeName::TSZ6;
      return (rows == 2 && columns == 3) || (rows == 3 && columns == 2) ? TShapeName::TSB6 : TShapeName::TSQ6;
  }
}

TByteArray LivingShapeKey(const TPointSet& region, const TPointSet& stones) {
  TByteArray line;
  xyLines grid;
  TShapeBox box;
  CutOutShape(region, line, grid, box);
  // A stone inside the box is marked even where the region has no point, replacing the outside
  // cell. The region (3,3), (4,3), (5,3), (4,4) with a stone on (4,3) gives the key 2, 3, 0, 1, 0,
  // 255, 0, 255.
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
    const int x = stones[i];
    const int y = stones[i + 1];
    // This test must come before the casts, since a negative difference would turn into a huge
    // index.
    if (x < box.minX || x > box.maxX || y < box.minY || y > box.maxY) continue;
    const auto column = static_cast<std::size_t>(x - box.minX);
    const auto row = static_cast<std::size_t>(y - box.minY);
    if (!grid.empty()) {
      grid[row][column] = kShapeCellStone;
    } else {
      // A line has one cell per column: a row of points gets its stones, a column has one cell
      // only and keeps it (a column of stones gives no key either way).
      const std::size_t cell = column + row;
      // For the points (3,5) to (6,5) and a stone on (5,5) this marks cell 2, and the key becomes
      // 0, 4, 0, 0, 1, 0.
      if (cell < line.size()) line[cell] = kShapeCellStone;
    }
  }
  return grid.empty() ? LineToShapeBytes(line) : LinesToShapeBytes(grid);
}

TLivingShape CheckLivingShape(const TPointSet& region, const TPointSet& stones, int boardSize,
                              std::span<const std::uint8_t> table) {
  TLivingShape shape;
  shape.name = LivingShapeName(region, boardSize);
  if (shape.name == TShapeName::TSUNNamed) return shape;
  const TByteArray key = LivingShapeKey(region, stones);
  const bool inTable = ShapeInTable(key, table);
  switch (shape.name) {
    case TShapeName::TSPJQ4: shape.isLive = false; break;
    case TShapeName::TSZ5:
    // These live unless listed, so an unknown shape counts as living. A straight region's key
    // starts with 0 or is empty and the listed keys start with 3, so TSZ5 lives whatever stones it
    // holds.
    case TShapeName::TSQ5: shape.isLive = !SameKey(key, kDeadFivePointKey) && !KeyInList(key, kFivePointKeys); break;
    case TShapeName::TSQ6: shape.isLive = !KeyInList(key, kSixPointKeys); break;
    case TShapeName::TSZ6:
    // Here both tests count: a key found in the pattern table is still overruled by the list of
    // dead keys.
    case TShapeName::TSB6: shape.isLive = inTable && !KeyInList(key, kSixPointKeys); break;
    case TShapeName::TSNOTDefined: shape.isLive = !KeyInList(key, kSevenPointKeys); break;
    // The remaining names live only when the table holds their key; an empty key is not found and
    // so gives false.
    default: shape.isLive = inTable; break;
  }
  return shape;
}

}  // namespace qz
