#pragma once
#include "judger/analysis/analysis_types.h"

namespace qz {

// A dragon: one solidly connected group of stones of one colour on the judging board.
// The judging board creates and owns these objects for one judging round; their fields and
// operations join this class with the code that builds and reads them.
class TDragon : public TAnalysisObject {};

}  // namespace qz
