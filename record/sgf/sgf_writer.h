#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/tree/node_text_style.h"
#include "record/tree/step_node.h"
#include "record/tree/steps.h"
#include "record/tree/sub_steps.h"

// The SGF writer (FF[4] property syntax): a move tree becomes SGF nodes with their moves or
// setup stones, comments and marks, and variations become sub-trees. The record's own SGF forms,
// TAliasQipu::SaveToSgfFile and SaveToSGFString, are defined in sgf_writer.cpp.
//
// SGF points are two letters, column then row, a for the first line; rows count from the top
// as the record's do. Nothing here ever writes a character that is no SGF letter: a point whose
// letters have none is left out.
namespace qz {

class TAliasQipu;

// The SGF letter of a board column letter of either case: the letter of the same index (A..H
// a..h, J..T i..s, U t and V u on 20 and 21 lines) and t for W, the letter of a pass; none for
// I and every other character.
[[nodiscard]] std::optional<char> BoardLetterToSgfLetter(char letter);
// The same for a row letter (rows are not mirrored); inSize does not change the result.
[[nodiscard]] std::optional<char> BoardRowToSgfLetter(char letter, int inSize);
// The SGF letter of a coordinate 1..21 ("a".."u"); none outside that range.
[[nodiscard]] std::optional<char> SgfLetterOfIndex(int index);

// An SGF text value: every "\" and every "]" preceded by "\".
[[nodiscard]] std::string EscapeSgfText(std::string_view text);

// "AB" and the points of count black handicap stones on a size-line board: the stones the rules
// board places for that size and count, in the order pp dd pd dp dj pj jp jd jj of 19 lines.
// Empty when the rules board places none (boards under 10 lines, even sizes for 5 to 9 stones,
// counts outside 1..9).
[[nodiscard]] std::string HandicapSetupSgf(int size, int count);

// Setup stones: items "B" or "W", column letter, row letter (either case) become "AB" and the
// black points, then "AW" and the white points, each only when not empty. Items of another
// colour, items whose letters have no SGF letter and items on a point already listed are left
// out.
[[nodiscard]] std::string ShapeToSgfSetup(std::string_view items, int size);

// Marks: items of kind, column letter, row letter become CR (0 circle), TR (1 triangle), MA
// (3 diagonal cross), SQ (4 square) and LB (a..z, the letter upper-cased as the label), each
// property only when it has points, in this order. Upright crosses (2) and stars (5) have no SGF
// mark and are left out, as are other kinds and items without SGF letters.
[[nodiscard]] std::string GraphToSgfMarks(std::string_view GraphStr, int size);

// One SGF node: the move ("B[]" a pass) or a handicap node's "HA[" count "]" and stones, then
// its comment and marks. A node whose own stone or pass comes with setup stones is written as
// what the record's replay of it changes on the board, in setup properties (AB and AW for the
// points it leaves with a new stone, its own stone's colour first, AE for the stones it takes
// off; a stone the replay refused or took off again is left out): SGF setup stones never
// capture and cover what stands on their point. Only a stone that captures as the replay plays
// it (before its setup stones) is written as a move, after an SGF node of its setup stones (the
// one on its point left out), when SGF reads that to the same position; a pass always follows
// such a node of what its setup stones changed. A node with variation lines also writes the
// rest of its line as the first sub-tree and its variation lines after it. A node without
// stones, comment, marks or variations (a handicap the board places no stones for) writes
// nothing.
[[nodiscard]] std::string SaveToSGFFormatString(const TStepNode& node, int inSize,
                                                TNodeTextStyle style = TNodeTextStyle::Record);
// The nodes of a line from its head up to and including the first node with variation lines,
// which writes the rest; empty for an empty line.
[[nodiscard]] std::string SaveToSGFFormatString(const TSteps& line, int inSize,
                                                TNodeTextStyle style = TNodeTextStyle::Record);
// The lines of a set from the left, each as "(" line ")", joined by CR LF; lines that write
// nothing are left out. Empty when the set has no current line.
[[nodiscard]] std::string SaveToSGFFormatString(const TSubSteps& set, int inSize,
                                                TNodeTextStyle style = TNodeTextStyle::Record);

}  // namespace qz
