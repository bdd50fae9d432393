#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "record/sgf/sgf_list.h"

// The syntax tree an SGF file is read into: tokens, properties, nodes and game trees, in file
// order. Conversion into record text lives in sgf_convert.h.
namespace qz {

class SgfNodePoints;

enum class SGFTokenType : int {
  tokenTypeGameTreeStart = 0,  // "("
  tokenTypeGameTreeEnd = 1,    // ")"
  tokenTypeNode = 2,           // ";"
  tokenTypePropertyIdent = 3,
  tokenTypePropertyValue = 4,
  tokenTypeUnknown = 5,
};

// One token; data holds an identifier or a value (UTF-8); line and position are where it ended.
struct TSGFLexeme {
  SGFTokenType tokenType = SGFTokenType::tokenTypeUnknown;
  std::string data;
  int line = 0;
  int Position = 0;
};

// What one SGF node gives the record: its stone text (record nodes joined by ";": the setup
// stones as one node, then each move; empty for a node with neither), its comment and its mark
// items.
struct SgfNodeText {
  std::string stones;
  std::string comment;
  std::string marks;
};

// One property and its values in order. The conversions below take the board size, which
// decides which SGF letters are points (see sgf_convert.cpp).
struct TSGFProperty {
  std::string Ident;
  SgfList<std::string> Values;

  // AB/AW: the setup items ("B" or "W" and two board letters) of its points; B/W: the move text
  // ("B[" two board letters "]", "B[WW]" for a pass), empty when the value is no move; any
  // other property: empty.
  [[nodiscard]] std::string SaveToCTNString(int boardSize) const;
  // The same; startText receives the start position as an initial node text ("I[00]" and
  // tags) when the tree has comments or marks but no node with stones to hold them.
  [[nodiscard]] std::string SaveToCTNString(int boardSize, std::string& startText) const;
  // For each point of the values: head and the point's board letters.
  [[nodiscard]] std::string GetSignStr(char head, int boardSize) const;
  // LB: for each value "point:text" whose text ends in a letter: that letter (lower case) and
  // the point's board letters.
  [[nodiscard]] std::string GetAlphaStr(int boardSize) const;
  // SZ: the first value, blanks trimmed, as a decimal number ("n" or the square "n:n"); -1 when
  // it is missing, not a number, too large for an int or a rectangle.
  [[nodiscard]] int GetBoardSize() const;
};

// One node: its properties in file order.
struct TSGFNode {
  SgfList<TSGFProperty> Properties;

  // The node's stones, comment (values joined by line breaks, trimmed; a later C wins) and
  // marks in file order, written into parts. parts.stones may already hold moves of this node
  // converted before its properties (joined by ";"); its other parts must be empty.
  void RecordParts(int boardSize, SgfNodeText& parts) const;
  // The same for a node whose setup stones and marks were partly gathered into points (of the
  // same board size) before: those of its properties join them.
  void RecordParts(int boardSize, SgfNodeText& parts, SgfNodePoints&& points) const;
};

// One game tree: its node sequence and its sub-trees in file order. The parser gives every tree
// at least one node.
class TSGFGameTree {
 public:
  TSGFGameTree() = default;
  // Frees the sub-trees without recursion, so that deeply nested files cannot exhaust the stack.
  ~TSGFGameTree();
  TSGFGameTree(const TSGFGameTree&) = delete;
  TSGFGameTree& operator=(const TSGFGameTree&) = delete;

  // The record text of this tree: its first line of play is the main line, every other branch
  // a variation block; nodes without stones pass their comment and marks on (sgf_convert.cpp).
  [[nodiscard]] std::string SaveToCTNString(int boardSize) const;
  // The same; startText receives the start position as an initial node text ("I[00]" and
  // tags) when the tree has comments or marks but no node with stones to hold them.
  [[nodiscard]] std::string SaveToCTNString(int boardSize, std::string& startText) const;

  std::deque<TSGFNode> Nodes;  // grows in blocks: a long game's nodes are never moved
  std::vector<std::unique_ptr<TSGFGameTree>> GameTrees;
};

using TSGFGameTreeList = std::vector<std::unique_ptr<TSGFGameTree>>;

}  // namespace qz
