#include "record/sgf/sgf_record_builder.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "record/text/record_text_reader.h"

namespace qz {
namespace {

// The frames the record text puts around variations, comments and marks.
constexpr std::string_view kVariationStart = "<V ", kVariationEnd = " /V>";
constexpr std::string_view kTopLineStart = "<R ", kTopLineEnd = "/R>";
constexpr std::string_view kCommentStart = "<C ", kCommentEnd = "/C>";
constexpr std::string_view kMarksStart = "<T ", kMarksEnd = " /T>";
constexpr std::size_t kVariationFrameBytes = kVariationStart.size() + kVariationEnd.size();
constexpr std::size_t kTagsFrameBytes = kCommentStart.size() + kCommentEnd.size() + kMarksStart.size() + kMarksEnd.size();

// Appends more to into, a line break between them when both hold text.
void AppendComment(std::string& into, std::string_view more) {
  if (more.empty()) return;
  if (!into.empty()) into += kSgfCommentLineBreak;
  into += more;
}

}  // namespace

SgfOverLimit::SgfOverLimit()
    : std::length_error("the file holds more than " + std::to_string(kMostRecordMoves) +
                        " moves, the most a record may hold") {}

std::size_t SgfRecordNodesOf(std::string_view stones) {
  return stones.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(stones.begin(), stones.end(), ';'));
}

void CountSgfRecordNodes(std::size_t& count, std::size_t nodes) {
  count += nodes;
  if (count > kMostRecordMoves) throw SgfOverLimit();
}

void SgfRecordBuilder::Carry(std::unique_ptr<Tags>& to, std::unique_ptr<Tags> from, bool before) {
  if (!from) return;
  if (!to) {
    to = std::move(from);
    return;
  }
  // The node that gives its tags away is dropped, so they are moved, never copied: along a
  // chain of such nodes the tags gather in one place, and each step costs what it adds.
  if (before) {
    AppendComment(from->comment, to->comment);
    to->comment = std::move(from->comment);
  } else {
    AppendComment(to->comment, from->comment);
  }
  to->marks.Join(std::move(from->marks), before);
}

SgfRecordBuilder::Node SgfRecordBuilder::Append(Node parent) {
  if (count_ == kNoNode) throw std::length_error("too many SGF nodes");
  if ((count_ & kChunkMask) == 0) chunks_.push_back(std::make_unique<FlatNode[]>(kChunkMask + 1));
  const Node index = count_++;
  FlatNode& owner = parent != kNoNode ? At(parent) : roots_;
  if (owner.lastChild != kNoNode) ++laterChildren_;
  (owner.lastChild != kNoNode ? At(owner.lastChild).nextSibling : owner.firstChild) = index;
  owner.lastChild = index;
  // A node without stones hands its comment and marks to its first child, as Resolve would, as
  // soon as it has one: along a chain of such nodes they are then held once, the marks each
  // once on a point, instead of once a node until the tree is complete.
  if (parent != kNoNode && owner.firstChild == index && owner.stonesLength == 0) At(index).tags = std::move(owner.tags);
  return index;
}

void SgfRecordBuilder::SetText(Node node, SgfNodeText& text) {
  FlatNode& flat = At(node);
  if (text.stones.size() >= kNoNode) throw std::length_error("SGF node too long");
  CountSgfRecordNodes(recordNodes_, SgfRecordNodesOf(text.stones));
  flat.stonesAt = stones_.size();
  flat.stonesLength = static_cast<Node>(text.stones.size());
  stones_ += text.stones;
  text.stones.clear();
  if (text.comment.empty() && text.marks.empty()) return;
  tagBytes_ += text.comment.size() + text.marks.size() + kTagsFrameBytes;
  // After those its parent may have handed on.
  Carry(flat.tags, std::make_unique<Tags>(Tags{std::move(text.comment), SgfMarkItems(std::move(text.marks))}), false);
  text.comment.clear();
  text.marks.clear();
}

