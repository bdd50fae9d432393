#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "record/sgf/sgf_convert.h"
#include "record/sgf/sgf_tree.h"

namespace qz {

// Raised by an import whose first game tree gives more record nodes (moves, passes and setup
// nodes, variations included) than a record may hold (kMostRecordMoves): nothing past that is converted.
class SgfOverLimit : public std::length_error {
 public:
  SgfOverLimit();
};

// The record nodes of a node's stone text (nodes joined by ";"; none when empty).
[[nodiscard]] std::size_t SgfRecordNodesOf(std::string_view stones);

// Adds nodes to count; SgfOverLimit when that passes what a record may hold.
void CountSgfRecordNodes(std::size_t& count, std::size_t nodes);

// What joins the values of a comment, and comments carried from one node to another.
inline constexpr std::string_view kSgfCommentLineBreak = "\n";

// Builds the record text of a game tree from the texts of its nodes, given in file order with
// their places in the tree: its first line of play becomes the main line, every other branch a
// variation block, except that alternatives to the first move become top-level reference lines
// ("<R …/R>" after the main line, the record text's form for further top-level lines); nodes
// without stones pass their comment and marks on.
class SgfRecordBuilder {
 public:
  using Node = std::uint32_t;  // a node's number, in the order they were added
  static constexpr Node kNoNode = static_cast<Node>(-1);

  // Adds a node as the last child of parent (kNoNode: a first node of the tree) and returns it.
  Node Append(Node parent);
  // Gives node its text, taken out of text, which is left empty. SgfOverLimit when the texts
  // given hold more record nodes than a record may hold.
  void SetText(Node node, SgfNodeText& text);

  // The record text; startText receives the start position's node text ("I[00]" and tags) when
  // no node of the tree has stones to carry the comments and marks found.
  std::string Build(std::string& startText);

 private:
  // The tree as a graph of nodes, each with its children in file order (the next node of its
  // sequence, or the first nodes of the sub-trees that follow it) as a list linked through
  // nextSibling, so that a node costs no allocation of its own.
  // A node's comment and marks, which most nodes do not have: apart, so that a move costs
  // little more than its stone text.
  struct Tags {
    std::string comment;
    SgfMarkItems marks;
  };

  struct FlatNode {
    std::size_t stonesAt = 0;    // where its stone text starts in stones_
    std::unique_ptr<Tags> tags;  // null when both are empty
    Node stonesLength = 0;
    Node firstChild = kNoNode;
    Node lastChild = kNoNode;
    Node nextSibling = kNoNode;
  };

  // The comment and marks of a node without stones travel to a neighbour, before (or after)
  // the neighbour's own.
  static void Carry(std::unique_ptr<Tags>& to, std::unique_ptr<Tags> from, bool before);
  Node Resolve(Node first, std::unique_ptr<Tags>& leftover);
  void ResolveBelow(Node head);
  void Emit(Node head, std::string& out) const;
  static void AppendTags(const Tags* tags, std::string& out);

  FlatNode& At(Node node) { return chunks_[node >> kChunkBits][node & kChunkMask]; }
  const FlatNode& At(Node node) const { return chunks_[node >> kChunkBits][node & kChunkMask]; }

  // The nodes in chunks of 256: a long game's nodes are never moved, and a node is found with a
  // shift and a mask.
  static constexpr unsigned kChunkBits = 8;
  static constexpr Node kChunkMask = (Node{1} << kChunkBits) - 1;
  std::vector<std::unique_ptr<FlatNode[]>> chunks_;
  Node count_ = 0;
  FlatNode roots_;              // only its list of children: the first nodes of the tree
  std::string stones_;          // the stone texts of all nodes, one after another
  std::size_t tagBytes_ = 0;    // what the nodes' tags will write, at most
  std::size_t laterChildren_ = 0;  // the nodes that follow a sibling
  std::size_t recordNodes_ = 0;    // the record nodes of the stone texts given
  std::vector<Node> pending_;
};

}  // namespace qz
