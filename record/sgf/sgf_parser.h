#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "record/sgf/sgf_tree.h"

namespace qz {

// Receives the structure of SGF text as the parser accepts it, in file order: a game tree
// opens (top-level or inside the current one), a node starts in the current tree, a property
// starts in the current node, a value is added to the current property, the current tree
// closes. Data is valid only during the call.
class SgfTreeBuilder {
 public:
  virtual ~SgfTreeBuilder() = default;
  virtual void OpenTree() = 0;
  virtual void CloseTree() = 0;
  virtual void NewNode() = 0;
  virtual void NewProperty(std::string_view ident) = 0;
  virtual void AddValue(std::string_view value) = 0;
};

// Builds the game trees of a token list. trees is cleared first and receives the top-level
// trees in file order; error is empty on success and holds the message of the first token that
// does not fit the SGF grammar otherwise (trees then hold what was read up to there).
void ParseSgf(const std::vector<TSGFLexeme>& lexemes, TSGFGameTreeList& trees, std::string& error);

// LexSgf and ParseSgf in one pass, each token parsed as soon as it is lexed, with no token list:
// trees and error as ParseSgf gives them for LexSgf's tokens, and the lexer's error when
// lexing fails (before the parser's, as when lexing runs first).
void ReadSgf(std::string_view text, TSGFGameTreeList& trees, std::string& error);

// The same pass handing the structure to builder in place of a tree; returns the error
// ReadSgf gives. After the first error builder receives nothing more.
[[nodiscard]] std::string ReadSgfInto(std::string_view text, SgfTreeBuilder& builder);

}  // namespace qz
