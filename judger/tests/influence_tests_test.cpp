/*
 * Table-driven checks of two questions about a point on an influence square: whether it is a cut
 * point, and whether it is firmly held. Each row draws a 3 x 3 square, picks one point of it and
 * gives the expected answer. Positive values lean to black and negative ones to white, with 9999
 * and -9999 for stones.
 */
#include "judger/analysis/board/influence_tests.h"

#include <gtest/gtest.h>

#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Square;

// An influence square, the point asked about and the expected answer.
struct InfluenceCase {
  const char* name;
  const char* square;
  // Column first, then row, both from 0: (1, 1) is inside, (1, 0) on the top edge and (0, 0) in a
  // corner.
  int x, y;
  bool expected;
};

TEST(IsInfluenceCutPoint, OpenNeighboursAndEdgeCuts) {
  // In the first edge case the point has 20 below it and -30 at (0, 1), so the signs clash. The
  // three-stone case has the same clash, 9999 against -9999, yet the stones at (0, 0), (2, 0) and
  // (1, 1) rule out a cut.
  const InfluenceCase cases[] = {
      {"inside, a neighbour of 0", R"(
         10   10   10
         10   10    0
         10   10   10)", 1, 1, true},
      {"inside, a contested neighbour", R"(
         10  -6666  10
         10   10   10
         10   10   10)", 1, 1, true},
      {"inside, opposing diagonals do not matter", R"(
        -9999  10 -9999
         10   10   10
        -9999  10 -9999)", 1, 1, false},
      {"edge, an inner diagonal of the other sign than the inner neighbour", R"(
         10   20   10
        -30   20   10
         10   10   10)", 1, 0, true},
      {"edge, three black stones around: never a cut point", R"(
         9999   20   9999
        -9999  9999   10
         10     10    10)", 1, 0, false},
      {"corner, a neighbour of 0", R"(
         20    0   10
         10   10   10
         10   10   10)", 0, 0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInfluenceCutPoint(c.x, c.y, Square(c.square)), c.expected) << c.name;
}

TEST(IsFirmInfluencePoint, OneSignAroundAndFewOpposingStones) {
  // One opposing stone on a diagonal is tolerated inside but is already too many on the edge.
  const InfluenceCase cases[] = {
      {"inside, one opposing stone on a diagonal", R"(
        -9999  10   10
         10   10   10
         10   10   10)", 1, 1, true},
      {"inside, two opposing stones on diagonals", R"(
        -9999  10   10
         10   10   10
         10   10 -9999)", 1, 1, false},
      {"inside, a neighbour of the other sign", R"(
         10   10   10
         10   10   -3
         10   10   10)", 1, 1, false},
      {"a stone is never firm", R"(
         10   10   10
         10 9999   10
         10   10   10)", 1, 1, false},
      {"edge, one opposing stone on an inner diagonal", R"(
         10   10   10
         10   10 -9999
         10   10   10)", 1, 0, false},
      {"corner", R"(
        -20  -20   10
        -20 -9999  10
         10   10   10)", 0, 0, true},
  };
  // The third argument stays 1 for points of 10 and of -20 alike, so it does not pick a colour.
  for (const auto& c : cases) EXPECT_EQ(IsFirmInfluencePoint(c.x, c.y, 1, Square(c.square)), c.expected) << c.name;
}

}  // namespace
}  // namespace qz
