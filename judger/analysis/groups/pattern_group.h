#pragma once
#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A pattern group: an index pattern with the opponent patterns around it.
// The judging board creates and owns these objects for one judging round; their fields and
// operations join this class with the code that builds and reads them.
class TPatternGroup : public TAnalysisObject {};

}  // namespace qz
