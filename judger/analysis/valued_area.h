#pragma once
#include "judger/analysis/analysis_types.h"

namespace qz {

// A valued area: an empty region of the influence square that one colour owns.
// The judging board creates and owns these objects for one judging round; their fields and
// operations join this class with the code that builds and reads them.
class TValuedArea : public TAnalysisObject {};

}  // namespace qz
