#pragma once
#include <span>

#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/shapes/shape_tables.h"

// The shape check of a pattern's eye space: a naming of its own (a third one, beside the dragon
// naming and ShapeNameOfPoints, and differing from both on some sets: a T four in a corner box is
// a bent four here, a T five pointing left or right is named D5) and the verdict whether the
// space lives, from the pattern table and three short lists of keys known not to live.
namespace qz {

// The name of the living-shape check for a region on a board of the given size: TSUNNamed for
// fewer than three points, TSNOTDefined from seven.
[[nodiscard]] TShapeName LivingShapeName(const TPointSet& region, int boardSize);

// The key of a region: its cut-out with the stones inside the box marked 1, as shape bytes. A
// region on one column has a cut-out of one cell (so no key); a stone is only marked where the
// cut-out has a cell for it.
[[nodiscard]] TByteArray LivingShapeKey(const TPointSet& region, const TPointSet& stones);

struct TLivingShape {
  TShapeName name = TShapeName::TSUNNamed;
  bool isLive = false;
};

// Names the region and decides whether it lives. The table is the pattern table, built in; a
// table that cannot be read answers "not found" for every look-up.
[[nodiscard]] TLivingShape CheckLivingShape(const TPointSet& region, const TPointSet& stones, int boardSize,
                                            std::span<const std::uint8_t> table = EmbeddedShapeTable(TShapeTable::Pattern));

}  // namespace qz
