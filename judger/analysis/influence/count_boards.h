#pragma once
#include "judger/analysis/board/analysis_types.h"

// The steps of the count boards (boards of 1 for black's points, 2 for white's, 0 for neither)
// and the dragon test that decides whether the dragons of a colour around an empty point hold
// together.
namespace qz {

// Fills single gaps of a count board in place (x outer, y inner) at its points that are 0 and
// empty on board: on the first and last column from equal values above and below, on the first
// and last row from equal values left and right, inside from equal non-zero values left and right,
// then above and below (the second wins). Corners never change. A filled point serves later ones.
void FillCountBoardGaps(TSqureBoard& countBoard, const TSqureBoard& board);

// The dragons of D's colour beside D's liberties other than except (packed; kNoPoint for none),
// leaving out D and the visited dragons; a dragon beside two liberties is listed twice.
[[nodiscard]] TDragonList DragonsSharingQi(const TDragon* D, const TDragonList& dragons, const TDragonList& visited,
                                           const TSqureBoard& board, std::uint16_t except);

// Whether D, or a dragon of its colour reached through shared liberties, has a liberty other than
// except that holds colour on countBoard. Every dragon the search passes joins visited, so the
// search ends.
[[nodiscard]] bool DragonReachesColour(TDragon* D, const TDragonList& dragons, TDragonList& visited,
                                       const TSqureBoard& board, const TSqureBoard& countBoard, int colour,
                                       std::uint16_t except);

// Whether two to four dragons of colour stand beside the empty point (x, y) and each of them
// reaches colour on countBoard without passing through the point (the others counted as visited).
[[nodiscard]] bool DragonsAroundPointHold(int x, int y, const TDragonList& dragons, const TSqureBoard& board,
                                          const TSqureBoard& countBoard, int colour);

}  // namespace qz
