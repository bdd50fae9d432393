#pragma once
#include <string>

#include "record/game/alias_qipu.h"
#include "record/tree/step_node.h"

// The node texts the judging library writes for a record: the internal form the replay reads back
// (the record text writer in the judging style, pass "[WW]" for the row code 250), and an
// SGF-style form with lowercase point letters in which a handicap can be spelled out as stones.
namespace qz {

// The SGF letter of a coordinate: 1 to 21 give "a" to "u" (i included), anything else nothing.
[[nodiscard]] std::string SgfPointLetter(int value);

// The node text: with isSGF false the internal form (GetCorStrWithColor in the judging style).
// With isSGF true the SGF form: nothing for the information node; otherwise the colour letter,
// "[]" for a pass, "[z" count "]" for a handicap node, or "[" the SGF letters "]" followed by a
// node for each setup stone; the text ends with ";".
[[nodiscard]] std::string GetCorStrWithColor(const TStepNode& node, bool isSGF);

// Spells out the first handicap node of an SGF-form text ("[z" count "]" with its colour letter
// and ";") as black stones on the star points, for 19 x 19 and 13 x 13 boards and 2 to 9 stones;
// any other text is left as it is.
void ReplaceSgfHandicapGroup(std::string& text, int boardSize);

// The SGF-form texts of the record's moves from the first to the current one (with NotRecV false
// also the lines on the way, the current line's part in braces unless it is a top-level line),
// with the first handicap node spelled out for the record's board size. Empty on the initial
// position or without a current move.
[[nodiscard]] std::string GetToCurrentSGF(const TAliasQipu& record, bool NotRecV);

}  // namespace qz
