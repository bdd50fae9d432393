#pragma once
#include "judger/analysis/board/analysis_types.h"

// The clustering of dragons into loose patterns.
namespace qz {

// Takes the next cluster off the front of dragons: the first dragon with the dragons of its
// colour that share a valued area with it, grown by dragons that can link to a member and share
// an area or liberties with it. The dragons taken are removed from the list; an empty list gives
// an empty cluster. No dragon is freed.
[[nodiscard]] TDragonList TakeDragonCluster(TDragonList& dragons);

}  // namespace qz
