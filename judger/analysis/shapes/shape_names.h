#pragma once
#include <cstdint>

#include "judger/analysis/board/analysis_types.h"

// Shape cut-outs, the byte form in which they are compared with the shape tables, and the naming
// of point sets of up to six points.
namespace qz {

// The bounding box of a point set (a set without points keeps the starting values).
struct TShapeBox {
  int minX = 255;
  int maxX = 0;
  int minY = 255;
  int maxY = 0;
};

// Cells of a cut-out made from a point set.
inline constexpr std::uint8_t kShapeCellPoint = 0x00;
inline constexpr std::uint8_t kShapeCellOutside = 0xFF;
// The stone cell of the pattern table's cut-outs.
inline constexpr std::uint8_t kShapeCellStone = 0x01;
// A key byte that names no point.
inline constexpr std::uint8_t kNoKey = 0xFF;

// The cut-out of the points inside box: for a set on one column or row a line of 0x00 cells of
// length maxX - minX + 1 (maxY - minY + 1 when that is not positive); otherwise a grid, cell
// [row][column] standing for (minX + column, minY + row), pointCell for a point of the set and
// 0xFF elsewhere. line and grid are cleared first.
void CutOutPointsInBox(const TPointSet& points, const TShapeBox& box, std::uint8_t pointCell, TByteArray& line,
                       xyLines& grid);

// Clears line and grid, gives the bounding box and, for more than two points, the cut-out.
void CutOutShape(const TPointSet& points, TByteArray& line, xyLines& grid, TShapeBox& box);

// [rows, columns, cells row by row] of a rectangular grid; empty for fewer than two rows.
[[nodiscard]] TByteArray LinesToShapeBytes(const xyLines& grid);
// [0, n, cells] of a line of n cells; empty for fewer than two cells.
[[nodiscard]] TByteArray LineToShapeBytes(const TByteArray& line);
// The shape bytes of a grid followed by the four key bytes; empty when the grid gives none.
[[nodiscard]] TByteArray MakeShapeProbe(const xyLines& grid, std::uint8_t key1, std::uint8_t key2,
                                        std::uint8_t key3, std::uint8_t key4);

// The name of a point set on a board of the given size (the size enters only the corner rule of
// the bent four); TSUNNamed for an empty set, TSNOTDefined from seven points.
[[nodiscard]] TShapeName ShapeNameOfPoints(const TPointSet& points, int boardSize);
// The name of a copy of the set with (x, y) added (once).
[[nodiscard]] TShapeName ShapeNameWithPoint(const TPointSet& points, int boardSize, int x, int y);

}  // namespace qz
