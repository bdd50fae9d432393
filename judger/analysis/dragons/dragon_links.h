#pragma once
#include "judger/analysis/board/analysis_types.h"

// The tests by which dragons of one colour are taken together into one loose pattern: a shared
// valued area, a diagonal link, a link through a liberty, and the attaching of valued areas to
// dragons.
namespace qz {

// Whether both dragons have areas, are of one colour and share an area.
[[nodiscard]] bool DragonsShareArea(const TDragon& d1, const TDragon& d2);

// Whether the dragons' boxes lie within two lines of each other both across and down (the gaps
// are signed, so overlapping boxes are near).
[[nodiscard]] bool DragonBoxesNear(const TDragon& d1, const TDragon& d2);

// Whether the first diagonal point of (x, y), in the order of its position class, that holds
// colour and lies in points has an empty point between it and (x, y).
[[nodiscard]] bool DiagonalLinkToSet(int x, int y, int colour, const TPointSet& points, const TSqureBoard& board);

// Whether some of the stones links diagonally to the points (the stones are marked 3 on a copy of
// the board first, so they never count as empty).
[[nodiscard]] bool DragonDiagonalLink(const TPointSet& stones, int colour, const TSqureBoard& board,
                                      const TPointSet& points);

// With d2: whether the dragons' boxes are near (DragonBoxesNear) and they share an area,
// or d1 links to d2 diagonally, or d1 can link through a liberty. Without d2: whether d1 can link
// to any other stone of its colour through one of its liberties.
[[nodiscard]] bool DragonsCanLink(const TDragon& d1, const TDragon* d2);

// Attaches to d every area of its colour in the list that holds one of d's liberties.
void AttachAreasToDragon(TDragon& d, const TValuedAreaList& areas);

// Whether (x, y) is one of the dragon's stones.
[[nodiscard]] bool PointInDragon(int x, int y, const TDragon& d);

}  // namespace qz
