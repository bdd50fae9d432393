/*
 * Runs SGF text through the lexer and then the parser, and compares the resulting trees, or the
 * error text, with what is expected. Most cases are compared as strings: the trees are written
 * back in SGF form, which shows order and nesting together. The last two tests call both stages
 * directly, because they need the trees after an error or at a depth unsuited to recursion.
 */
#include "record/sgf/sgf_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "record/sgf/sgf_lexer.h"

namespace qz {
namespace {

// Writes a tree back in SGF form (values unescaped), so that structure reads at a glance.
std::string Describe(const TSGFGameTree& tree) {
  std::string out = "(";
  for (const TSGFNode& node : tree.Nodes) {
    out += ';';
    for (const TSGFProperty& property : node.Properties) {
      out += property.Ident;
      for (const std::string& value : property.Values) out += "[" + value + "]";
    }
  }
  // Sub-trees are written after all nodes of their tree, wherever they stood in the text. The
  // recursion goes one call deeper per nesting level, so this suits shallow trees only.
  for (const auto& sub : tree.GameTrees) out += Describe(*sub);
  return out + ")";
}

// The trees of a text as SGF, or "error: " and the first error of lexing or parsing.
std::string Parse(std::string_view text) {
  std::vector<TSGFLexeme> lexemes;
  std::string error;
  LexSgf(text, lexemes, error);
  // The different prefix keeps a lexer failure from passing as one of the parser errors expected
  // below.
  if (!error.empty()) return "lex error: " + error;
  TSGFGameTreeList trees;
  ParseSgf(lexemes, trees, error);
  if (!error.empty()) return "error: " + error;
  std::string out;
  for (const auto& tree : trees) out += Describe(*tree);
  return out;
}

TEST(SgfParser, BuildsTreesNodesAndPropertiesInFileOrder) {
  const struct {
    std::string text;
    std::string trees;
  } cases[] = {
      {"(;GM[1]SZ[19];B[aa];W[bb])", "(;GM[1]SZ[19];B[aa];W[bb])"},
      {"(;A[1](;B[2];C[3](;E[5]))(;D[4][x]))(;F[6])", "(;A[1](;B[2];C[3](;E[5]))(;D[4][x]))(;F[6])"},
      {"(;AB[aa][bb]AB[cc])", "(;AB[aa][bb]AB[cc])"},
      // A node after a closed sub-tree joins the enclosing tree's sequence.
      {"(;B[aa](;W[bb]);B[cc])", "(;B[aa];B[cc](;W[bb]))"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.trees) << c.text;
}

TEST(SgfParser, ErrorTexts) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {";B[aa]", "Collection must start with a new game tree."},
      {")", "Collection must start with a new game tree."},
      {"(B[aa])", "New node must be next after game tree has started."},
      {"()", "New node must be next after game tree has started."},
      {"(;B[aa]())", "New node must be next after game tree has started."},
      // A property after a closed sub-tree has no node to belong to.
      {"(;B[aa](;W[bb])C[x])", "New node must be next after game tree has started."},
      {"(;B;W[aa])", "After property ident there must be a value."},
      {"(;B)", "After property ident there must be a value."},
      {"(;[x])", "Cannot have property value without property ident."},
      {"(;B[aa](;W[bb])[x])", "Cannot have property value without property ident."},
      {"(;B[aa]", "Game tree did not close properly."},
      {"(;B[aa](;W[bb])", "Game tree did not close properly."},
      {"(;B[", "Game tree did not close properly."},
  };
  // The case "(;B[" reaches the parser because the lexer reports no error for a value left open
  // with nothing in it. The identifier is then the last token, and the unclosed tree is reported,
  // whereas "(;B)" reports the missing value.
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), "error: " + c.error) << c.text;
}

TEST(SgfParser, KeepsWhatWasReadBeforeAnError) {
  std::vector<TSGFLexeme> lexemes;
  std::string error;
  LexSgf("(;B[aa];W[bb]", lexemes, error);
  TSGFGameTreeList trees;
  ParseSgf(lexemes, trees, error);
  EXPECT_EQ(error, "Game tree did not close properly.");
  ASSERT_EQ(trees.size(), 1u);
  // The closing bracket comes from Describe, which adds one to each tree; the input has none.
  EXPECT_EQ(Describe(*trees[0]), "(;B[aa];W[bb])");
}

TEST(SgfParser, DeepNestingNeitherOverflowsNorLeaks) {
  constexpr int kDepth = 200000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "(;B[aa]";
  text += std::string(kDepth, ')');
  std::vector<TSGFLexeme> lexemes;
  std::string error;
  LexSgf(text, lexemes, error);
  TSGFGameTreeList trees;
  ParseSgf(lexemes, trees, error);
  EXPECT_EQ(error, "");
  int depth = 0;
  // Walks down in a loop, as Describe would recurse 200000 calls deep. Each tree here has at most
  // one sub-tree, so following the first visits them all: "(;B[aa](;B[aa]))" would count 2.
  for (const TSGFGameTree* tree = trees.front().get(); tree != nullptr;
       tree = tree->GameTrees.empty() ? nullptr : tree->GameTrees.front().get())
    ++depth;
  EXPECT_EQ(depth, kDepth);
  trees.clear();  // the destructor must not recurse once per level
}

}  // namespace
}  // namespace qz
