#include "judger/analysis/influence/influence_square.h"

#include <cstdlib>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/point_weights.h"
#include "judger/analysis/builders/scan_order.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// An opposite value weaker than this next to a point is contested outright.
constexpr int kWeakInfluence = 40;
// The fewest lines the edge passes can read.
constexpr int kSmallestExtendedSquare = 3;

bool IsStoneValue(int v) { return std::abs(v) == kBlackStoneValue; }

std::int16_t Contested(int sign) { return static_cast<std::int16_t>(sign > 0 ? kContestedValue : -kContestedValue); }

// Point (x, y) takes the value of its source neighbour (sx, sy) when nothing opposes it.
void ExtendFrom(TSqureSmallInt& square, int x, int y, int sx, int sy) {
  if (square[y][x] != 0) return;
  const int s = square[sy][sx];
  if (s == 0 || IsStoneValue(s)) return;
  for (const TStep step : kOrthogonalSteps) {
    const int nx = x + step.dx;
    const int ny = y + step.dy;
    if ((nx == sx && ny == sy) || !OnSquare(square, nx, ny)) continue;
    const int e = square[ny][nx];
    if (IsStoneValue(e) || e * s < 0) return;
  }
  square[y][x] = static_cast<std::int16_t>(s);
}

}  // namespace

void ExtendEdgeInfluence(TSqureSmallInt& square) {
  const int n = static_cast<int>(square.size());
  if (n < kSmallestExtendedSquare) return;
  for (const int x : {1, 0})
    for (int y = 0; y < n; ++y) ExtendFrom(square, x, y, x + 1, y);
  for (const int x : {n - 2, n - 1})
    for (int y = 0; y < n; ++y) ExtendFrom(square, x, y, x - 1, y);
  for (int x = 0; x < n; ++x)
    for (const int y : {1, 0}) ExtendFrom(square, x, y, x, y + 1);
  for (int x = 0; x < n; ++x)
    for (const int y : {n - 2, n - 1}) ExtendFrom(square, x, y, x, y - 1);
}

void MarkContestedPoints(TSqureSmallInt& square, const TSqureBoard& board) {
  ForEachPointByColumns(static_cast<int>(square.size()), [&](int x, int y) {
    const int b = square[y][x];
    if (b == 0) return;
    bool flagged = false;
    for (const TStep step : kOrthogonalSteps) {
      const int nx = x + step.dx;
      const int ny = y + step.dy;
      if (!OnSquare(square, nx, ny)) continue;
      const int e = square[ny][nx];
      if (IsStoneValue(e) || std::abs(e) == kContestedValue || e * b >= 0) continue;
      if (std::abs(e) < kWeakInfluence) {
        square[ny][nx] = Contested(e);
        flagged = true;
      } else if (!PointBelongsToColour(nx, ny, board, e > 0 ? 1 : 2)) {
        square[ny][nx] = Contested(e);
      }
    }
    const int v = square[y][x];
    if (flagged && !IsStoneValue(v) && std::abs(v) != kContestedValue) square[y][x] = Contested(v);
  });
}

void TAIaliasRealBoard::FillAliasBV() {
  const int n = BoardSize();
  // A square left from a board of another size is made to fit this one.
  BigValue.assign(static_cast<std::size_t>(n), TSingleSmallInt(static_cast<std::size_t>(n), 0));
  const TSqureBoard& board = Board();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int c = board[y][x];
      BigValue[y][x] = c == 1   ? static_cast<std::int16_t>(kBlackStoneValue)
                       : c == 2 ? static_cast<std::int16_t>(-kBlackStoneValue)
                                : AliasValueOfPoint(x, y, board);
    }
}

void TAIaliasRealBoard::FillBigValue() {
  // The square depends on the stones alone, and the judge rebuilds its analysis many times on one
  // position: a fill of the stones filled last gives that fill's squares again.
  if (filledGrid_ && filledGrid_->SameStones(grid_)) {
    BigValue = filledBigValue_;
    BackUpBigValue = filledBackUp_;
    return;
  }
  FillAliasBV();
  ExtendEdgeInfluence(BigValue);
  BackUpBigValue = BigValue;
  MarkContestedPoints(BigValue, Board());
  filledBigValue_ = BigValue;
  filledBackUp_ = BackUpBigValue;
  filledGrid_ = grid_;
}

}  // namespace qz
