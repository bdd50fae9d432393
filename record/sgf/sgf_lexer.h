#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "record/sgf/sgf_tree.h"

namespace qz {

// The token type a character opens: "(" 0, ")" 1, ";" 2, "[" 3, anything else 5.
[[nodiscard]] SGFTokenType SgfTokenTypeOf(char ch);

// Cuts SGF text (UTF-8) into tokens. lexemes is cleared first; error is empty on success and
// holds the message of the first bad character otherwise. Text outside game trees is skipped
// when a game tree follows it; identifiers may be followed by blanks before their value and
// may carry the lower-case letters of old files, which are dropped.
void LexSgf(std::string_view text, std::vector<TSGFLexeme>& lexemes, std::string& error);

}  // namespace qz
