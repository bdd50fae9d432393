#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "judger/analysis/groups/group_terms.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/tests/analysis_fixture.h"
#include "judger/tests/trial_stand_in.h"

// Positions for the tests of pattern groups: the analysis of a probe diagram wired as the judging
// board wires it before its verdict passes (every pattern knows the list of all patterns, trial
// moves are judged on the stand-in trial board, every pattern's verdict has been read once), and
// the groups of chosen index patterns.
namespace qz::test {

struct GroupPosition {
  std::unique_ptr<TAnalysisPosition> position;
  std::vector<std::unique_ptr<TPatternGroup>> groups;

  // The pattern holding the stone at (x, y).
  [[nodiscard]] TLoosePattern* At(int x, int y) const { return position->PatternAt(x, y); }

  // Registers the group of the one-dragon pattern at (x, y): the opponent patterns around it, in
  // the order its dragons meet them.
  TPatternGroup& Group(int x, int y) {
    auto g = std::make_unique<TPatternGroup>();
    TLoosePattern* index = At(x, y);
    EXPECT_NE(index, nullptr) << "no stone at " << x << "," << y;
    g->Patterns = index->FetchNearPatterns();
    g->Patterns.insert(g->Patterns.begin(), index);
    g->indexPattern = index;
    g->DeleteIndexFromPatterns();
    g->AllGroups = &groups;
    WireGroupTrials(*g);
    groups.push_back(std::move(g));
    return *groups.back();
  }
};

// The analysis of a probe diagram ('+' and '-' empty points of black's and white's influence, '.'
// points of a region closed by one colour counting for it) ready for the group verdicts.
inline GroupPosition GroupPositionOf(std::string_view text) {
  GroupPosition g{PatternPosition(text), {}};
  TAnalysisPosition& position = *g.position;
  for (const auto& p : position.Patterns) {
    p->OnGetPatterns = [&position](TAnalysisObject*, TLoosePatternList& all) {
      all.clear();
      for (const auto& q : position.Patterns) all.push_back(q.get());
    };
    WireTrials(*p);
  }
  for (const auto& p : position.Patterns) static_cast<void>(p->Live());
  return g;
}

}  // namespace qz::test
