#pragma once
#include <string>
#include <vector>

namespace qz {

// The message shown when the library tree's text is empty.
inline constexpr const char* kEmptyLibraryMessage = "数据不能为空";
// The library package's entry holding the library tree.
inline constexpr const char* kLibraryTreeEntry = "total.txt";

// One row of the library tree (by textbook).
struct TLibraryNode {
  std::string name;   // the row text
  std::string value;  // the node's fragment of the value path
  // The value path of the node: the value of every node from its top-level ancestor down to it,
  // each followed by "`", empty values left out.
  std::string workPath;
  std::vector<TLibraryNode> children;  // empty for a leaf
};

// The library tree read from its text, and whether the text was empty (the caller then shows
// kEmptyLibraryMessage).
struct TLibraryTree {
  std::vector<TLibraryNode> nodes;
  bool emptyText = false;
};

// Reads the library tree: a JSON object whose member "children" is an array of nodes, each an
// object with "name", "value" and "children" (an array of nodes). "name" and "value" are read
// in their JSON-escaped form: the value's JSON text without its first and last character. A
// child node that is malformed (not an object, empty, a member missing, "children" not an
// array) is left out with its subtree; a malformed top-level node ends the reading, the nodes
// before it stay. Text that is not such an object, or nests deeper than kMaxLibraryDepth,
// gives no nodes. Failures are logged.
[[nodiscard]] TLibraryTree BuildLibraryTree(const std::string& text);

// The deepest nesting of JSON arrays and objects the library tree may have.
inline constexpr int kMaxLibraryDepth = 200;

}  // namespace qz
