#pragma once
#include "judger/analysis/board/analysis_types.h"

// Tests of one point and its neighbourhood: whether an empty point counts for a colour, whether
// it is a false eye, how many eyes a one-point eye gives. c is a colour, o its opponent. A point
// off the board (the no-point coordinates 255 among them) answers false, or ESNotDefined.
namespace qz {

// The diagonal points of the opponent that made the last IsFakeEyeWithCutters answer; cleared
// and refilled by every call of it and read by callers right after their call.
extern TPointSet LastCutPoints;

// Whether the empty point counts for c: inside and on edges all orthogonal neighbours but one
// empty one are c; the corners test their diagonal point instead and do not look at c.
[[nodiscard]] bool PointBelongsToColour(int x, int y, const TSqureBoard& board, int c);

// Whether the orthogonal neighbours that exist are all stones of one colour (with matchColour,
// of colour c).
[[nodiscard]] bool PointHeldByColour(int x, int y, const TSqureBoard& board, bool matchColour, int c);

// Whether the point is c, or an empty point held by c (surrounded by c, or counting for c with
// no link of o to it); false when it is o.
[[nodiscard]] bool PointHeldByColour(int x, int y, const TSqureBoard& board, int c);

// PointHeldByColour (point, c) of both points.
[[nodiscard]] bool PointsBothHeld(int x1, int y1, int x2, int y2, const TSqureBoard& board, int c);
// PointHeldByColour (point, c) of either point.
[[nodiscard]] bool PointsEitherHeld(int x1, int y1, int x2, int y2, const TSqureBoard& board, int c);

// Whether o cuts the point diagonally; fills LastCutPoints with the cutting diagonal points
// (inside) or with both inner diagonal points (edges). Corners answer false.
bool IsFakeEyeWithCutters(int x, int y, const TSqureBoard& board, int c);

// IsFakeEyeWithCutters of the first point of a one- or two-point set, else of the second; false
// for other sets.
bool SmallSetFakeEye(const TPointSet& points, const TSqureBoard& board, int c);

// Whether a point that counts for c is a false eye: by the opponent's diagonal stones and the
// diagonal points the opponent can occupy. Corners answer false.
[[nodiscard]] bool IsFakeEyePoint(int x, int y, const TSqureBoard& board, int c);

// The eye status of a one-point eye of c; ESNotDefined when the point has an empty neighbour.
[[nodiscard]] TEyeStatus OnePointEyeStatus(int x, int y, int c, const TSqureBoard& board);

// Whether the point, empty on both boards, is closed by one colour across boardA and boardB; that
// colour goes to colour (255 when not). Corners answer false.
bool PointEnclosedByOneColour(int x, int y, const TSqureBoard& boardA, int& colour, const TSqureBoard& boardB);

// Inside: at most one diagonal point is o; on an edge or in a corner: no diagonal point is o.
[[nodiscard]] bool DiagonalsHeldForEye(int x, int y, const TSqureBoard& board, int c);

}  // namespace qz
