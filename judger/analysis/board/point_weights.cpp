#include "judger/analysis/board/point_weights.h"

#include <array>
#include <cstdlib>

#include "judger/analysis/board/board_access.h"

namespace qz {
namespace {

// The sign a stone adds to a weight: +1 black, -1 white, 0 otherwise.
int StoneSign(int value) {
  if (value == 1) return 1;
  if (value == 2) return -1;
  return 0;
}

}  // namespace

int NeighbourStoneWeight(int x, int y, const TSqureBoard& board, int size) {
  if (ValueAt(board, x, y) != 0) return 0;
  int sum = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx;
      const int ny = y + dy;
      if ((dx == 0 && dy == 0) || nx >= size || ny >= size) continue;
      sum += StoneSign(ValueAt(board, nx, ny)) * (10 / (std::abs(dx) + std::abs(dy)));
    }
  }
  return sum;
}

std::int16_t AliasValueOfPoint(int x, int y, const TSqureBoard& board) {
  if (ValueAt(board, x, y) != 0) return 0;
  auto stoneAt = [&](int dx, int dy) { return IsStone(ValueAt(board, x + dx, y + dy)); };
  auto emptyAt = [&](int dx, int dy) { return ValueAt(board, x + dx, y + dy) == 0; };

  // shadowed[dy + 3][dx + 3]: a stone behind a nearer stone along a line does not count.
  std::array<std::array<bool, 7>, 7> shadowed{};
  auto shadow = [&](int dx, int dy) { shadowed[dy + 3][dx + 3] = true; };
  for (const TStep s : kOrthogonalSteps) {
    if (stoneAt(s.dx, s.dy)) {
      shadow(2 * s.dx, 2 * s.dy);
      shadow(3 * s.dx, 3 * s.dy);
    } else if (stoneAt(2 * s.dx, 2 * s.dy)) {
      shadow(3 * s.dx, 3 * s.dy);
    }
  }
  for (int dx : {-1, 1}) {
    for (int dy : {-1, 1}) {
      // Off the board counts as "not empty" here, but the points behind it are off the board too.
      if (!emptyAt(dx, dy)) {
        shadow(2 * dx, 2 * dy);
        shadow(3 * dx, 3 * dy);
      } else if (!emptyAt(2 * dx, 2 * dy)) {
        shadow(3 * dx, 3 * dy);
      }
    }
  }

  int sum = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if ((dx == 0 && dy == 0) || shadowed[dy + 3][dx + 3]) continue;
      sum += StoneSign(ValueAt(board, x + dx, y + dy)) * (20 / (std::abs(dx) + std::abs(dy)));
    }
  }
  return static_cast<std::int16_t>(sum);
}

bool CopyValuesAtPoints(TSqureBoard& dst, const TSqureBoard& src, const TPointSet& points) {
  bool changed = false;
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    const int x = points[i];
    const int y = points[i + 1];
    if (!OnSquare(dst, x, y) || !OnSquare(src, x, y)) continue;
    changed = changed || dst[y][x] != src[y][x];
    dst[y][x] = src[y][x];
  }
  return changed;
}

}  // namespace qz
