#pragma once
#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A pattern collection: scattered patterns of one colour that are not live, judged together.
// The judging board creates and owns these objects for one judging round; their fields and
// operations join this class with the code that builds and reads them.
class TPatternCollection : public TAnalysisObject {};

}  // namespace qz
