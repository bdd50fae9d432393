#pragma once
#include <cstddef>
#include <vector>

#include "judger/analysis/board/analysis_types.h"

// The clustering of dragons into loose patterns.
namespace qz {

// Takes the next cluster off the front of dragons: the first dragon with the dragons of its
// colour that share a valued area with it, grown by dragons that can link to a member and share
// an area or liberties with it. The dragons taken are removed from the list; an empty list gives
// an empty cluster. No dragon is freed.
[[nodiscard]] TDragonList TakeDragonCluster(TDragonList& dragons);

// The clusters TakeDragonCluster takes one after the other until none is left, each as the
// positions of its dragons in the list.
using TDragonClusters = std::vector<std::vector<std::size_t>>;
[[nodiscard]] TDragonClusters DragonClusters(const TDragonList& dragons);

// Everything of the dragons the clustering reads besides the board: their order, colours, boxes,
// stones, liberties and areas (as positions in areas). The same key on the same board gives the
// same clusters. Empty when a dragon holds an area that is not in areas.
[[nodiscard]] TByteArray DragonClusterKey(const TDragonList& dragons, const TValuedAreaList& areas);

}  // namespace qz
