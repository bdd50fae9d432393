#pragma once
#include <string>

#include "judger/probe/analysis_position.h"

// The probe's text about a judging round on a position: the first stage's objects in the judge's
// order (areas, dragons with unclaimed areas dropped, loose patterns, groups, twines, live list)
// and the boards the judge counts from. One line an object, then drawings:
//   round
//   verdict pattern <n> <colour> dragons <count> stones <count> live <status> eyes <n> semis <n>
//   group <n> index <pattern n> patterns <n...>
//   twine <n> index <pattern n> <pattern n> patterns <n...>
//   live <pattern n...>
//   counts black-stones <n> white-stones <n> black-closed <n> white-closed <n>
//   influence          followed by one row a line of the influence square's values
//   territory          followed by the territory board drawn as a diagram: X and O stones,
//   area               + black's point, - white's point, . neither (the same for the area board)
// Groups are listed as the round sorts them; "-" stands for an empty list.
namespace qz {

// Runs the round's builders on the position and describes it.
[[nodiscard]] std::string DescribeRound(TAnalysisPosition& position);

// The same round as one JSON object for scripts: "patterns", "groups", "twines", "live", "counts",
// "influence", "territory" and "area", the boards as arrays of rows.
[[nodiscard]] std::string RoundJson(TAnalysisPosition& position);

}  // namespace qz
