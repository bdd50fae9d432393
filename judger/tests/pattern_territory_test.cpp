// The territory and area points of a loose pattern: points its influence holds firmly, doubtful
// points admitted unless a dragon of the pattern needs them, and the area points around them.
#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::PointsText;

struct FinalPoints {
  std::string territory;
  std::string area;
  friend bool operator==(const FinalPoints&, const FinalPoints&) = default;
  friend std::ostream& operator<<(std::ostream& os, const FinalPoints& f) {
    return os << "territory " << f.territory << " area " << f.area;
  }
};

// The points of the pattern of every black dragon of a diagram with one black area over the
// points marked 'a' (other empty points have no influence).
FinalPoints FinalPointsOf(const test::AreaSetup& setup) {
  auto position = test::PositionWithArea(setup);
  auto p = std::make_unique<TLoosePattern>();
  for (const auto& d : position->Dragons)
    if (d->Color() == setup.colour) p->AddDragon(d.get());
  p->OnGetBoard = [&]() -> const TSqureBoard& { return position->Board(); };
  p->OnGetBigBoard = [&](TSqureSmallInt& b) { b = position->Influence; };
  p->GetFinalData();
  return {PointsText(p->MuPoints()), PointsText(p->ZiPoints())};
}

TEST(GetFinalData, TerritoryRows) {
  const struct {
    const char* name;
    test::AreaSetup setup;
    FinalPoints expected;
  } rows[] = {
      // Every point of the eye space is held firmly.
      {"closed area, all firm",
       {R"(a a a X .
           X X X X .
           . . . . .
           . . . . .
           . . . . .)"},
       {"(0,0)(1,0)(2,0)", "(0,0)(1,0)(2,0)(0,1)(1,1)(2,1)(3,1)(3,0)"}},
      // White's stone on an inner diagonal of (2,0) makes it doubtful, and a lone doubtful point
      // is not counted, though no dragon needs it.
      {"closed area, one doubtful point",
       {R"(a a a X .
           X X X O .
           . . . . .
           . . . . .
           . . . . .)"},
       {"(0,0)(1,0)", "(0,0)(1,0)(2,0)(0,1)(1,1)(2,1)(3,0)"}},
      // The open area's points beside the neutral points are doubtful: those on the edge are
      // territory (no dragon needs them), the inner ones (3,1) and (2,2) only area points.
      {"open area",
       {R"(. a a a . . .
           X a X a X . .
           X a a . X . .
           X X X X X . .
           . . . . . . .
           . . . . . . .
           . . . . . . .)",
        1, true, 2},
       {"(2,0)(1,1)(1,2)(1,0)(3,0)", "(1,0)(2,0)(3,0)(1,1)(3,1)(1,2)(2,2)(0,1)(0,2)(0,3)(1,3)(2,3)(3,3)(4,3)(4,2)(4,1)(2,1)"}},
      // The doubtful edge points (1,0) and (5,0) touch a neutral point and are liberties of black's
      // long dragon: the cut blocks both.
      {"doubtful liberties of a dragon of several stones",
       {R"(. a a a X a .
           . X a X X . .
           . X X X . . .
           . . . . . . .
           . . . . . . .
           . . . . . . .
           . . . . . . .)",
        1, true, 2},
       {"(2,0)(3,0)(2,1)", "(1,0)(2,0)(3,0)(5,0)(2,1)(1,1)(1,2)(2,2)(3,2)(3,1)(4,1)(4,0)"}},
  };
  for (const auto& r : rows) EXPECT_EQ(FinalPointsOf(r.setup), r.expected) << r.name;
}

TEST(GetFinalData, OnceAndWithoutAreas) {
  auto position = test::PatternPosition(R"(
      . X . X O . .
      X X X X O . .
      O O O O O . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  TLoosePattern& black = *position->PatternAt(1, 0);
  black.GetFinalData();
  EXPECT_EQ(PointsText(black.MuPoints()), "(0,0)(2,0)");
  EXPECT_EQ(PointsText(black.ZiPoints()), "(0,0)(2,0)(0,1)(1,1)(2,1)(3,1)(3,0)(1,0)");
  black.ForceSetLiveStatus(TLiveStatus::LSLive);
  black.GetFinalData();  // computed once
  EXPECT_EQ(PointsText(black.MuPoints()), "(0,0)(2,0)");
  EXPECT_EQ(PointsText(black.ZiPoints()), "(0,0)(2,0)(0,1)(1,1)(2,1)(3,1)(3,0)(1,0)");

  // No area: no territory, its stones are its area points.
  auto lone = test::PatternPosition(". . .\n. X .\n. . O");
  TLoosePattern& stone = *lone->PatternAt(1, 1);
  stone.GetFinalData();
  EXPECT_TRUE(stone.MuPoints().empty());
  EXPECT_EQ(PointsText(stone.ZiPoints()), "(1,1)");

  // Without the influence square nothing is computed.
  auto unwired = test::PatternOf(*position, {position->DragonAt(1, 0)});
  unwired->OnGetBigBoard = nullptr;
  unwired->GetFinalData();
  EXPECT_TRUE(unwired->ZiPoints().empty());
}

}  // namespace
}  // namespace qz
