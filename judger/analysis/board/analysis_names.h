#pragma once
#include <string_view>

#include "judger/analysis/board/analysis_types.h"

// The names of the analysis verdicts as the code spells them, for stable text output.
namespace qz {

// "TSQ4" and so on; "?" for a value outside the enumeration.
[[nodiscard]] std::string_view ShapeNameText(TShapeName name);
// "ESOne" and so on; "?" for a value outside the enumeration.
[[nodiscard]] std::string_view EyeStatusText(TEyeStatus status);
// "LSLive" and so on; "?" for a value outside the enumeration.
[[nodiscard]] std::string_view LiveStatusText(TLiveStatus status);

}  // namespace qz
