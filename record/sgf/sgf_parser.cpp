/*
 * Turns SGF tokens or raw text into syntax trees: the parser checks each token's place and calls
 * the builder, which tracks the open tree and node through raw pointers.
 */
#include "record/sgf/sgf_parser.h"

namespace qz {
namespace {

// Builds the syntax tree.
class TreeListBuilder {
 public:
  explicit TreeListBuilder(TSGFGameTreeList& trees) : trees_(trees) {}

  void OpenTree() {
    if (tree_ == nullptr) {
      trees_.push_back(std::make_unique<TSGFGameTree>());
      tree_ = trees_.back().get();
    } else {
      tree_->GameTrees.push_back(std::make_unique<TSGFGameTree>());
      // These pointers survive growth of the GameTrees vectors, since only the owning unique_ptrs
      // move.
      open_.push_back(tree_);
      tree_ = tree_->GameTrees.back().get();
    }
  }
  void CloseTree() {
    if (open_.empty()) {
      // A top-level tree closed; null makes the next OpenTree add to trees_.
      tree_ = nullptr;
    } else {
      tree_ = open_.back();
      open_.pop_back();
    }
  }
  // After CloseTree, node_ still points into the closed tree; the parser refuses properties and
  // values until NewNode resets it.
  void NewNode() { node_ = &tree_->Nodes.emplace_back(); }
  void NewProperty(std::string_view ident) { node_->Properties.emplace_back().Ident = ident; }
  void AddValue(std::string_view value) { node_->Properties.back().Values.emplace_back(value); }

 private:
  TSGFGameTreeList& trees_;
  std::vector<TSGFGameTree*> open_;  // the trees enclosing the current one, outermost first
  TSGFGameTree* tree_ = nullptr;
  TSGFNode* node_ = nullptr;
};

}  // namespace

void ParseSgf(const std::vector<TSGFLexeme>& lexemes, TSGFGameTreeList& trees, std::string& error) {
  trees.clear();
  error.clear();
  TreeListBuilder builder(trees);
  sgf_parsing::SgfParser parser(builder);
  for (const TSGFLexeme& token : lexemes) {
    if (const char* message = parser.Feed(token.tokenType, token.data)) {
      error = message;
      return;
    }
  }
  // An empty token list passes, giving no trees and no error.
  if (!parser.Closed()) error = "Game tree did not close properly.";
}

void ReadSgf(std::string_view text, TSGFGameTreeList& trees, std::string& error) {
  trees.clear();
  TreeListBuilder builder(trees);
  error = ReadSgfInto(text, builder);
}

}  // namespace qz
