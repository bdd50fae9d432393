/*
 * Handles point sets stored as flat byte arrays and ranks the values of a float square. Adding
 * goes through the linear membership test, so building a set costs quadratic time but keeps the
 * order of first insertion.
 */
#include "judger/judge_common.h"

namespace qz {

bool PointSetContains(int x, int y, const TPointSet& points, bool singleBytes) {
  if (singleBytes) {
    for (std::uint8_t b : points)
      if (b == x) return true;
    return false;
  }
  // Stepping by two keeps pairs aligned: the bytes 1, 2, 3, 4 hold (1, 2) and (3, 4) but not (2,
  // 3). The bound i + 1 skips an odd last byte.
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    if (points[i] == x && points[i + 1] == y) return true;
  return false;
}

bool PointSetAdd(int x, int y, TPointSet& points, bool singleByte) {
  if (PointSetContains(x, y, points, singleByte)) return false;
  // Coordinates must fit in a byte, because the membership test compares whole ints while only the
  // low eight bits are stored.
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

TPointSet EmptyPointsOfBoard(const TSqureBoard& board) {
  TPointSet points;
  for (std::size_t y = 0; y < board.size(); ++y)
    for (std::size_t x = 0; x < board[y].size(); ++x)
      if (board[y][x] == 0) {  // each point is met once, so no membership test is needed
        points.push_back(static_cast<std::uint8_t>(x));
        points.push_back(static_cast<std::uint8_t>(y));
      }
  return points;
}

mPoints PickTopTen(const TSingleSqure& square) {
  TSingleSqure copy = square;
  const auto valueAt = [&](pPoint p) {
    return p.y < copy.size() && p.x < copy[p.y].size() ? copy[p.y][p.x] : 0.0f;
  };
  mPoints best{};
  pPoint previous{};
  for (aPoint& entry : best) {
    bool found = false;
    pPoint top{};
    float topValue = 0;
    for (std::size_t y = 0; y < copy.size(); ++y)
      for (std::size_t x = 0; x < copy[y].size(); ++x)
        if (copy[y][x] > topValue) {  // strictly larger: the first of equal values stays
          topValue = copy[y][x];
          top = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
          found = true;
        }
    if (found) {
      entry = {top, topValue};
      copy[top.y][top.x] = 0;
      previous = top;
    } else {
      // With 5 at (2, 1) as the sole positive value, the first entry is (2, 1) with 5 and the
      // other nine are (2, 1) with 0, since the copy was zeroed there.
      entry = {previous, valueAt(previous)};
    }
  }
  return best;
}

}  // namespace qz
