/*
 * Pins down the shared board helpers: point sets kept as flat byte arrays, the listing of empty
 * points and the choice of the ten best points. A set is read as (x, y) pairs unless a last
 * argument of true makes each byte an entry of its own. Order matters throughout, because
 * additions go to the end and the results are compared entry by entry.
 */
#include "judger/judge_common.h"

#include <gtest/gtest.h>

#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;
using test::Points;

TEST(JudgeCommon, PointSetAdders) {
  TPointSet set = Points({{3, 4}});
  EXPECT_FALSE(PointSetAdd(3, 4, set));
  EXPECT_EQ(set, Points({{3, 4}}));
  TPointSet swapped = Points({{4, 3}});
  EXPECT_TRUE(PointSetAdd(3, 4, swapped));
  EXPECT_EQ(swapped, Points({{4, 3}, {3, 4}}));

  // Pairs sit at even offsets only: (4, 3) straddles the pairs (1, 4) and (3, 9).
  EXPECT_FALSE(PointSetContains(4, 3, Points({{1, 4}, {3, 9}})));
  EXPECT_FALSE(PointSetContains(7, 0, TPointSet{7}));  // one byte holds no pair
  EXPECT_TRUE(PointSetContains(7, 0, TPointSet{7}, true));
  EXPECT_FALSE(PointSetContains(0, 0, {}));

  TPointSet bytes{5};
  // With single bytes only the first coordinate counts: 9 is added and 200 dropped, and the next
  // call is refused because 5 is already there, whatever the 1 beside it.
  EXPECT_TRUE(PointSetAdd(9, 200, bytes, true));
  EXPECT_FALSE(PointSetAdd(5, 1, bytes, true));
  EXPECT_EQ(bytes, (TPointSet{5, 9}));
  PointSetAddAll(TPointSet{9, 1, 5, 2}, bytes, true);
  EXPECT_EQ(bytes, (TPointSet{5, 9, 1, 2}));

  TPointSet pairs = Points({{1, 1}});
  // The second (2, 2) is refused because the first one has joined the set by then; duplicates
  // within the source count too.
  PointSetAddAll(Points({{2, 2}, {1, 1}, {3, 3}, {2, 2}}), pairs);
  EXPECT_EQ(pairs, Points({{1, 1}, {2, 2}, {3, 3}}));
  PointSetAddAll(TPointSet{8}, pairs);  // a lone byte is no pair
  EXPECT_EQ(pairs.size(), 6u);
}

TEST(JudgeCommon, EmptyPointsRowByRow) {
  EXPECT_EQ(EmptyPointsOfBoard(Board(R"(
     X .
     . .)")),
            Points({{1, 0}, {0, 1}, {1, 1}}));
  EXPECT_TRUE(EmptyPointsOfBoard({}).empty());
  // Freeing removes the rows themselves; a board merely reset to zeros would fail here.
  TSqureBoard board = Board("X");
  FreeSqureBoard(board);
  EXPECT_TRUE(board.empty());
}

TEST(JudgeCommon, PickTopTen) {
  // Points are (column, row), so 0.9 in row 1, column 0 is (0, 1). Once 0.9, 0.7 and 0.5 are
  // taken, the other seven entries repeat the last point, (1, 0), with 0.
  const struct {
    const char* name;
    TSingleSqure square;
    std::vector<aPoint> expected;  // entries 0 to 9
  } cases[] = {
      {"three positive values, then the third point repeated with 0",
       {{0.f, 0.5f, 0.f}, {0.9f, -1.f, 0.f}, {0.f, 0.f, 0.7f}},
       {{{0, 1}, 0.9f}, {{2, 2}, 0.7f}, {{1, 0}, 0.5f}, {{1, 0}, 0.f}, {{1, 0}, 0.f}, {{1, 0}, 0.f},
        {{1, 0}, 0.f}, {{1, 0}, 0.f}, {{1, 0}, 0.f}, {{1, 0}, 0.f}}},
      {"equal values: the first met row by row wins",
       {{0.f, 0.3f}, {0.3f, 0.3f}},
       {{{1, 0}, 0.3f}, {{0, 1}, 0.3f}, {{1, 1}, 0.3f}, {{1, 1}, 0.f}, {{1, 1}, 0.f}, {{1, 1}, 0.f},
        {{1, 1}, 0.f}, {{1, 1}, 0.f}, {{1, 1}, 0.f}, {{1, 1}, 0.f}}},
      {"nothing positive: (0, 0) with the value there",
       {{-0.25f, 0.f}, {0.f, 0.f}},
       {{{0, 0}, -0.25f}, {{0, 0}, -0.25f}, {{0, 0}, -0.25f}, {{0, 0}, -0.25f}, {{0, 0}, -0.25f},
        {{0, 0}, -0.25f}, {{0, 0}, -0.25f}, {{0, 0}, -0.25f}, {{0, 0}, -0.25f}, {{0, 0}, -0.25f}}},
      {"an empty square", {}, std::vector<aPoint>(10, aPoint{{0, 0}, 0.f})},
  };
  for (const auto& c : cases) {
    const mPoints best = PickTopTen(c.square);
    // The index also runs through c.expected, so each case must list as many entries as PickTopTen
    // returns.
    for (std::size_t i = 0; i < best.size(); ++i) {
      EXPECT_EQ(best[i].point, c.expected[i].point) << c.name << " entry " << i;
      EXPECT_FLOAT_EQ(best[i].value, c.expected[i].value) << c.name << " entry " << i;
    }
  }
}

}  // namespace
}  // namespace qz
