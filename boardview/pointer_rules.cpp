/*
 * Turns a pixel coordinate into a board line by rounding, by ceiling or by cell bounds, each a
 * stateless calculation.
 */
#include "boardview/pointer_rules.h"

#include <cmath>

namespace qz::pointer {

int NearestLine(double v, double c, int n) {
  // Written as a negation so that a NaN cell size is refused along with zero and negative ones.
  if (!(c > 0)) return 0;
  for (int i = 1; i <= n; ++i) {
    if (std::abs(v / c - i) < 0.5) return i;
  }
  return 0;
}

int CeilingLine(double v, double c, int n) {
  if (!(c > 0) || !std::isfinite(v / c)) return 0;
  const double line = std::ceil(v / c);
  return line >= 1 && line <= n ? static_cast<int>(line) : 0;
}

int CellLine(double v, double c, int n, bool showCor) {
  if (!(c > 0)) return 0;
  for (int k = 1; k <= n; ++k) {
    const double low = showCor ? k * c - c / 2 : (k - 1) * c;
    if (low <= v && v < low + c) return k;
  }
  return 0;
}

}  // namespace qz::pointer
