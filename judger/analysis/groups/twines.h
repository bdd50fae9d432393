#pragma once
#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A twine: two pattern groups whose index patterns depend on each other.
// The judging board creates and owns these objects for one judging round; their fields and
// operations join this class with the code that builds and reads them.
class TTWines : public TAnalysisObject {};

}  // namespace qz
