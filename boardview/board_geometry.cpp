/*
 * Maps 1-based board points to pixels, scaled by the cell size; CellBox builds on Centre, and
 * StartIndicatorBox on CellSize.
 */
#include "boardview/board_geometry.h"

#include <algorithm>

namespace qz {

float BoardGeometry::CellSize(float width, float height, int n, bool showCor) {
  const float side = std::min(width, height);
  const int cells = showCor ? n + 1 : n;
  // A zero or negative cell count gives 0 instead of a division by zero.
  return cells > 0 ? side / static_cast<float>(cells) : 0.0f;
}

QPointF BoardGeometry::Centre(int c, int r) const {
  if (showCor) return {c * static_cast<double>(cell), r * static_cast<double>(cell)};
  return {(c - 1) * static_cast<double>(cell) + cell / 2.0, (r - 1) * static_cast<double>(cell) + cell / 2.0};
}

QRectF BoardGeometry::CellBox(int c, int r) const {
  const QPointF centre = Centre(c, r);
  return {centre.x() - cell / 2.0, centre.y() - cell / 2.0, static_cast<double>(cell), static_cast<double>(cell)};
}

QRectF BoardGeometry::StartIndicatorBox(float width, float height, int n, bool showCor) {
  const float c = CellSize(width, height, n, showCor);
  // With coordinates, a 600 x 600 view of 19 lines has c = 30, corner 260 and side 20, so the
  // square centres on 270, point (9, 9).
  const float corner = showCor ? 9 * c - c / 3 : 8 * c;
  return {corner, corner, c / 1.5, c / 1.5};
}

}  // namespace qz
