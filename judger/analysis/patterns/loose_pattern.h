#pragma once
#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A loose pattern: dragons of one colour close enough to live or die together.
// The judging board creates and owns these objects for one judging round; their fields and
// operations join this class with the code that builds and reads them.
class TLoosePattern : public TAnalysisObject {};

}  // namespace qz
