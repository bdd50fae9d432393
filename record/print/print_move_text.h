#pragma once
#include <string>
#include <string_view>

// The preparation of a print text's moves for a diagram: variations, comments and marks taken
// out, rows mirrored so that they count from the bottom, and a handicap node replaced by its
// setup stones.
namespace qz {

// Mirrors the rows of a move text for a board of size lines: in every node's point part (up to
// its "]") the row letters, the fourth character and every third one after it, map from line k
// to line size - k + 1; characters that are not point letters (W of a pass, digits) stay, and a
// node "X[0];" becomes "X[00];". On a row beyond the board the message "error in reverseQipu = "
// with the reason goes to the message sink and the result is empty.
[[nodiscard]] std::string reverseQipu(std::string_view text, int size);

// The text without variation blocks: before each "<V" the text is cut back to its last "]", and
// the block, nested "<V" … "/V>" included, is skipped (an unclosed block to the end).
[[nodiscard]] std::string RemoveVariationBlocks(std::string_view text);

// The text without the blocks from each open marker to the next close marker (an unclosed
// block to the end).
[[nodiscard]] std::string RemoveMarkedBlocks(std::string_view text, std::string_view open, std::string_view close);

// The setup node of a handicap of count stones (2..9) on a board of size lines, in mirrored rows:
// on 19 lines "B[DQBQD]" … "B[DDBQQBQDBDQBDKBQKBKDBKQBKK]"; other sizes put the same shape on
// their own star lines. Empty when the count or the board has no layout.
[[nodiscard]] std::string HandicapSetupNode(int count, int size);

// The moves of a print text ready for a diagram: variations, comments and marks removed,
// upper-cased, rows mirrored, a first handicap node replaced by its setup node. Empty when the
// mirroring failed (its message has been shown).
[[nodiscard]] std::string PrepareMoveText(std::string_view moves, int size);

}  // namespace qz
