#include "judger/judge_common.h"

namespace qz {

bool PointSetContains(int x, int y, const TPointSet& points, bool singleBytes) {
  if (singleBytes) {
    for (std::uint8_t b : points)
      if (b == x) return true;
    return false;
  }
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    if (points[i] == x && points[i + 1] == y) return true;
  return false;
}

bool PointSetAdd(int x, int y, TPointSet& points, bool singleByte) {
  if (PointSetContains(x, y, points, singleByte)) return false;
  points.push_back(static_cast<std::uint8_t>(x));
  if (!singleByte) points.push_back(static_cast<std::uint8_t>(y));
  return true;
}

void PointSetAddAll(const TPointSet& src, TPointSet& dst, bool singleBytes) {
  if (singleBytes) {
    for (std::uint8_t b : src) PointSetAdd(b, 0, dst, true);
    return;
  }
  for (std::size_t i = 0; i + 1 < src.size(); i += 2) PointSetAdd(src[i], src[i + 1], dst);
}

}  // namespace qz
