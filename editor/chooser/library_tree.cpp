#include "editor/chooser/library_tree.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "editor/chooser/log_utils.h"
#include "platform/text.h"

namespace qz {
namespace {

using Json = nlohmann::json;
constexpr std::string_view kTag = "TLibraryTree";

// The deepest nesting of arrays and objects in a JSON text (brackets inside strings ignored).
// Checked before parsing so that a hostile tree cannot exhaust the stack of the recursive
// readers below.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// A member's value as the library reads it: its JSON text without the first and last
// character. Strings are written with exactly eight characters escaped (backspace, tab, line
// feed, form feed, carriage return, double quote, "/" and "\"), every other character as itself.
std::string RawJsonText(const Json& value) {
  if (value.is_string()) {
    std::string text;
    for (const char c : value.get_ref<const std::string&>()) {
      switch (c) {
        case '\b': text += "\\b"; break;
        case '\t': text += "\\t"; break;
        case '\n': text += "\\n"; break;
        case '\f': text += "\\f"; break;
        case '\r': text += "\\r"; break;
        case '"': text += "\\\""; break;
        case '/': text += "\\/"; break;
        case '\\': text += "\\\\"; break;
        default: text += c;
      }
    }
    return text;
  }
  const std::string text = value.dump();
  return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
}

// A node and its subtree; nothing when the node is malformed.
std::optional<TLibraryNode> CreateLibraryItem(const Json& node, const std::string& parentPath) {
  if (!node.is_object() || node.empty()) return std::nullopt;
  const auto name = node.find("name");
  const auto value = node.find("value");
  const auto children = node.find("children");
  if (name == node.end() || value == node.end() || children == node.end() || !children->is_array())
    return std::nullopt;
  TLibraryNode item;
  item.name = RawJsonText(*name);
  item.value = RawJsonText(*value);
  item.workPath = item.value.empty() ? parentPath : parentPath + item.value + "`";
  for (const Json& child : *children)
    if (std::optional<TLibraryNode> row = CreateLibraryItem(child, item.workPath))
      item.children.push_back(std::move(*row));
  return item;
}

}  // namespace

TLibraryTree BuildLibraryTree(const std::string& text) {
  TLibraryTree tree;
  if (Trim(text).empty()) {
    tree.emptyText = true;
    return tree;
  }
  if (NestingDepth(text) > kMaxLibraryDepth) {
    LogError(kTag, "BuildLibraryTree", "the tree nests too deep");
    return tree;
  }
  const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object() || !root.contains("children") || !root["children"].is_array()) {
    LogError(kTag, "BuildLibraryTree", "the text is not an object with a \"children\" array");
    return tree;
  }
  for (const Json& node : root["children"]) {
    std::optional<TLibraryNode> row = CreateLibraryItem(node, "");
    if (!row) {
      LogError(kTag, "BuildLibraryTree", "a malformed top-level node ends the tree");
      break;
    }
    tree.nodes.push_back(std::move(*row));
  }
  return tree;
}

}  // namespace qz
