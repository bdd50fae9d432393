#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A pattern group: a weak loose pattern (the index pattern) with the opponent's loose patterns
// around it. The judging board creates and owns these objects for one judging round: it creates
// the group and fills Patterns, sets indexPattern, calls DeleteIndexFromPatterns and attaches
// AllGroups; the combine passes set combined and fill indexs. The verdict passes then ask the
// group whether its index pattern lives.
class TPatternGroup : public TAnalysisObject {
 public:
  // Cutting points found by IndexMayCutPattern; the index verdicts read, fill and clear it.
  TPointSet CutPoints;
  // Kept for the group's readers; nothing in the analysis sets or reads it.
  bool FindexTreated = false;
  [[nodiscard]] bool indexTreated() const { return FindexTreated; }
  // The group was made by a combine pass and holds several index patterns in indexs.
  bool combined = false;
  // The index pattern (not owned); none in a combined group.
  TLoosePattern* indexPattern = nullptr;
  // The index patterns of a combined group (the patterns are not owned); none until a combine
  // pass creates the list.
  std::optional<TLoosePatternList> indexs;
  // The group's patterns (not owned); the index pattern is taken out when the group is
  // registered.
  TLoosePatternList Patterns;
  // The judging board's list of every group, attached when the group is registered; never owned.
  const std::vector<std::unique_ptr<TPatternGroup>>* AllGroups = nullptr;

  // Removes the first entry of Patterns that is the index pattern, when there is an index pattern
  // and Patterns is not empty.
  void DeleteIndexFromPatterns();
  // Whether thePattern is given and is one of Patterns.
  [[nodiscard]] bool PatternInPatterns(const TLoosePattern* thePattern) const;
};

}  // namespace qz
