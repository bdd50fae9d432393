/*
 * Checks the point-set queries and the board copies against answers written by hand, then against
 * plainer code. A point set is a flat byte list of x, y pairs in which order and repeats matter.
 * Boards are indexed row first, as board[y][x], with 1 for X and 2 for O. The last two tests build
 * their expected answers with PointSetContains, PointSetAdd and the copying functions, and hold
 * the set queries, the bit set and the marked reader to them.
 */
#include "judger/analysis/board/point_sets.h"

#include <gtest/gtest.h>

#include <random>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;
using test::Points;

TEST(PointSets, Comparisons) {
  const TPointSet a = Points({{1, 2}, {3, 4}, {5, 6}});
  const TPointSet b = Points({{5, 6}, {7, 8}, {3, 4}});
  const TPointSet far = Points({{2, 1}, {4, 3}});

  // Two empty sets do not count as the same, so a caller has to handle the empty case by itself.
  EXPECT_FALSE(SamePointSet({}, {}));
  EXPECT_TRUE(SamePointSet(Points({{1, 2}}), Points({{1, 2}})));
  EXPECT_TRUE(SamePointSet(Points({{1, 2}, {3, 4}}), Points({{3, 4}, {1, 2}})));
  EXPECT_FALSE(SamePointSet(Points({{1, 2}}), Points({{1, 2}, {3, 4}})));
  EXPECT_FALSE(SamePointSet(a, b));

  EXPECT_TRUE(PointSetsOverlap(a, b));
  EXPECT_TRUE(PointSetsOverlap(Points({{7, 8}}), b));
  EXPECT_FALSE(PointSetsOverlap(a, far));  // swapped coordinates are other points
  EXPECT_FALSE(PointSetsOverlap({}, a));
  EXPECT_TRUE(AnyPointInSet(b, a));
  EXPECT_EQ(CommonPointCount(a, b), 2);
  EXPECT_EQ(CommonPointCount(a, far), 0);

  EXPECT_EQ(FirstCommonPoint(a, b), PackPoint(3, 4));  // in a's order
  EXPECT_EQ(FirstCommonPoint(b, a), PackPoint(5, 6));
  EXPECT_EQ(FirstCommonPoint(a, far), kNoPoint);
  EXPECT_EQ(CommonPoints(a, b), Points({{3, 4}, {5, 6}}));
  EXPECT_EQ(CommonPoints(Points({{5, 6}, {1, 1}, {5, 6}}), b), Points({{5, 6}}));
  EXPECT_TRUE(CommonPoints({}, b).empty());

  EXPECT_TRUE(LinesOverlap({far, a}, {Points({{9, 9}}), b}));
  EXPECT_FALSE(LinesOverlap({far}, {Points({{9, 9}}), b}));
  EXPECT_FALSE(LinesOverlap({}, {a}));
}

TEST(PointSets, SubtractAndRemove) {
  TPointSet b = Points({{1, 1}, {2, 2}, {3, 3}, {2, 2}, {4, 4}});
  PointSetSubtract(Points({{3, 3}, {9, 9}}), b);
  EXPECT_EQ(b, Points({{1, 1}, {2, 2}, {4, 4}}));  // repeats dropped too
  // With nothing to subtract the set is left as it stands, repeats included, unlike the call
  // above.
  TPointSet untouched = Points({{1, 1}, {1, 1}});
  PointSetSubtract({}, untouched);
  EXPECT_EQ(untouched, Points({{1, 1}, {1, 1}}));
  PointSetRemove(2, 2, b);
  EXPECT_EQ(b, Points({{1, 1}, {4, 4}}));
  PointSetRemove(4, 1, b);
  EXPECT_EQ(b, Points({{1, 1}, {4, 4}}));
}

