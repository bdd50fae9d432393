#pragma once
#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A link point: an empty point through which dragons of one pattern link up.
// The judging board creates and owns these objects for one judging round; their fields and
// operations join this class with the code that builds and reads them.
class TLinkPoint : public TAnalysisObject {};

}  // namespace qz
