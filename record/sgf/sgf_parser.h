#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "record/sgf/sgf_lexer.h"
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

// The parser's parts; ReadSgfInto below is its entry.
namespace sgf_parsing {

enum class ParseState { BetweenTrees, TreeOpened, AfterIdent, InSequence };

// Checks tokens against the SGF grammar and hands what they build to a builder.
template <typename Builder>
class SgfParser {
 public:
  explicit SgfParser(Builder& builder) : builder_(builder) {}

  // Feeds one token; returns the error message, null when the
  // token fits.
  const char* Feed(SGFTokenType type, std::string_view data) {
    switch (state_) {
      case ParseState::BetweenTrees:
        if (type != SGFTokenType::tokenTypeGameTreeStart) return "Collection must start with a new game tree.";
        builder_.OpenTree();
        state_ = ParseState::TreeOpened;
        return nullptr;
      case ParseState::TreeOpened:
        if (type != SGFTokenType::tokenTypeNode) return "New node must be next after game tree has started.";
        NewNode();
        return nullptr;
      case ParseState::AfterIdent:
        if (type != SGFTokenType::tokenTypePropertyValue) return "After property ident there must be a value.";
        builder_.AddValue(data);
        state_ = ParseState::InSequence;
        return nullptr;
      case ParseState::InSequence:
        return InSequence(type, data);
    }
    return nullptr;
  }

  [[nodiscard]] bool Closed() const { return state_ == ParseState::BetweenTrees; }

 private:
  const char* InSequence(SGFTokenType type, std::string_view data) {
    switch (type) {
      case SGFTokenType::tokenTypeGameTreeStart:
        builder_.OpenTree();
        ++depth_;
        hasNode_ = hasProperty_ = false;
        state_ = ParseState::TreeOpened;
        return nullptr;
      case SGFTokenType::tokenTypeGameTreeEnd:
        builder_.CloseTree();
        hasNode_ = hasProperty_ = false;
        if (depth_ == 0)
          state_ = ParseState::BetweenTrees;
        else
          --depth_;
        return nullptr;
      case SGFTokenType::tokenTypeNode:
        NewNode();
        return nullptr;
      case SGFTokenType::tokenTypePropertyIdent:
        // After a closed sub-tree there is no node the property could belong to.
        if (!hasNode_) return "New node must be next after game tree has started.";
        builder_.NewProperty(data);
        hasProperty_ = true;
        state_ = ParseState::AfterIdent;
        return nullptr;
      case SGFTokenType::tokenTypePropertyValue:
        if (!hasProperty_) return "Cannot have property value without property ident.";
        builder_.AddValue(data);
        return nullptr;
      case SGFTokenType::tokenTypeUnknown:
        break;  // LexSgf never gives one; a hand-made list carrying one is refused below
    }
    return "Game tree did not close properly.";
  }

  void NewNode() {
    builder_.NewNode();
    hasNode_ = true;
    hasProperty_ = false;
    state_ = ParseState::InSequence;
  }

  Builder& builder_;
  int depth_ = 0;  // the trees enclosing the current one
  bool hasNode_ = false;
  bool hasProperty_ = false;
  ParseState state_ = ParseState::BetweenTrees;
};

// Parses tokens as the lexer hands them on; after the first error the rest are only counted
// out, so that a later lexer error can still take precedence.
template <typename Builder>
class ParsingSink {
 public:
  explicit ParsingSink(Builder& builder) : parser_(builder) {}

  void Token(SGFTokenType type, std::string_view data, int, int) {
    if (error_ == nullptr) error_ = parser_.Feed(type, data);
  }

  // The parser's error after the last token, empty when every tree closed.
  [[nodiscard]] std::string Finish() const {
    if (error_ != nullptr) return error_;
    return parser_.Closed() ? std::string() : "Game tree did not close properly.";
  }

 private:
  SgfParser<Builder> parser_;
  const char* error_ = nullptr;
};

}  // namespace sgf_parsing

// The same pass handing the structure of the text to builder in place of a tree; returns the
// error ReadSgf gives. builder receives it in file order: OpenTree() (a game tree opens,
// top-level or inside the current one), NewNode() (in the current tree), NewProperty(ident) (in
// the current node), AddValue(value) (to the current property), CloseTree(); data is valid only
// during the call. After the first error builder receives nothing more. A template, so that
// each token reaches the builder without an indirect call.
template <typename Builder>
[[nodiscard]] std::string ReadSgfInto(std::string_view text, Builder& builder) {
  sgf_parsing::ParsingSink<Builder> sink(builder);
  std::string error = LexSgfInto(text, sink);
  if (error.empty()) error = sink.Finish();
  return error;
}

}  // namespace qz
