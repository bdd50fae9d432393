#pragma once
#include <string>
#include <string_view>

// Lists of points written as two point letters each, run together (ABCD is A-B and C-D), as a
// choice question keeps its answers and the points chosen so far.
namespace qz {

// True when point is not one of the pieces of the trimmed list: also when the list is empty
// or a piece shorter than two characters is met before a match.
[[nodiscard]] bool PointNotInList(std::string_view list, std::string_view point);

// Compares the points of first with those of second, each match taking one occurrence out of
// second: -1 when a point of first is missing from second or a text has a piece shorter than
// two characters, 1 when points of second are left over, 0 when both hold the same points.
[[nodiscard]] int ComparePointLists(std::string_view first, std::string_view second);

// One head per chain of the points (two letters each) on an n-line board: every point becomes
// an item of its two letters in upper case and ";", and the first item of each chain of
// neighbouring points, in the list's order, is kept. A last point cut to one character is
// left out.
[[nodiscard]] std::string GetGroupHeads(std::string_view points, int boardSize);

}  // namespace qz
