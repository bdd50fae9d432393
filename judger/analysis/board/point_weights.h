#pragma once
#include <cstdint>

#include "judger/analysis/board/analysis_types.h"

// How strongly the stones nearby pull an empty point to one side.
namespace qz {

// 0 for a stone; for an empty point the sum over the eight surrounding points on the board of
// +10 (orthogonal) or +5 (diagonal) for a black stone, the negative for a white one.
[[nodiscard]] int NeighbourStoneWeight(int x, int y, const TSqureBoard& board, int size);

// 0 for a stone or a point off the board; for an empty point the sum over the 5 by 5 square
// around it of +-20 div distance for the black (+) and white (-) stones that nearer stones
// do not shadow.
[[nodiscard]] std::int16_t AliasValueOfPoint(int x, int y, const TSqureBoard& board);

// Copies src[y][x] into dst[y][x] for every point of the set on both boards; true when some
// value changed.
bool CopyValuesAtPoints(TSqureBoard& dst, const TSqureBoard& src, const TPointSet& points);

}  // namespace qz
