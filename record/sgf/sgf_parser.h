#pragma once
#include <string>
#include <vector>

#include "record/sgf/sgf_tree.h"

namespace qz {

// Builds the game trees of a token list. trees is cleared first and receives the top-level
// trees in file order; error is empty on success and holds the message of the first token that
// does not fit the SGF grammar otherwise (trees then hold what was read up to there).
void ParseSgf(const std::vector<TSGFLexeme>& lexemes, TSGFGameTreeList& trees, std::string& error);

}  // namespace qz
