#include "record/sgf/sgf_parser.h"

#include "record/sgf/sgf_lexer.h"

namespace qz {
namespace {

enum class ParseState { BetweenTrees, TreeOpened, AfterIdent, InSequence };

class SgfParser {
 public:
  explicit SgfParser(TSGFGameTreeList& trees) : trees_(trees) {}

  // Feeds one token, whose data may be moved from; returns the error message, empty when the
  // token fits.
  std::string Feed(SGFTokenType type, std::string&& data) {
    switch (state_) {
      case ParseState::BetweenTrees:
        if (type != SGFTokenType::tokenTypeGameTreeStart) return "Collection must start with a new game tree.";
        trees_.push_back(std::make_unique<TSGFGameTree>());
        tree_ = trees_.back().get();
        state_ = ParseState::TreeOpened;
        return {};
      case ParseState::TreeOpened:
        if (type != SGFTokenType::tokenTypeNode) return "New node must be next after game tree has started.";
        NewNode();
        return {};
      case ParseState::AfterIdent:
        if (type != SGFTokenType::tokenTypePropertyValue) return "After property ident there must be a value.";
        property_->Values.push_back(std::move(data));
        state_ = ParseState::InSequence;
        return {};
      case ParseState::InSequence:
        return InSequence(type, std::move(data));
    }
    return {};
  }

  [[nodiscard]] bool Closed() const { return state_ == ParseState::BetweenTrees; }

 private:
  std::string InSequence(SGFTokenType type, std::string&& data) {
    switch (type) {
      case SGFTokenType::tokenTypeGameTreeStart: {
        tree_->GameTrees.push_back(std::make_unique<TSGFGameTree>());
        open_.push_back(tree_);
        tree_ = tree_->GameTrees.back().get();
        node_ = nullptr;
        property_ = nullptr;
        state_ = ParseState::TreeOpened;
        return {};
      }
      case SGFTokenType::tokenTypeGameTreeEnd:
        node_ = nullptr;
        property_ = nullptr;
        if (open_.empty()) {
          tree_ = nullptr;
          state_ = ParseState::BetweenTrees;
        } else {
          tree_ = open_.back();
          open_.pop_back();
        }
        return {};
      case SGFTokenType::tokenTypeNode:
        NewNode();
        return {};
      case SGFTokenType::tokenTypePropertyIdent:
        // After a closed sub-tree there is no node the property could belong to.
        if (node_ == nullptr) return "New node must be next after game tree has started.";
        property_ = &node_->Properties.emplace_back();
        property_->Ident = std::move(data);
        state_ = ParseState::AfterIdent;
        return {};
      case SGFTokenType::tokenTypePropertyValue:
        if (property_ == nullptr) return "Cannot have property value without property ident.";
        property_->Values.push_back(std::move(data));
        return {};
      case SGFTokenType::tokenTypeUnknown:
        break;  // LexSgf never gives one; a hand-made list carrying one is refused below
    }
    return "Game tree did not close properly.";
  }

  void NewNode() {
    tree_->Nodes.emplace_back();
    node_ = &tree_->Nodes.back();
    property_ = nullptr;
    state_ = ParseState::InSequence;
  }

  TSGFGameTreeList& trees_;
  std::vector<TSGFGameTree*> open_;  // the trees enclosing the current one, outermost first
  TSGFGameTree* tree_ = nullptr;
  TSGFNode* node_ = nullptr;
  TSGFProperty* property_ = nullptr;
  ParseState state_ = ParseState::BetweenTrees;
};

// Parses tokens as the lexer hands them on; after the first error the rest are only counted
// out, so that a later lexer error can still take precedence.
class ParsingSink final : public SgfTokenSink {
 public:
  explicit ParsingSink(TSGFGameTreeList& trees) : parser_(trees) {}

  void Token(SGFTokenType type, std::string&& data, int, int) override {
    if (error_.empty()) error_ = parser_.Feed(type, std::move(data));
  }

  // The parser's error after the last token, empty when every tree closed.
  [[nodiscard]] std::string Finish() const {
    if (!error_.empty()) return error_;
    return parser_.Closed() ? std::string() : "Game tree did not close properly.";
  }

 private:
  SgfParser parser_;
  std::string error_;
};

}  // namespace

void ParseSgf(const std::vector<TSGFLexeme>& lexemes, TSGFGameTreeList& trees, std::string& error) {
  trees.clear();
  error.clear();
  SgfParser parser(trees);
  for (const TSGFLexeme& token : lexemes) {
    error = parser.Feed(token.tokenType, std::string(token.data));
    if (!error.empty()) return;
  }
  if (!parser.Closed()) error = "Game tree did not close properly.";
}

void ReadSgf(std::string_view text, TSGFGameTreeList& trees, std::string& error) {
  trees.clear();
  ParsingSink sink(trees);
  error = LexSgfInto(text, sink);
  if (error.empty()) error = sink.Finish();
}

}  // namespace qz
