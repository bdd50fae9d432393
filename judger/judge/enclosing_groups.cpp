#include "judger/judge/enclosing_groups.h"

#include <array>
#include <utility>
#include <vector>

namespace qz {
namespace {

using Point = std::pair<int, int>;

constexpr std::array<Point, 4> kSteps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

std::uint8_t At(const TSqureBoard& board, Point p) {
  return board[static_cast<std::size_t>(p.second)][static_cast<std::size_t>(p.first)];
}

// The points connected to from (four-way) for which belongs is true, each marked in seen.
template <typename Belongs>
std::vector<Point> Region(Point from, int size, std::vector<bool>& seen, Belongs belongs) {
  std::vector<Point> region{from};
  seen[static_cast<std::size_t>(from.second * size + from.first)] = true;
  for (std::size_t i = 0; i < region.size(); ++i) {
    for (const auto& [dx, dy] : kSteps) {
      const Point q{region[i].first + dx, region[i].second + dy};
      if (q.first < 0 || q.second < 0 || q.first >= size || q.second >= size) continue;
      const auto index = static_cast<std::size_t>(q.second * size + q.first);
      if (seen[index] || !belongs(q)) continue;
      seen[index] = true;
      region.push_back(q);
    }
  }
  return region;
}

}  // namespace

void RestoreStonesOfDeadEnclosers(const TSqureBoard& start, const TSqureBoard& fed, TSqureBoard& next) {
  const int size = static_cast<int>(start.size());
  const auto deadBefore = [&](Point p) { return At(start, p) != 0 && At(fed, p) == 0; };
  const auto droppedNow = [&](Point p) { return At(fed, p) != 0 && At(next, p) == 0; };
  std::vector<bool> seen(static_cast<std::size_t>(size * size), false);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Point p{x, y};
      if (seen[static_cast<std::size_t>(y * size + x)] || !deadBefore(p)) continue;
      const std::uint8_t colour = At(start, p);
      const std::vector<Point> dead =
          Region(p, size, seen, [&](Point q) { return deadBefore(q) && At(start, q) == colour; });
      // The stones around the dead chain: all of the other colour and all dropped now.
      bool enclosed = true;
      bool touched = false;
      for (const Point& d : dead) {
        for (const auto& [dx, dy] : kSteps) {
          const Point q{d.first + dx, d.second + dy};
          if (q.first < 0 || q.second < 0 || q.first >= size || q.second >= size || At(fed, q) == 0) continue;
          if (At(fed, q) == colour || !droppedNow(q)) enclosed = false;
          else touched = true;
        }
      }
      if (!enclosed || !touched) continue;
      for (const Point& stone : dead)
        next[static_cast<std::size_t>(stone.second)][static_cast<std::size_t>(stone.first)] = colour;
    }
  }
}

}  // namespace qz
