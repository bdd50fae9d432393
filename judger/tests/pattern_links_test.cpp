// Link points of a loose pattern, the routes along them and the double kill points.
#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/link_point.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::PatternPosition;
using test::Points;
using test::PointsText;

// "(x,y)@level" for every link point, level "-" while unreached.
std::string LinkPointsText(const TLoosePattern& p) {
  std::string text;
  for (const TLinkPoint* l : p.LinkPoints())
    text += (text.empty() ? "" : " ") + PointsText(Points({{l->x(), l->y()}})) + "@" +
            (l->Level() == TLinkPoint::kUnreached ? std::string("-") : std::to_string(l->Level()));
  return text;
}

// Each route as "D(x,y)" for a dragon (its first stone) and "L(x,y)" for a link point.
std::string RoutesText(const TLoosePattern& p) {
  std::string text;
  for (const TLoosePattern::TRoute& route : p.AllRoutes()) {
    text += text.empty() ? "" : " | ";
    for (const TAnalysisObject* o : route) {
      if (const auto* d = dynamic_cast<const TDragon*>(o)) text += "D" + PointsText(Points({{d->Dragon()[0], d->Dragon()[1]}}));
      if (const auto* l = dynamic_cast<const TLinkPoint*>(o)) text += "L" + PointsText(Points({{l->x(), l->y()}}));
    }
  }
  return text;
}

// Black's two stones share (3,3), which has two empty neighbours of its own.
constexpr const char* kTwoThroughOne = R"(
    . . . . . . .
    . . . . . . .
    . . O . O . .
    . O X . X O .
    . . . . . . .
    . . . . . . .
    . . . . . . .)";

// Four black stones around an eye: they link through the four points beside it, and the eye,
// which is no false eye, is no link point.
constexpr const char* kFourAroundAnEye = R"(
    . . . . . . .
    . . X . . . .
    . X . X . . .
    . . X . . . .
    . . . . . . .
    . . . . . . .
    . . . . . . O)";

TEST(PatternRoutes, RouteTable) {
  struct Case {
    const char* name;
    const char* diagram;
    std::pair<int, int> stone;  // a stone of the pattern; its first dragon starts
    int actualQi;
    const char* links;
    const char* routes;
  };
  const Case cases[] = {
      {"one dragon", R"(
          . . . . .
          . X X . .
          . . . . .
          . . . . .
          . . . . O)",
       {1, 1}, 6, "", ""},
      // The union of both dragons' liberties (3) and the link point's own (2), less the point.
      {"two dragons through one link point", kTwoThroughOne, {2, 3}, 4, "(3,3)@1", "D(2,3)L(3,3)D(4,3)"},
      // The route forks at the first dragon; each branch reaches the fourth stone.
      {"a fork", kFourAroundAnEye, {1, 2}, 10, "(1,1)@1 (1,3)@1 (3,1)@2 (3,3)@2",
       "D(1,2)L(1,1)D(2,1)L(3,1)D(3,2) | D(1,2)L(1,3)D(2,3)L(3,3)D(3,2)"},
  };
  for (const Case& c : cases) {
    auto position = PatternPosition(c.diagram);
    TLoosePattern& p = *position->PatternAt(c.stone.first, c.stone.second);
    EXPECT_EQ(p.ActualQiFromDragon(nullptr), c.actualQi) << c.name;
    EXPECT_EQ(LinkPointsText(p), c.links) << c.name;
    EXPECT_EQ(RoutesText(p), c.routes) << c.name;
  }
}

TEST(PatternRoutes, UnreachableLinkPointsBuildNoRoutes) {
  // A pattern of black's lone stone at (0,6) and the two stones that share (3,3): started from
  // the lone stone, the shared point is never reached.
  auto position = PatternPosition(R"(
      . . . . . . .
      . . . . . . .
      . . O . O . .
      . O X . X O .
      . . . . . . .
      . . . . . . .
      X . . . . . .)");
  TDragon* lone = position->DragonAt(0, 6);
  auto pattern = test::PatternOf(*position, {position->DragonAt(2, 3), position->DragonAt(4, 3), lone});
  TLoosePattern& p = *pattern;
  EXPECT_EQ(p.ActualQiFromDragon(lone), 2);
  EXPECT_EQ(LinkPointsText(p), "(3,3)@-");
  EXPECT_TRUE(p.AllRoutes().empty());
  // Started from a linked stone, the route is built and replaces the earlier link points.
  EXPECT_EQ(p.ActualQiFromDragon(nullptr), 4);
  EXPECT_EQ(LinkPointsText(p), "(3,3)@1");
  EXPECT_EQ(p.AllRoutes().size(), 1u);

  TLoosePattern empty;
  EXPECT_EQ(empty.ActualQiFromDragon(nullptr), 0);
}

