#pragma once
#include <string>

#include "judger/probe/analysis_position.h"

// The probe's text about a position, one line an object, stable from run to run:
//   dragon <n> <colour> stones <count> qi <liberties> shape <name> areas <n...> at <points>
//   area <n> <colour> points <count> closed|open open-points <count> [open-point (x,y)]
//        parents <n...> eye <status> [fake <points>] at <points>
//   cluster <dragon n...>
//   pattern <n> <colour> dragons <n...> stones <count> qi <liberties> live <status> eyes <n>
//           semis <n> fakes <n> areas <n...> actual-qi <n> routes <n> liberties <points>
//   link <x,y> pattern <n> level <n|-> dragons <n...> [near-opp] [tiger-mouth] [false-tiger-mouth]
//        [false-eye]
// Points are written (x,y), 0-based with x the column; "-" stands for an empty list.
namespace qz {

// Builds the dragons and areas of the position, attaches the areas and describes the dragons, the
// areas (with their eye status), the clusters the dragons form and the loose patterns made of
// them, each followed by the link points its route search left (level "-" when unreached).
[[nodiscard]] std::string DescribeAnalysis(TAnalysisPosition& position);

}  // namespace qz
