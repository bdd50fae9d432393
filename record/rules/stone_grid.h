#pragma once
#include <array>
#include <cstdint>

#include "record/tree/board_common.h"

// The position store shared by the rules board and the judging board: one flat array of bytes
// with a frame of edge cells, so that neighbour steps need no bounds tests, and chain walks that
// work in fixed buffers instead of allocating per move.
namespace qz {

// Stone values on a grid; area marking writes larger codes into scratch copies.
inline constexpr std::uint8_t kEmptyPoint = 0;
inline constexpr std::uint8_t kBlackStone = 1;
inline constexpr std::uint8_t kWhiteStone = 2;

// The other colour of a stone colour (1 <-> 2).
[[nodiscard]] constexpr std::uint8_t OpponentOf(std::uint8_t colour) { return colour == kBlackStone ? kWhiteStone : kBlackStone; }

// Cells of the largest grid: (side + 2) rows of (side + 1) cells, the extra column shared by the
// right edge of one row and the left edge of the next.
inline constexpr int kMaxGridCells = (kMaxBoardSize + 2) * (kMaxBoardSize + 1);
inline constexpr int kMaxBoardPoints = kMaxBoardSize * kMaxBoardSize;

// Points met by a walk over a grid, as cell indices in the order they were met.
struct PointChain {
  std::array<std::uint16_t, kMaxBoardPoints> cells;
  int count = 0;
};

class StoneGrid {
 public:
  // An empty side x side grid; RecordError unless 1 <= side <= 21.
  explicit StoneGrid(int side);

  // Number of lines.
  [[nodiscard]] int Side() const { return side_; }
  // True when 0 <= x, y < Side().
  [[nodiscard]] bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < side_ && y < side_; }
  // Cell index of an on-board point (0-based column x, row y).
  [[nodiscard]] int Cell(int x, int y) const { return (y + 1) * stride_ + x; }
  // Column and row of an on-board cell.
  [[nodiscard]] int XOf(int cell) const { return cell % stride_; }
  [[nodiscard]] int YOf(int cell) const { return cell / stride_ - 1; }

  // Value at an on-board point or cell.
  [[nodiscard]] std::uint8_t At(int x, int y) const { return cells_[static_cast<std::size_t>(Cell(x, y))]; }
  [[nodiscard]] std::uint8_t AtCell(int cell) const { return cells_[static_cast<std::size_t>(cell)]; }
  // Writes a value at an on-board point or cell.
  void Set(int x, int y, std::uint8_t value) { cells_[static_cast<std::size_t>(Cell(x, y))] = value; }
  void SetCell(int cell, std::uint8_t value) { cells_[static_cast<std::size_t>(cell)] = value; }
  // Writes one value at every cell of a chain.
  void Fill(const PointChain& chain, std::uint8_t value);
  // Every point empty.
  void Clear();

  // The four neighbour cells of a cell, in the order left, right, up, down; off-board
  // neighbours are edge cells, which hold a value no stone or area code uses.
  [[nodiscard]] std::array<int, 4> Neighbours(int cell) const {
    return {cell - 1, cell + 1, cell - stride_, cell + stride_};
  }
  // True for a frame cell outside the board.
  [[nodiscard]] bool IsEdge(int cell) const { return cells_[static_cast<std::size_t>(cell)] == kEdge; }

  // Collects the chain of the stone at cell: depth first, neighbours left, right, up, down, each
  // point recorded when first reached. With stopAtLiberty the walk ends as soon as an empty
  // neighbour shows up and the result is true; otherwise the whole chain is collected and the
  // result is whether it has a liberty. An empty cell gives an empty chain and false.
  bool CollectChain(int cell, PointChain& chain, bool stopAtLiberty) const;
  // Collects the 4-connected region of cells holding the value at cell, in the same order,
  // and reports which other values (below 8) border it as bits 1 << value.
  void CollectRegion(int cell, PointChain& region, unsigned& borderValues) const;

  // Copies the position into a square board indexed [y][x]; a board or row smaller than the
  // grid is first grown to Side() so nothing is written outside it.
  void CopyTo(TSqureBoard& board) const;
  // Whether two grids hold the same stones on the same number of lines.
  [[nodiscard]] bool SameStones(const StoneGrid& other) const { return side_ == other.side_ && cells_ == other.cells_; }

 private:
  static constexpr std::uint8_t kEdge = 0xFF;

  // Starts a new walk; marks of earlier walks become stale.
  std::uint16_t NextStamp() const;
  template <typename StepFn>
  bool WalkFrom(int start, PointChain& chain, StepFn&& step) const;

  int side_;
  int stride_;
  std::array<std::uint8_t, kMaxGridCells> cells_{};
  mutable std::array<std::uint16_t, kMaxGridCells> marks_{};
  mutable std::uint16_t stamp_ = 0;
};

}  // namespace qz
