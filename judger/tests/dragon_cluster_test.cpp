#include "judger/analysis/dragons/dragon_cluster.h"

#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/probe/analysis_position.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

// The position of a diagram ('+' and '-' mark influence) with its dragons, areas attached.
std::unique_ptr<TAnalysisPosition> Analysed(const char* diagram) {
  auto p = ReadAnalysisDiagram(diagram);
  p->BuildDragons();
  p->BuildAreas();
  p->AttachAreas();
  return p;
}

// The clusters taken one after another until the list is empty, as dragon numbers.
std::vector<std::vector<int>> Clusters(const TAnalysisPosition& p) {
  TDragonList dragons;
  for (const auto& d : p.Dragons) dragons.push_back(d.get());
  std::vector<std::vector<int>> clusters;
  while (!dragons.empty()) {
    const std::size_t before = dragons.size();
    std::vector<int>& numbers = clusters.emplace_back();
    for (TDragon* d : TakeDragonCluster(dragons)) numbers.push_back(p.NumberOf(d));
    EXPECT_LT(dragons.size(), before);
  }
  return clusters;
}

using Rows = std::vector<std::vector<int>>;

TEST(TakeDragonCluster, EmptyAndSingleLists) {
  TDragonList none;
  EXPECT_TRUE(TakeDragonCluster(none).empty());
  TDragon d;
  TDragonList one{&d};
  EXPECT_EQ(TakeDragonCluster(one), (TDragonList{&d}));
  EXPECT_TRUE(one.empty());
}

TEST(TakeDragonCluster, DragonsSharingAnAreaGoTogether) {
  // Dragons 1 (left), 2 (below) and 3 (right) of black share the area '+'; white's 4 and 5 share
  // nothing with them and stay in the list for clusters of their own.
  const auto p = Analysed(R"(
      X + X O . . .
      X + X O . . .
      . X . O . . .
      . . . . . . .
      . . . . . . .
      . . . . . . O
      . . . . . . .)");
  ASSERT_EQ(p->Dragons.size(), 5u);
  EXPECT_EQ(Clusters(*p), (Rows{{1, 2, 3}, {4}, {5}}));
}

TEST(TakeDragonCluster, DragonsSharingALibertyGoTogether) {
  // No areas (the white stone keeps the empty region from being black's): the black stones two
  // apart share the liberty between them; the stone in the corner stays alone.
  const auto p = Analysed(R"(
      . . . . . . O
      . . . . . . .
      . . X . X . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      X . . . . . .)");
  EXPECT_TRUE(p->Areas.empty());
  EXPECT_EQ(Clusters(*p), (Rows{{1}, {2, 3}, {4}}));
}

TEST(TakeDragonCluster, AnAreaPartnerBringsItsLibertyNeighbours) {
  // 1 and 3 share the black area; 4 shares a liberty with 3 and joins after them; white's 2 sits
  // between but is another colour.
  const auto p = Analysed(R"(
      X + X . X . .
      X + X . . . .
      . X X . . . .
      O . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  EXPECT_EQ(Clusters(*p), (Rows{{1, 3, 4}, {2}}));
}

}  // namespace
}  // namespace qz
