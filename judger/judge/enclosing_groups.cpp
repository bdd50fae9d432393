#include "judger/judge/enclosing_groups.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace qz {
namespace {

using Point = std::pair<int, int>;
using Chain = std::vector<Point>;

constexpr std::array<Point, 4> kSteps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

std::uint8_t At(const TSqureBoard& board, Point p) {
  return board[static_cast<std::size_t>(p.second)][static_cast<std::size_t>(p.first)];
}

bool OnBoard(Point p, int size) { return p.first >= 0 && p.second >= 0 && p.first < size && p.second < size; }

std::size_t Index(Point p, int size) { return static_cast<std::size_t>(p.second * size + p.first); }

// Calls visit(chain, colour) for every chain of board's points that pass belongs: points of one
// colour of board connected four-way, each point in one chain.
template <typename Belongs, typename Visit>
void ForEachChain(const TSqureBoard& board, Belongs belongs, Visit visit) {
  const int size = static_cast<int>(board.size());
  std::vector<bool> seen(static_cast<std::size_t>(size * size), false);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Point from{x, y};
      if (seen[Index(from, size)] || !belongs(from)) continue;
      const std::uint8_t colour = At(board, from);
      Chain chain{from};
      seen[Index(from, size)] = true;
      for (std::size_t i = 0; i < chain.size(); ++i) {
        for (const auto& [dx, dy] : kSteps) {
          const Point q{chain[i].first + dx, chain[i].second + dy};
          if (!OnBoard(q, size) || seen[Index(q, size)] || !belongs(q) || At(board, q) != colour) continue;
          seen[Index(q, size)] = true;
          chain.push_back(q);
        }
      }
      visit(chain, colour);
    }
  }
}

// The stones of board beside the chain and not in it, one entry for each contact.
Chain StonesAround(const Chain& chain, const TSqureBoard& board) {
  const int size = static_cast<int>(board.size());
  std::vector<bool> inChain(static_cast<std::size_t>(size * size), false);
  for (const Point& p : chain) inChain[Index(p, size)] = true;
  Chain around;
  for (const Point& p : chain) {
    for (const auto& [dx, dy] : kSteps) {
      const Point q{p.first + dx, p.second + dy};
      if (OnBoard(q, size) && !inChain[Index(q, size)] && At(board, q) != 0) around.push_back(q);
    }
  }
  return around;
}

}  // namespace

void RestoreStonesOfDeadEnclosers(const TSqureBoard& start, const TSqureBoard& fed, TSqureBoard& next) {
  const auto deadBefore = [&](Point p) { return At(start, p) != 0 && At(fed, p) == 0; };
  const auto droppedNow = [&](Point p) { return At(fed, p) != 0 && At(next, p) == 0; };
  ForEachChain(start, deadBefore, [&](const Chain& dead, std::uint8_t colour) {
    // The stones around the dead chain: all of the other colour and all dropped now.
    const Chain around = StonesAround(dead, fed);
    const bool enclosed = !around.empty() && std::all_of(around.begin(), around.end(), [&](Point q) {
      return At(fed, q) != colour && droppedNow(q);
    });
    if (!enclosed) return;
    for (const Point& stone : dead)
      next[static_cast<std::size_t>(stone.second)][static_cast<std::size_t>(stone.first)] = colour;
  });
}

bool DropsChainEnclosedBy(const TSqureBoard& fed, const TSqureBoard& next, const TPointSet& stones) {
  const int size = static_cast<int>(fed.size());
  std::vector<bool> enclosing(static_cast<std::size_t>(size * size), false);
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2)
    if (OnBoard({stones[i], stones[i + 1]}, size)) enclosing[Index({stones[i], stones[i + 1]}, size)] = true;
  bool found = false;
  ForEachChain(fed, [&](Point p) { return At(fed, p) != 0 && At(next, p) == 0; }, [&](const Chain& dropped, std::uint8_t) {
    const Chain around = StonesAround(dropped, fed);
    found = found || (!around.empty() && std::all_of(around.begin(), around.end(),
                                                     [&](Point q) { return enclosing[Index(q, size)]; }));
  });
  return found;
}

}  // namespace qz
