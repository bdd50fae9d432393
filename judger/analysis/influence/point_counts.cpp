// The small counts of the judging board: stones, closed-area points, true-eye points and the
// empty points.
#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/builders/scan_order.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judge_common.h"
#include "judger/judging_board.h"

namespace qz {

// Compares the raw board values, so colour has to be 1 or 2; passing 0 would count the empty
// points.
int TAIaliasRealBoard::StonesOf(int colour) const {
  int count = 0;
  for (const TSingleLine& row : Board())
    for (const std::uint8_t v : row) count += v == colour ? 1 : 0;
  return count;
}

int TAIaliasRealBoard::blackZi() const { return StonesOf(1); }
int TAIaliasRealBoard::whiteZi() const { return StonesOf(2); }

// Sums the counts of the areas one by one instead of joining their points into a set as
// PointsInTrueEyesOf does.
int TAIaliasRealBoard::ClosedAreaPoints(int colour) const {
  int count = 0;
  for (const auto& a : ValuedBlocks)
    if (!a->GetOpen() && a->Color() == colour) count += a->Count();
  return count;
}

int TAIaliasRealBoard::blackKo() const { return ClosedAreaPoints(1); }
int TAIaliasRealBoard::whiteKo() const { return ClosedAreaPoints(2); }

TPointSet TAIaliasRealBoard::PointsInTrueEyesOf(int colour) const {
  TPointSet points;
  for (const auto& p : LoosePatterns)
    if (p->Color() == colour) PointSetAddAll(p->PointsInTrueEyes(), points);
  return points;
}

TPointSet TAIaliasRealBoard::blackPointsInTrueEyes() const { return PointsInTrueEyesOf(1); }
TPointSet TAIaliasRealBoard::whitePointsInTrueEyes() const { return PointsInTrueEyesOf(2); }

// Lists the empty points column by column as flat pairs.
TByteArray TAIaliasRealBoard::BlankPoints() const {
  TByteArray pairs;
  const TSqureBoard& board = Board();
  ForEachPointByColumns(BoardSize(), [&](int x, int y) {
    if (board[y][x] != 0) return;
    // The row goes first, the reverse of the x, y order in a TPointSet: an empty point at x = 3, y
    // = 5 gives 5, 3. Code that reads these pairs as a point set would mirror the board.
    pairs.push_back(static_cast<std::uint8_t>(y));
    pairs.push_back(static_cast<std::uint8_t>(x));
  });
  return pairs;
}

}  // namespace qz
