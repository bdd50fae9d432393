#include "record/sgf/sgf_parser.h"

#include "record/sgf/sgf_lexer.h"

namespace qz {
namespace {

enum class ParseState { BetweenTrees, TreeOpened, AfterIdent, InSequence };

// Checks tokens against the SGF grammar and hands what they build to a builder.
class SgfParser {
 public:
  explicit SgfParser(SgfTreeBuilder& builder) : builder_(builder) {}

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

  SgfTreeBuilder& builder_;
  int depth_ = 0;  // the trees enclosing the current one
  bool hasNode_ = false;
  bool hasProperty_ = false;
  ParseState state_ = ParseState::BetweenTrees;
};

// Builds the syntax tree.
class TreeListBuilder final : public SgfTreeBuilder {
 public:
  explicit TreeListBuilder(TSGFGameTreeList& trees) : trees_(trees) {}

  void OpenTree() override {
    if (tree_ == nullptr) {
      trees_.push_back(std::make_unique<TSGFGameTree>());
      tree_ = trees_.back().get();
    } else {
      tree_->GameTrees.push_back(std::make_unique<TSGFGameTree>());
      open_.push_back(tree_);
      tree_ = tree_->GameTrees.back().get();
    }
  }
  void CloseTree() override {
    if (open_.empty()) {
      tree_ = nullptr;
    } else {
      tree_ = open_.back();
      open_.pop_back();
    }
  }
  void NewNode() override { node_ = &tree_->Nodes.emplace_back(); }
  void NewProperty(std::string_view ident) override { node_->Properties.emplace_back().Ident = ident; }
  void AddValue(std::string_view value) override { node_->Properties.back().Values.emplace_back(value); }

 private:
  TSGFGameTreeList& trees_;
  std::vector<TSGFGameTree*> open_;  // the trees enclosing the current one, outermost first
  TSGFGameTree* tree_ = nullptr;
  TSGFNode* node_ = nullptr;
};

// Parses tokens as the lexer hands them on; after the first error the rest are only counted
// out, so that a later lexer error can still take precedence.
class ParsingSink final : public SgfTokenSink {
 public:
  explicit ParsingSink(SgfTreeBuilder& builder) : parser_(builder) {}

  void Token(SGFTokenType type, std::string_view data, int, int) override {
    if (error_ == nullptr) error_ = parser_.Feed(type, data);
  }

  // The parser's error after the last token, empty when every tree closed.
  [[nodiscard]] std::string Finish() const {
    if (error_ != nullptr) return error_;
    return parser_.Closed() ? std::string() : "Game tree did not close properly.";
  }

 private:
  SgfParser parser_;
  const char* error_ = nullptr;
};

}  // namespace

void ParseSgf(const std::vector<TSGFLexeme>& lexemes, TSGFGameTreeList& trees, std::string& error) {
  trees.clear();
  error.clear();
  TreeListBuilder builder(trees);
  SgfParser parser(builder);
  for (const TSGFLexeme& token : lexemes) {
    if (const char* message = parser.Feed(token.tokenType, token.data)) {
      error = message;
      return;
    }
  }
  if (!parser.Closed()) error = "Game tree did not close properly.";
}

std::string ReadSgfInto(std::string_view text, SgfTreeBuilder& builder) {
  ParsingSink sink(builder);
  std::string error = LexSgfInto(text, sink);
  if (error.empty()) error = sink.Finish();
  return error;
}

void ReadSgf(std::string_view text, TSGFGameTreeList& trees, std::string& error) {
  trees.clear();
  TreeListBuilder builder(trees);
  error = ReadSgfInto(text, builder);
}

}  // namespace qz