TEST(BoardCopies, CopiesAndMarks) {
  TSqureBoard board = Board(R"(
     X . .
     . O .
     . . X)");
  TSqureBoard copy = CopySqureBoard(board);
  EXPECT_EQ(copy, board);
  MarkPointsOnBoard(Points({{0, 0}, {2, 1}, {3, 0}, {255, 255}}), copy, 3);  // off-board points skipped
  EXPECT_EQ(copy, (TSqureBoard{{3, 0, 0}, {0, 2, 3}, {0, 0, 1}}));
  EXPECT_EQ(board[0][0], 1);
  EXPECT_TRUE(CopySqureBoard({}).empty());
  // The row count sets the side: with two rows, {1} is padded with a 0 and {2, 1, 1} is cut to two
  // values.
  EXPECT_EQ(CopySqureBoard({{1}, {2, 1, 1}}), (TSqureBoard{{1, 0}, {2, 1}}));  // square whatever the rows

  const TSqureSmallInt square = {{9999, -3}, {40, -9999}};
  EXPECT_EQ(CopySmallIntSqure(square), square);

  EXPECT_TRUE(SameBoardImage(PackBoard95(board), PackBoard95(CopySqureBoard(board))));
  EXPECT_FALSE(SameBoardImage(PackBoard95(board), PackBoard95(copy)));
}

// Sets long enough for the queries to test membership by bits, with points beyond the bits
// (coordinates of 32 and more, the no-point coordinate 255) and repeats: every answer is the
// one a pair-by-pair scan gives.
TEST(PointSets, LargeSetsAnswerAsAScanDoes) {
  std::mt19937 random(7);
  // About a tenth of the points each get x = 255, x from 32 to 39, or y = 40. The other
  // coordinates lie from 0 to 20, a range small enough for two sets to share points.
  const auto makeSet = [&](int pairs) {
    TPointSet set;
    for (int i = 0; i < pairs; ++i) {
      const int pick = static_cast<int>(random() % 10);
      set.push_back(static_cast<std::uint8_t>(pick == 0 ? 255 : pick == 1 ? 32 + random() % 8 : random() % 21));
      set.push_back(static_cast<std::uint8_t>(pick == 2 ? 40 : random() % 21));
    }
    return set;
  };
  for (int round = 0; round < 200; ++round) {
    const TPointSet a = makeSet(5 + static_cast<int>(random() % 60));
    const TPointSet b = makeSet(5 + static_cast<int>(random() % 60));
    int common = 0;
    std::uint16_t first = kNoPoint;
    TPointSet shared;
    TPointSet rest;
    for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
      const bool inB = PointSetContains(a[i], a[i + 1], b);
      // This counts a's points with their repeats, while shared holds each once: a point listed
      // twice in a and present in b adds 2 here but 1 there.
      common += inB ? 1 : 0;
      if (inB && first == kNoPoint) first = PackPoint(a[i], a[i + 1]);
      if (inB) PointSetAdd(a[i], a[i + 1], shared);
      if (!PointSetContains(a[i], a[i + 1], b)) PointSetAdd(a[i], a[i + 1], rest);
    }
    EXPECT_EQ(CommonPointCount(a, b), common);
    EXPECT_EQ(FirstCommonPoint(a, b), first);
    EXPECT_EQ(PointSetsOverlap(a, b), common > 0);
    EXPECT_EQ(CommonPoints(a, b), shared);
    // b has at least five points here, so the empty case that keeps repeats does not arise and
    // rest can hold each point once.
    TPointSet subtracted = a;
    PointSetSubtract(b, subtracted);
    EXPECT_EQ(subtracted, rest);

    TPointBits bits(a);
    // The probes -1, 256 and 257 do not fit a byte and would become 255, 0 and 1 if narrowed; Has
    // must answer for them as PointSetContains does.
    for (int x = -1; x < 260; x += 3)
      for (int y : {0, 5, 20, 40, 255, 256})
        ASSERT_EQ(bits.Has(x, y), PointSetContains(x, y, a)) << x << ", " << y;
  }
}

// A marked board reads as the marked copy of the board would, short rows and points off the
// board included.
TEST(BoardCopies, MarkedBoardReadsAsAMarkedCopy) {
  TSqureBoard board = Board(R"(
     X O .
     . X O
     O . X)");
  board[1].resize(1);  // a short row reads 0 in the copy
  // The marks cover two stones, the one cell left in the short row and a point off the board.
  const TPointSet marked = Points({{0, 0}, {2, 2}, {0, 1}, {7, 7}});
  TSqureBoard copy = CopySqureBoard(board);
  MarkPointsOnBoard(marked, copy, 5);
  const TMarkedBoard reader(board, marked, 5);
  for (int y = -1; y <= 3; ++y)
    for (int x = -1; x <= 3; ++x) EXPECT_EQ(reader(x, y), ValueAt(copy, x, y)) << x << ", " << y;
  EXPECT_EQ(reader.MaxIndex(), 2);
}

}  // namespace
}  // namespace qz
