#pragma once
#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/shapes/shape_names.h"

// The shape name of a dragon's stones. It is a naming of its own: it names some sets differently
// from ShapeNameOfPoints (an S of four in a corner, a six filling the edge middles of a 3 by 3
// box), and each caller keeps the naming it was built on.
namespace qz {

// The cut-out of stones in their box: for more than two stones on one column or row a line of
// 0x00 cells, otherwise a grid with a 0x01 cell for each stone and 0x00 elsewhere, cell [row]
// [column] standing for (box.minX + column, box.minY + row). Nothing for two stones or fewer.
void CutOutDragon(const TPointSet& stones, const TShapeBox& box, TByteArray& line, xyLines& grid);

// The name of a dragon's stones in its box on a board of the given size: TSUNNamed without
// stones, TSNOTDefined from seven; the board size enters the corner rule of the bent four.
[[nodiscard]] TShapeName DragonShapeName(const TPointSet& stones, const TShapeBox& box, int boardSize);

}  // namespace qz
