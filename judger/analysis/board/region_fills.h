#pragma once
#include "judger/analysis/board/analysis_types.h"

// Region fills over boards of colours and over the influence square. The fills are depth-first
// and go left, right, up, down from each point: the order of the point sets they build decides
// which candidate later tests find first.
namespace qz {

// Fills the points holding value that are connected to (x, y), adding them to points. True when
// every other value met on the border equals the first one met (or a preset borderColour). A
// fill that meets a second border value answers false at once and keeps the points taken so far.
bool FillClosedRegion(int x, int y, const TSqureBoard& board, TPointSet& points, int& borderColour, int value);

// FillClosedRegion over empty points; borderColour starts again at 0 when points is empty at
// the moment its first point is added.
bool FillEmptyRegion(int x, int y, TPointSet& points, int& borderColour, const TSqureBoard& board);

// The empty region of the influence square around (x, y) closed by one colour (colour is the
// preset border colour and receives the one found), followed by the bordering points of that
// colour's sign; points is cleared when the region is not closed by one colour.
bool FillInfluenceRegion(int x, int y, TPointSet& points, int size, int& colour, const TSqureSmallInt& influence);

// The block of points of colour's influence sign around (x, y) (positive for colour 1, negative
// otherwise). Every point taken is written 5555 in influence, so a caller passes a working copy.
// Points around the block that are neither taken nor closed go to border and make the block
// open; openCount counts those that are not of the other sign.
void FillValuedBlock(int x, int y, TPointSet& region, TPointSet& border, int& openCount, bool& isOpen, int size,
                     int colour, TSqureSmallInt& influence);

}  // namespace qz