std::string SgfRecordBuilder::Build(std::string& startText) {
  startText.clear();
  std::unique_ptr<Tags> start;
  const Node head = Resolve(roots_.firstChild, start);
  if (head == kNoNode) {
    if (start) {
      startText = "I[00]";
      AppendTags(start.get(), startText);
    }
    return {};
  }
  Carry(At(head).tags, std::move(start), true);
  // Nodes with stones that share the first place are alternatives to the first move: the first
  // is the main line, each other one a top-level reference line of its own.
  std::string out;
  // Each node's stones and ";", the tags and a variation block for each child after the first;
  // nodes without stones that pass their children on can add a few more.
  out.reserve(stones_.size() + count_ + tagBytes_ + laterChildren_ * kVariationFrameBytes);
  for (Node line = head; line != kNoNode; line = At(line).nextSibling) {
    ResolveBelow(line);
    if (line != head) out += kTopLineStart;
    Emit(line, out);
    if (line != head) out += kTopLineEnd;
  }
  return out;
}

// The list starting at first as nodes with stones, relinked; returns its new first node. A
// node without stones hands its comment and marks to its own first child and is replaced by
// its children; one without children hands them to leftover (the text of the node that owns
// the list). At the top, where there is no owner, what is left over goes before the first
// node with stones.
SgfRecordBuilder::Node SgfRecordBuilder::Resolve(Node first, std::unique_ptr<Tags>& leftover) {
  Node head = kNoNode, tail = kNoNode;
  pending_.clear();  // the siblings still to visit after a replaced node's children
  Node at = first;
  while (at != kNoNode || !pending_.empty()) {
    if (at == kNoNode) {
      at = pending_.back();
      pending_.pop_back();
      continue;
    }
    FlatNode& node = At(at);
    const Node next = node.nextSibling;
    if (node.stonesLength != 0) {
      node.nextSibling = kNoNode;
      (tail == kNoNode ? head : At(tail).nextSibling) = at;
      tail = at;
      at = next;
    } else if (node.firstChild == kNoNode) {
      Carry(leftover, std::move(node.tags), false);
      at = next;
    } else {
      Carry(At(node.firstChild).tags, std::move(node.tags), true);
      pending_.push_back(next);
      at = node.firstChild;
    }
  }
  return head;
}

// Resolves the children of every node reachable from head.
void SgfRecordBuilder::ResolveBelow(Node head) {
  std::vector<Node> work{head};
  while (!work.empty()) {
    const Node index = work.back();
    work.pop_back();
    At(index).firstChild = Resolve(At(index).firstChild, At(index).tags);
    for (Node child = At(index).firstChild; child != kNoNode; child = At(child).nextSibling)
      work.push_back(child);
  }
}

// Appends the line starting at head (not its siblings) to out: each node's text and tags, its
// variation blocks (the children after the first) and ";", then the first child's line.
// Iterative, since variations may nest as deep as the file does.
void SgfRecordBuilder::Emit(Node head, std::string& out) const {
  using Item = std::variant<std::string_view, Node>;  // literal text or a line to write
  std::vector<Item> work{head};
  std::vector<Node> variations;
  while (!work.empty()) {
    const Item item = work.back();
    work.pop_back();
    if (const auto* literal = std::get_if<std::string_view>(&item)) {
      out += *literal;
      continue;
    }
    // The line runs on node by node until a node with variations: its blocks go through the
    // work list, followed by its ";" and the rest of the line.
    for (Node at = std::get<Node>(item); at != kNoNode;) {
      const FlatNode& node = At(at);
      out.append(stones_, node.stonesAt, node.stonesLength);
      AppendTags(node.tags.get(), out);
      const Node next = node.firstChild;
      if (next == kNoNode || At(next).nextSibling == kNoNode) {
        out += ';';
        at = next;
        continue;
      }
      work.emplace_back(next);
      work.emplace_back(std::string_view(";"));
      variations.clear();
      for (Node v = At(next).nextSibling; v != kNoNode; v = At(v).nextSibling) variations.push_back(v);
      for (auto v = variations.rbegin(); v != variations.rend(); ++v) {
        work.emplace_back(kVariationEnd);
        work.emplace_back(*v);
        work.emplace_back(kVariationStart);
      }
      break;
    }
  }
}

void SgfRecordBuilder::AppendTags(const Tags* tags, std::string& out) {
  if (tags == nullptr) return;
  if (!tags->comment.empty()) out.append(kCommentStart).append(tags->comment).append(kCommentEnd);
  if (!tags->marks.Text().empty()) out.append(kMarksStart).append(tags->marks.Text()).append(kMarksEnd);
}

}  // namespace qz
