#pragma once
#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/board/board_access.h"

// Groups, liberties and the trial-stone tests the eye-point tests build on. Every routine that
// writes works on its own copy of the board.
namespace qz {

// Adds to stones the group of stones connected to (x, y) (of that colour unless colour is 0).
// With a non-empty excluded set, points in it are not taken and every point taken joins it too.
// size bounds the right and lower side.
void CollectGroup(int x, int y, int colour, TPointSet& excluded, TPointSet& stones, const TSqureBoard& board,
                  int size);

// The empty orthogonal neighbours of (x, y) that exist, left, right, up, down.
[[nodiscard]] TPointSet EmptyNeighbourPoints(int x, int y, const TSqureBoard& board);

// The number of empty orthogonal neighbours of (x, y) that exist.
[[nodiscard]] int EmptyNeighbourCount(int x, int y, const TSqureBoard& board);

// The number of distinct liberties of the listed stones; 0 for an empty set or board.
[[nodiscard]] int CountGroupQi(const TPointSet& stones, const TSqureBoard& board);

// The liberty count value of the liberty counters for a missing board.
inline constexpr int kNoBoardQi = 255;

// Counts the liberties of the listed stones that hold colour (left, right, up, down of each, a
// liberty shared by several stones once) and adds them to liberties, which is not cleared first.
// kNoBoardQi for an empty board.
int CollectGroupQis(const TPointSet& stones, int colour, const TSqureBoard& board, TPointSet& liberties);

// The liberties of the listed stones as CollectGroupQis collects them, in a set of their own.
[[nodiscard]] TPointSet GroupLiberties(const TPointSet& stones, int colour, const TSqureBoard& board);

// The liberties of the stones plus (x, y) once a stone of colour stands on (x, y); 0 for an
// empty set or board, or a point off the board (the no-point coordinate 255 among them).
[[nodiscard]] int QiAfterStep(const TPointSet& stones, int colour, int x, int y, const TSqureBoard& board);

// One point set for each distinct opponent group orthogonally next to the stones, in the order
// the stones (and their left, right, upper and lower neighbours) meet them.
[[nodiscard]] xyLines NeighbourOpponentGroups(const TPointSet& stones, const TSqureBoard& board);

// The bounds of a box of points, inclusive.
struct TPointBox {
  int minX;
  int maxX;
  int minY;
  int maxY;
};

// Fills the stones of colour connected to (x, y) inside box into points, writing 3 into board at
// each point taken. escapes tells whether some stone of colour connected to a taken point lies
// outside the box (the fill does not go there). size bounds the right and lower side.
void FillStonesInBox(int x, int y, TPointSet& points, bool& escapes, int size, int colour, const TPointBox& box,
                     TSqureBoard& board);

// Whether a stone of colour on (x, y) would leave its group fewer than two liberties. Stones it
// would capture are not removed first.
[[nodiscard]] bool StepIsSelfAtari(int x, int y, int colour, const TSqureBoard& board);

// The links of colour to the empty point (x, y): orthogonal stones, plus on edges and in corners
// diagonal stones reached across an empty point. Without countMode 1 for any link, else 0.
// 0 for a stone on the point, a point off the board or an empty board.
[[nodiscard]] int ColourContactCount(int x, int y, int colour, bool countMode, const TSqureBoard& board);

// ColourContactCount on a board read through read(x, y) (its value, kOffBoard off the board),
// maxIndex its largest coordinate: a marked copy of a board can be read without being made.
template <typename Read>
[[nodiscard]] int ColourContactCountOn(int x, int y, int colour, bool countMode, int maxIndex, const Read& read) {
  if (read(x, y) != 0) return 0;
  int links = 0;
  for (const TStep step : kOrthogonalSteps)
    if (read(x + step.dx, y + step.dy) == colour) ++links;
  const bool columnEdge = x == 0 || x == maxIndex;
  const bool rowEdge = y == 0 || y == maxIndex;
  for (int dx : {-1, 1}) {
    for (int dy : {-1, 1}) {
      if (read(x + dx, y + dy) != colour) continue;
      const bool alongColumnEmpty = read(x, y + dy) == 0;
      const bool alongRowEmpty = read(x + dx, y) == 0;
      if (columnEdge && rowEdge) {
        links += static_cast<int>(alongColumnEmpty) + static_cast<int>(alongRowEmpty);
      } else if (columnEdge) {
        links += static_cast<int>(alongColumnEmpty);
      } else if (rowEdge) {
        links += static_cast<int>(alongRowEmpty);
      }
    }
  }
  if (countMode) return links;
  return links > 0 ? 1 : 0;
}

// Orthogonal stones of colour plus 2 for every diagonal stone of colour with both points between
// empty, for an empty point colour could play without self-atari; else 0. Without countMode the
// answer is 1 for a count above 0.
[[nodiscard]] int CanOccupyPoint(int x, int y, int colour, const TSqureBoard& board, bool countMode);

// The stones of colour linked to the empty point (x, y) as CanOccupyPoint counts them (orthogonal
// stones, diagonal stones with both points between empty) that are not in points; points becomes
// those stones and the answer their number with diagonal stones counted twice. An occupied point
// or empty board answers 0 with points unchanged; a point colour cannot play without self-atari
// answers 0 with points empty.
int CollectLinkPoints(int x, int y, int colour, TPointSet& points, const TSqureBoard& board);

}  // namespace qz
