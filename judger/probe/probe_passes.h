#pragma once
#include <string>

#include "judger/probe/analysis_position.h"

// The probe's text about the verdict passes on a position: the first stage of a judging round,
// then each pass once, in the judge's order, on that same analysis (the judge itself rebuilds the
// analysis after a pass that answered true; the probe shows what each pass does to one analysis).
// One line a pass, followed by one line a verdict or stone count the pass changed:
//   pass <name> true|false
//     pattern <n> <colour> at <x,y> live <old> -> <new>
//     pattern <n> <colour> at <x,y> stones <old> -> <new>
//     dragon <n> <colour> at <x,y> live <old> -> <new>
//     no verdict differs      (a pass that answered true forcing only verdicts already held)
// Objects are numbered in their lists from 1; (x,y) is the object's first stone, 0-based.
namespace qz {

[[nodiscard]] std::string DescribePasses(TAnalysisPosition& position);

}  // namespace qz
