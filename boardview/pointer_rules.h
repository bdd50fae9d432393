#pragma once

// How a pixel coordinate becomes a 1-based board line (column or row) on an n-line board with
// cell c. Each rule gives 0 when the coordinate lies on no line of the board.
namespace qz::pointer {

// The smallest line i in 1..n with |v / c - i| < 0.5.
[[nodiscard]] int NearestLine(double v, double c, int n);
// ceiling(v / c), when it lies in 1..n.
[[nodiscard]] int CeilingLine(double v, double c, int n);
// The line k whose cell holds v: k * c - c / 2 <= v < k * c + c / 2 with coordinates shown,
// (k - 1) * c <= v < k * c without.
[[nodiscard]] int CellLine(double v, double c, int n, bool showCor);

}  // namespace qz::pointer