TEST(PatternLinkPoints, WhichSharedLibertiesLink) {
  auto eye = PatternPosition(kFourAroundAnEye);
  TLoosePattern& four = *eye->PatternAt(1, 2);
  four.CreateLinkPoints();
  EXPECT_EQ(LinkPointsText(four), "(1,1)@- (1,3)@- (3,1)@- (3,3)@-");

  // White's stones on two diagonals make the eye false: it links all four stones.
  auto falseEye = PatternPosition(R"(
      . . . . . . .
      . O X . . . .
      . X . X . . .
      . . X O . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  TLoosePattern& cut = *falseEye->PatternAt(1, 2);
  cut.CreateLinkPoints();
  const TLinkPointList links = cut.LinkPoints();
  ASSERT_FALSE(links.empty());
  const TLinkPoint& centre = *links.front();
  EXPECT_EQ(PointsText(Points({{centre.x(), centre.y()}})), "(2,2)");
  EXPECT_EQ(centre.Count(), 4);
  EXPECT_EQ(centre.Color(), 1);
  EXPECT_TRUE(centre.inFakeEye());
  EXPECT_TRUE(centre.inFakeTigerMouse());
  EXPECT_FALSE(centre.NearOpp());
  EXPECT_EQ(centre.Qi(), 0);

  // The single shared liberties that serve as connections: neighbouring stones of the four share
  // two points, opposite ones only the eye, which black holds.
  EXPECT_TRUE(four.GetLinkPoints().empty());
  auto two = PatternPosition(kTwoThroughOne);
  EXPECT_EQ(PointsText(two->PatternAt(2, 3)->GetLinkPoints()), "(3,3)");
}

TEST(PatternLinkPoints, ALinkPointKeepsEachDragonOnce) {
  auto position = PatternPosition(kFourAroundAnEye);
  TDragon* a = position->DragonAt(1, 2);
  TDragon* b = position->DragonAt(2, 1);
  TDragon* c = position->DragonAt(3, 2);
  TLinkPoint l(2, 2);
  EXPECT_EQ(l.Qi(), 0);  // no parents: no board
  EXPECT_TRUE(l.Qis().empty());
  l.AddDragon(nullptr);  // nothing to refresh from
  EXPECT_EQ(l.Color(), 1);
  for (TDragon* d : {c, a, c, b, a}) l.AddDragon(d);
  EXPECT_EQ(l.GetDragons(), (TDragonList{c, a, b}));
  EXPECT_EQ(l.Level(), TLinkPoint::kUnreached);
  l.AddDragon(nullptr);
  EXPECT_FALSE(l.NearOpp());
  EXPECT_FALSE(l.inFakeEye());
  EXPECT_EQ(l.Qi(), 0);  // four black neighbours
}

// The four flags of a link point are read and written; the double kill statuses read what was
// written: a plain point (1) becomes a point beside the opponent (2) or a point black cannot
// fill safely (3), and back.
TEST(PatternLinkPoints, TheFlagsAreWrittenAndReadByTheDoubleKillStatuses) {
  const struct {
    const char* flag;
    void (TLinkPoint::*write)(bool);
    bool (TLinkPoint::*read)() const;
    const char* status;
  } flags[] = {
      {"NearOpp", &TLinkPoint::SetNearOpp, &TLinkPoint::NearOpp, "2"},
      {"inTigerMouse", &TLinkPoint::SetinTigerMouse, &TLinkPoint::inTigerMouse, "3"},
      {"inFakeTigerMouse", &TLinkPoint::SetinFakeTigerMouse, &TLinkPoint::inFakeTigerMouse, "3"},
      {"inFakeEye", &TLinkPoint::SetinFakeEye, &TLinkPoint::inFakeEye, "3"},
  };
  const auto statusText = [](TLoosePattern& p) {
    TByteArray status;
    p.DoubleKillPoints(status);
    std::string text;
    for (std::uint8_t s : status) text += std::to_string(s);
    return text;
  };
  auto position = PatternPosition(kTwoThroughOne);
  TLoosePattern& p = *position->PatternAt(2, 3);
  p.CreateLinkPoints();
  ASSERT_EQ(p.LinkPoints().size(), 1u);
  TLinkPoint& l = *p.LinkPoints().front();
  ASSERT_EQ(statusText(p), "1");
  for (const auto& f : flags) {
    (l.*f.write)(true);
    for (const auto& other : flags) EXPECT_EQ((l.*other.read)(), &other == &f) << f.flag << " written, " << other.flag;
    EXPECT_EQ(statusText(p), f.status) << f.flag;
    (l.*f.write)(false);
    EXPECT_FALSE((l.*f.read)()) << f.flag;
    EXPECT_EQ(statusText(p), "1") << f.flag;
  }
}

TEST(PatternLinkPoints, DoubleKillPointStatuses) {
  struct Case {
    const char* name;
    const char* diagram;
    std::pair<int, int> stone;
    const char* status;
    bool plain;  // HasDoubleKillPoint
  };
  const Case cases[] = {
      {"plain point", kTwoThroughOne, {2, 3}, "1", true},
      {"white beside it", R"(
          . . . . . . .
          . . . . . . .
          . . O O O . .
          . O X . X O .
          . . . . . . .
          . . . . . . .
          . . . . . . .)",
       {2, 3}, "2", false},
      {"a tiger's mouth on the edge", R"(
          . X . X . . .
          . O . O . . .
          . . . . . . .
          . . . . . . .
          . . . . . . .
          . . . . . . .
          . . . . . . .)",
       {1, 0}, "3", false},
      {"one dragon", R"(
          . . . . .
          . X X . .
          . . . . .
          . . . . .
          . . . . O)",
       {1, 1}, "", false},
  };
  for (const Case& c : cases) {
    auto position = PatternPosition(c.diagram);
    TLoosePattern& p = *position->PatternAt(c.stone.first, c.stone.second);
    TByteArray status{9};
    const int count = p.DoubleKillPoints(status);
    std::string text;
    for (std::uint8_t s : status) text += std::to_string(s);
    EXPECT_EQ(text, c.status) << c.name;
    EXPECT_EQ(count, static_cast<int>(status.size())) << c.name;
    EXPECT_EQ(HasDoubleKillPoint(&p), c.plain) << c.name;
  }
}

}  // namespace
}  // namespace qz
