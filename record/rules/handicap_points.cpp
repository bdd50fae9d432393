/*
 * Builds the layout from two mirrored coordinates and the middle line, adding points as the count
 * grows: side 19 with edge 3 gives 3, 15 and 9.
 */
#include "record/rules/handicap_points.h"

namespace qz {

bool HandicapPoints(int side, int stones, int edge, HandicapLayout& layout) {
  layout = {};
  if (stones < 1 || stones > 9) return true;
  if (stones >= 5 && side % 2 == 0) return false;
  const int a = edge;
  const int b = side - 1 - edge;
  const int h = side / 2;
  const auto add = [&](int x, int y) { layout.points[static_cast<std::size_t>(layout.count++)] = {x, y}; };
  add(b, b);
  if (stones >= 2) add(a, a);
  if (stones == 3) add(b, a);
  if (stones >= 4) {
    add(a, b);
    add(b, a);
  }
  if (stones >= 6) {
    add(a, h);
    add(b, h);
  }
  if (stones >= 8) {
    add(h, a);
    add(h, b);
  }
  // Five is the four corners plus the centre; six has no centre.
  if (stones % 2 == 1 && stones >= 5) add(h, h);
  return true;
}

}  // namespace qz
