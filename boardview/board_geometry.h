#pragma once
#include <QPointF>
#include <QRectF>

// Where the points of a board lie on the view: with coordinates shown the board leaves a margin
// of one cell for the labels and point (c, r) sits on (c * cell, r * cell); without, the points
// sit in the middle of n x n cells. Points are 1-based, row 1 at the top.
namespace qz {

struct BoardGeometry {
  float cell = 0;        // side of one cell in pixels
  bool showCor = true;   // coordinates shown

  // The cell of an n-line board drawn in a square of side min(width, height).
  [[nodiscard]] static float CellSize(float width, float height, int n, bool showCor);

  // Centre of the point (c, r).
  [[nodiscard]] QPointF Centre(int c, int r) const;
  // The square of side cell centred on the point (c, r).
  [[nodiscard]] QRectF CellBox(int c, int r) const;

  // Where a new board size puts the host's point indicator: with the cell c of an n-line board
  // in a width x height control, a square of side c / 1.5 whose corner is (9c - c / 3, 9c - c / 3)
  // with coordinates and (8c, 8c) without.
  [[nodiscard]] static QRectF StartIndicatorBox(float width, float height, int n, bool showCor);
};

}  // namespace qz
