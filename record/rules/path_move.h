#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "record/tree/move_text.h"

// How the readers that replay a path text node by node (the board view, the move-number board)
// see the move a node text starts with. They differ from the record text reader: a third
// character W is the stoneless marker 250 rather than the record's pass, and X and V are the
// markers 252 and 253.
namespace qz {

// The move of one node text cut off a path (surrounding blanks ignored): colour 1 for "B", 2 for
// "W", 0 for any other first character; then, by the character after "[": W gives row code 250,
// Z row code 251 with x the next character as a digit (0 when it is none), X row code 252, V row
// code 253, and any other character is the column letter followed by the row letter (either may
// read as 0, a point off every board). On a board of 21 lines a V followed by a row letter is the
// move in column V. None for a text too short to hold a point part.
[[nodiscard]] std::optional<TMoveOfText> ReadPathNodeMove(std::string_view nodeText, int boardSize);

// The setup stones of a node text cut off a path (surrounding blanks ignored): the items of colour
// letter and two point letters between its four-character move part and the first "]". Colour 1
// for "B", 2 for any other letter; x and y are the point letter values (0 for a character that is
// none). Empty for a text without setup stones.
[[nodiscard]] std::vector<TMoveOfText> ReadPathSetupStones(std::string_view nodeText);

}  // namespace qz
