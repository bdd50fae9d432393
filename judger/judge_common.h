#pragma once
#include <cstdint>

#include "judger/analysis/analysis_types.h"

// Point-set adders and the membership test shared by the whole judging library.
namespace qz {

// With singleBytes: whether some byte of points equals x. Otherwise whether some pair at an
// even offset equals (x, y); a set of fewer than two bytes holds no pair.
[[nodiscard]] bool PointSetContains(int x, int y, const TPointSet& points, bool singleBytes = false);

// Appends x (singleByte) or the pair (x, y) unless already present; true when appended.
bool PointSetAdd(int x, int y, TPointSet& points, bool singleByte = false);

// PointSetAdd of every byte (singleBytes) or every pair of src, in order.
void PointSetAddAll(const TPointSet& src, TPointSet& dst, bool singleBytes = false);

}  // namespace qz
