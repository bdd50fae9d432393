/*
 * Builds path texts by climbing from a node to the top of its tree and writing the lines back in
 * top-down order. The public writers share PathText and differ in the node text form they pass and
 * in whether top-level heads are left out. CutNextStepNode takes such a text apart again from the
 * front, and StripTagBlocks drops the tags.
 */
#include "record/text/path_text.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/text.h"
#include "record/text/angle_blocks.h"
#include "record/text/record_text_writer.h"
#include "record/tree/steps.h"

namespace qz {
namespace {

constexpr std::size_t kNpos = std::string_view::npos;

std::string PathText(const TStepNode& node, const TStepNode* StartP, TNodeTextForm form, bool skipTopHeads,
                     TNodeTextStyle style) {
  // The node each line part ends with, from node's own line up to the top-level line.
  std::vector<const TStepNode*> partEnds;
  // A line's parent is the node it branches from, so each step climbs one level. For the second
  // move of a variation on main move 2, partEnds is that move, then main move 2; walking it
  // backwards writes main moves 1 and 2 before the variation's two.
  for (const TStepNode* end = &node; end; end = end->parent() ? end->parent()->parent() : nullptr)
    partEnds.push_back(end);
  std::string out;
  for (auto it = partEnds.rbegin(); it != partEnds.rend(); ++it) {
    const TStepNode* end = *it;
    const TSteps* line = end->parent();
    const bool topLevel = !line || !line->parent();
    std::string part;
    for (const TStepNode* n = line ? line->HeadNode() : end; n; n = n->nextNode()) {
      const bool skipped = skipTopHeads && topLevel && line && n == line->HeadNode() && n != &node;
      if (!skipped) part += form(*n, style);
      if (n == end) break;
    }
    // Any other StartP, even one on the path, adds no braces.
    if (end == &node && StartP == &node) part = "{" + part + "}";
    out += part;
  }
  return out;
}

// End of a legacy node "]" count blocks: from pos (after the "]" or its tags), the count up to
// the next "<", that many balanced blocks and one more character.
std::size_t LegacyCountEnd(std::string_view text, std::size_t pos) {
  const std::size_t open = text.find('<', pos);
  if (open == kNpos) return text.size();
  const std::string_view digits = TrimView(text.substr(pos, open - pos));
  unsigned count = 0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), count).ec != std::errc()) count = 0;
  pos = open;
  // With "B[PD]2<a><b>;W" and pos 5, the count is 2, the blocks end at 12 and the result is 13,
  // just past the ";". A count larger than the blocks present stops when no "<" is left.
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t start = text.find('<', pos);
    if (start == kNpos) break;
    pos = FindBlockEnd(text, start + 1);
    if (pos == kNpos) return text.size();
  }
  return std::min(pos + 1, text.size());
}

}  // namespace

std::string PathTextInForm(const TStepNode& node, const TStepNode* StartP, TNodeTextForm form,
                           TNodeTextStyle style) {
  return PathText(node, StartP, form, false, style);
}

std::string StepStrToTop(const TStepNode& node, const TStepNode* StartP, TNodeTextStyle style) {
  const TNodeTextForm form = style == TNodeTextStyle::Judging ? &GetCorStrWithColor : &GetCorStrWithColor_EX;
  return PathText(node, StartP, form, false, style);
}

std::string StepStrToTopWithComment(const TStepNode& node, const TStepNode* StartP, TNodeTextStyle style) {
  return PathText(node, StartP, &GetCorStrWithColor_Comment, false, style);
}

std::string StepStrToTop_pure(const TStepNode& node, TNodeTextStyle style) {
  return PathText(node, nullptr, &sgfstr_pure, true, style);
}

std::string_view CutNextStepNode(std::string_view& text) {
  if (text.empty()) return {};
  // Without a "]" the whole remaining text is the last node.
  std::size_t taken = text.size();
  const std::size_t close = text.find(']');
  if (close != kNpos) {
    std::size_t pos = close + 1;
    if (pos < text.size() && text[pos] == ';') {
      taken = text.find(';') + 1;
    } else {
      while (pos < text.size() && text[pos] == '<') {  // tag blocks, each up to its first ">"
        const std::size_t end = text.find('>', pos);
        pos = end == kNpos ? text.size() : end + 1;
      }
      // A ";" right after the tags ends the node; anything else there is read as a legacy count.
      taken = (pos < text.size() && text[pos] == ';') ? pos + 1 : LegacyCountEnd(text, pos);
    }
  }
  const std::string_view node = text.substr(0, taken);
  text.remove_prefix(taken);
  return node;
}

std::string StripTagBlocks(std::string_view text) {
  text = TrimView(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '<') {
      out += text[i++];
      continue;
    }
    // Starts past the "<" because the default depth of 1 already counts it. Nested blocks go with
    // their outer one: "a<b<c>d>e" gives "ae".
    const std::size_t end = FindBlockEnd(text, i + 1);
    if (end == kNpos) {
      out += text.substr(i);
      break;
    }
    i = end;
  }
  return out;
}

}  // namespace qz
