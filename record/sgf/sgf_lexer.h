#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "record/sgf/sgf_tree.h"

namespace qz {

// The token type a character opens: "(" 0, ")" 1, ";" 2, "[" 3, anything else 5.
[[nodiscard]] SGFTokenType SgfTokenTypeOf(char ch);

// Receives the tokens of SGF text one at a time, in file order; data is valid only during the
// call. line and position are where the token ended, as in TSGFLexeme.
class SgfTokenSink {
 public:
  virtual ~SgfTokenSink() = default;
  virtual void Token(SGFTokenType type, std::string_view data, int line, int position) = 0;
};

// Cuts SGF text (UTF-8) into tokens and hands each to sink as soon as it is complete; returns
// empty on success and the message of the first bad character otherwise (the tokens before it
// have been handed on). Text outside game trees is skipped when a game tree follows it;
// identifiers may be followed by blanks before their value and may carry the lower-case letters
// of old files, which are dropped.
[[nodiscard]] std::string LexSgfInto(std::string_view text, SgfTokenSink& sink);

// The same into a token list, which is cleared first; error is empty on success.
void LexSgf(std::string_view text, std::vector<TSGFLexeme>& lexemes, std::string& error);

}  // namespace qz
