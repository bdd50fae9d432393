#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/probe/analysis_position.h"

// Loose patterns put together by hand for the relation and death tests: any dragons of a
// position, with the near patterns a test chooses.
namespace qz::test {

using Stones = std::initializer_list<std::pair<int, int>>;

// A pattern of the dragons holding the given stones of a position, reading its board and
// influence square; it has no near patterns.
inline std::unique_ptr<TLoosePattern> PatternAtStones(TAnalysisPosition& position, Stones stones) {
  auto p = std::make_unique<TLoosePattern>();
  for (const auto& [x, y] : stones) EXPECT_TRUE(p->AddDragon(position.DragonAt(x, y))) << x << "," << y;
  p->SetSize(static_cast<int>(position.Board().size()));
  p->OnGetBoard = [&position]() -> const TSqureBoard& { return position.Board(); };
  p->OnGetBigBoard = [&position](TSqureSmallInt& b) { b = position.Influence; };
  return p;
}

// Gives P the near patterns of the list.
inline void SetNear(TLoosePattern& P, TLoosePatternList near) {
  P.OnGetNearPatterns = [near](TAnalysisObject*, TLoosePatternList& list) { list = near; };
}

}  // namespace qz::test
