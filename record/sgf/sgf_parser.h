#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "record/sgf/sgf_tree.h"

namespace qz {

// Builds the game trees of a token list. trees is cleared first and receives the top-level
// trees in file order; error is empty on success and holds the message of the first token that
// does not fit the SGF grammar otherwise (trees then hold what was read up to there).
void ParseSgf(const std::vector<TSGFLexeme>& lexemes, TSGFGameTreeList& trees, std::string& error);

// LexSgf and ParseSgf in one pass, each token parsed as soon as it is lexed, with no token list:
// trees and error as ParseSgf gives them for LexSgf's tokens, and the lexer's error when
// lexing fails (before the parser's, as when lexing runs first).
void ReadSgf(std::string_view text, TSGFGameTreeList& trees, std::string& error);

}  // namespace qz
