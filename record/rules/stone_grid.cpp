/*
 * Stores a position in one flat byte array and gathers connected points from it. Chain and region
 * collection share one depth-first walk and differ only in the step function that judges each
 * neighbour. Walks write marks_ and stamp_ even though they are const, so walks on one grid must
 * not nest or run concurrently.
 */
#include "record/rules/stone_grid.h"

#include <string>

#include "record/record_error.h"

namespace qz {
namespace {

enum class Step : std::uint8_t { Skip, Follow, Stop };

}  // namespace

// With side 9 the stride is 10: point (0, 0) is cell 10, and its left neighbour 9 and upper
// neighbour 0 are both frame cells.
StoneGrid::StoneGrid(int side) : side_(side), stride_(side + 1) {
  if (side < 1 || side > kMaxBoardSize)
    throw RecordError("Board size " + std::to_string(side) + " is outside 1 to " + std::to_string(kMaxBoardSize));
  // The fill must come before Clear, which writes board points only and so leaves the frame
  // standing.
  cells_.fill(kEdge);
  Clear();
}

void StoneGrid::Clear() {
  for (int y = 0; y < side_; ++y)
    for (int x = 0; x < side_; ++x) Set(x, y, kEmptyPoint);
}

void StoneGrid::Fill(const PointChain& chain, std::uint8_t value) {
  for (int i = 0; i < chain.count; ++i) cells_[chain.cells[static_cast<std::size_t>(i)]] = value;
}

std::uint16_t StoneGrid::NextStamp() const {
  // On wraparound old marks could equal a reused stamp, so they are zeroed and 0 itself is
  // skipped.
  if (++stamp_ == 0) {
    marks_.fill(0);
    stamp_ = 1;
  }
  return stamp_;
}

// Depth-first walk from start, in the order a recursive walk over left, right, up and down would
// take: a point is recorded when first reached, before anything reached through it. The step
// function decides for every neighbour whether to follow it, pass it by or end the walk; the
// result is false when the walk was ended.
template <typename StepFn>
bool StoneGrid::WalkFrom(int start, PointChain& chain, StepFn&& step) const {
  const std::uint16_t stamp = NextStamp();
  // Left uninitialised because enter writes each slot before it is read; a point enters once, so
  // depth stays within kMaxBoardPoints.
  std::array<std::uint16_t, kMaxBoardPoints> pathCell;
  std::array<std::uint8_t, kMaxBoardPoints> pathDir;
  chain.count = 0;
  const auto enter = [&](int cell, int depth) {
    marks_[static_cast<std::size_t>(cell)] = stamp;
    chain.cells[static_cast<std::size_t>(chain.count++)] = static_cast<std::uint16_t>(cell);
    pathCell[static_cast<std::size_t>(depth)] = static_cast<std::uint16_t>(cell);
    pathDir[static_cast<std::size_t>(depth)] = 0;
  };
  enter(start, 0);
  int depth = 1;
  while (depth > 0) {
    const auto top = static_cast<std::size_t>(depth - 1);
    if (pathDir[top] == 4) {
      --depth;
      continue;
    }
    // The direction advances before any descent, so the walk resumes at the following neighbour
    // when it returns here.
    const int next = Neighbours(pathCell[top])[pathDir[top]++];
    switch (step(next)) {
      case Step::Stop:
        return false;
      case Step::Follow:
        if (marks_[static_cast<std::size_t>(next)] != stamp) enter(next, depth++);
        break;
      case Step::Skip:
        break;
    }
  }
  return true;
}

bool StoneGrid::CollectChain(int cell, PointChain& chain, bool stopAtLiberty) const {
  const std::uint8_t colour = AtCell(cell);
  if (colour != kBlackStone && colour != kWhiteStone) {
    chain.count = 0;
    return false;
  }
  bool liberty = false;
  const bool completed = WalkFrom(cell, chain, [&](int next) {
    const std::uint8_t value = AtCell(next);
    if (value == colour) return Step::Follow;
    if (value == kEmptyPoint) {
      liberty = true;
      // Stopping leaves the chain incomplete, holding only the stones met so far.
      return stopAtLiberty ? Step::Stop : Step::Skip;
    }
    return Step::Skip;
  });
  return liberty || !completed;
}

void StoneGrid::CollectRegion(int cell, PointChain& region, unsigned& borderValues) const {
  const std::uint8_t value = AtCell(cell);
  borderValues = 0;
  WalkFrom(cell, region, [&](int next) {
    const std::uint8_t other = AtCell(next);
    if (other == value) return Step::Follow;
    // The test also keeps the edge value 255 out of the shift. Empty points touching both colours
    // give 2 | 4 = 6.
    if (other < 8) borderValues |= 1u << other;
    return Step::Skip;
  });
}

void StoneGrid::CopyTo(TSqureBoard& board) const {
  const auto n = static_cast<std::size_t>(side_);
  // Boards larger than the grid keep their size and their extra cells.
  if (board.size() < n) board.resize(n);
  for (std::size_t y = 0; y < n; ++y) {
    if (board[y].size() < n) board[y].resize(n);
    for (std::size_t x = 0; x < n; ++x) board[y][x] = At(static_cast<int>(x), static_cast<int>(y));
  }
}

}  // namespace qz
