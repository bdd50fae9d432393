#include "record/text/variation_markers.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "platform/text.h"

namespace qz {
namespace {

using Node = std::uint32_t;
constexpr Node kNil = std::numeric_limits<Node>::max();
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// Texts this long are not record texts; the node indices stay clear of kNil.
constexpr std::size_t kMaxText = std::size_t{kNil} / 2;

bool IsBlank(char ch) { return static_cast<unsigned char>(ch) <= 0x20; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The text under rewrite as a doubly linked list of its characters, so that a rewrite drops and
// moves characters where they are instead of copying the text: the whole rewrite is one pass.
// closer_ holds, for every "<", the ">" that ends its block (depth counted from that "<"), found
// once for the text as read. Each rewrite keeps it right for every "<" a later rewrite can ask
// about: those lie in the first block, the moved variation blocks or after them, and a rewrite
// only drops a block's own "<" and ">" together and moves whole blocks.
//
// Searches for the next "<" remember the stretches without "<" they cross, so that text which
// stays between nested blocks (say a long text between a first block and its variations) is
// crossed in one step by every later search. A stretch holds while its characters stay together
// in order: text linked in within it, or a block run moved away from its middle, voids it, and
// so does dropping its last character.
class TMarkerText {
 public:
  explicit TMarkerText(std::string_view text);

  // Rewrites every pseudo node with marker, first to last as they appear in the text being
  // rewritten; false when one is malformed.
  bool RewriteAll(std::string_view marker, bool& rewrote);
  [[nodiscard]] std::string Text() const;

 private:
  [[nodiscard]] char At(Node node) const { return node == kNil ? '\0' : chars_[node]; }
  [[nodiscard]] Node Next(Node node) const { return node == kNil ? kNil : next_[node]; }
  [[nodiscard]] Node FindOpen(Node from);  // the next "<" at or after from
  [[nodiscard]] std::uint32_t LiveStretch(Node node);  // the valid stretch of node, or kNone
  void VoidStretchOf(Node node);
  [[nodiscard]] Node FindMarker(Node from, std::string_view marker) const;
  [[nodiscard]] Node FindBlockOpen(Node from);
  void Detach(Node first, Node last);  // takes the run first..last out; its inner links stay
  void Unlink(Node node) {
    Detach(node, node);
    dropped_[node] = true;
  }
  void LinkAfter(Node first, Node last, Node where);  // where kNil: at the front
  void TrimEnd();
  // Rewrites the pseudo node whose marker starts at `at`; resume is where the search for the
  // next marker starts. False when it is malformed.
  bool RewriteOne(Node at, std::size_t markerSize, Node& resume);

  std::string chars_;
  std::vector<Node> next_;
  std::vector<Node> prev_;
  std::vector<Node> closer_;
  std::vector<bool> dropped_;
  std::vector<std::uint32_t> stretchOf_;  // per character: its stretch, or kNone
  std::vector<std::uint32_t> stretchParent_;  // stretches joined by later searches share a root
  std::vector<Node> stretchLast_;  // per root: the stretch's last character
  std::vector<bool> stretchVoid_;  // per root
  Node first_ = kNil;
  Node last_ = kNil;
};

TMarkerText::TMarkerText(std::string_view text)
    : chars_(text),
      next_(text.size()),
      prev_(text.size()),
      closer_(text.size(), kNil),
      dropped_(text.size()),
      stretchOf_(text.size(), kNone) {
  const Node size = static_cast<Node>(text.size());
  std::vector<Node> open;
  for (Node i = 0; i < size; ++i) {
    next_[i] = i + 1 < size ? i + 1 : kNil;
    prev_[i] = i > 0 ? i - 1 : kNil;
    if (text[i] == '<') open.push_back(i);
    else if (text[i] == '>' && !open.empty()) {
      closer_[open.back()] = i;
      open.pop_back();
    }
  }
  first_ = size > 0 ? 0 : kNil;
  last_ = size > 0 ? size - 1 : kNil;
}

std::uint32_t TMarkerText::LiveStretch(Node node) {
  std::uint32_t stretch = stretchOf_[node];
  if (stretch == kNone) return kNone;
  while (stretchParent_[stretch] != stretch) stretch = stretchParent_[stretch] = stretchParent_[stretchParent_[stretch]];
  return stretchVoid_[stretch] || dropped_[stretchLast_[stretch]] ? kNone : stretch;
}

void TMarkerText::VoidStretchOf(Node node) {
  if (node == kNil) return;
  if (const std::uint32_t stretch = LiveStretch(node); stretch != kNone) stretchVoid_[stretch] = true;
}

Node TMarkerText::FindOpen(Node from) {
  std::uint32_t crossed = kNone;  // the stretch of what this search crossed
  Node last = kNil;
  Node node = from;
  while (node != kNil && chars_[node] != '<') {
    if (const std::uint32_t stretch = LiveStretch(node); stretch != kNone) {
      if (crossed != kNone && crossed != stretch) stretchParent_[crossed] = stretch;
      crossed = stretch;
      last = stretchLast_[stretch];
    } else {
      if (crossed == kNone) {
        crossed = static_cast<std::uint32_t>(stretchParent_.size());
        stretchParent_.push_back(crossed);
        stretchLast_.push_back(node);
        stretchVoid_.push_back(false);
      }
      stretchOf_[node] = crossed;
      last = node;
    }
    node = next_[last];
  }
  if (crossed != kNone) stretchLast_[crossed] = last;
  return node;
}

Node TMarkerText::FindMarker(Node from, std::string_view marker) const {
  for (; from != kNil; from = next_[from]) {
    Node node = from;
    std::size_t k = 0;
    while (k < marker.size() && At(node) == marker[k]) {
      node = Next(node);
      ++k;
    }
    if (k == marker.size()) return from;
  }
  return kNil;
}

Node TMarkerText::FindBlockOpen(Node from) {
  for (from = FindOpen(from); from != kNil; from = FindOpen(next_[from]))
    if (At(Next(from)) == 'V' && At(Next(Next(from))) == ' ') return from;
  return kNil;
}

void TMarkerText::Detach(Node first, Node last) {
  const Node before = prev_[first];
  const Node after = next_[last];
  (before == kNil ? first_ : next_[before]) = after;
  (after == kNil ? last_ : prev_[after]) = before;
}

void TMarkerText::LinkAfter(Node first, Node last, Node where) {
  VoidStretchOf(where);
  const Node after = where == kNil ? first_ : next_[where];
  prev_[first] = where;
  next_[last] = after;
  (where == kNil ? first_ : next_[where]) = first;
  (after == kNil ? last_ : prev_[after]) = last;
}

void TMarkerText::TrimEnd() {
  while (last_ != kNil && IsBlank(chars_[last_])) Unlink(last_);
}

bool TMarkerText::RewriteOne(Node at, std::size_t markerSize, Node& resume) {
  // The pseudo node's colour letter and the character before it go with the marker.
  const Node letter = prev_[at];
  if (letter == kNil || prev_[letter] == kNil) return false;
  const Node headLast = prev_[prev_[letter]];
  // The head ends clean of markers, but one may start in its last three characters and run on
  // into what follows it.
  resume = headLast;
  for (int k = 0; k < 2 && resume != kNil; ++k) resume = prev_[resume];
  Node afterMarker = at;
  for (std::size_t k = 0; k < markerSize; ++k) afterMarker = next_[afterMarker];
  for (Node node = prev_[letter]; node != afterMarker;) {
    const Node following = next_[node];
    Unlink(node);
    node = following;
  }

  const Node open = FindBlockOpen(afterMarker);
  if (open == kNil) return false;
  // The text between the marker and the first block, trimmed, ends with the block count.
  for (Node node = afterMarker; node != open && IsBlank(chars_[node]); node = afterMarker) {
    afterMarker = next_[node];
    Unlink(node);
  }
  std::string digits;
  for (;;) {
    while (prev_[open] != headLast && IsBlank(chars_[prev_[open]])) Unlink(prev_[open]);
    if (prev_[open] == headLast || !IsDigit(chars_[prev_[open]])) break;
    digits += chars_[prev_[open]];
    Unlink(prev_[open]);
  }
  std::reverse(digits.begin(), digits.end());
  int count = 0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (digits.empty() || parsed.ec != std::errc() || count < 1) return false;

  const Node close = closer_[open];
  if (close == kNil) return false;
  Node contentFirst = next_[next_[next_[open]]];
  Unlink(next_[next_[open]]);
  Unlink(next_[open]);
  Unlink(open);
  while (IsBlank(chars_[contentFirst])) {
    const Node following = next_[contentFirst];
    Unlink(contentFirst);
    contentFirst = following;
  }
  TrimEnd();
  // The first block must close with "/V>".
  const Node midLast = prev_[contentFirst];
  const Node v = prev_[close];
  if (v == midLast || prev_[v] == midLast || chars_[prev_[v]] != '/' || chars_[v] != 'V') return false;
  const Node slash = prev_[v];

  if (count == 1) {
    chars_.push_back(';');
    next_.push_back(kNil);
    prev_.push_back(kNil);
    closer_.push_back(kNil);
    dropped_.push_back(false);
    stretchOf_.push_back(kNone);
    const Node semicolon = static_cast<Node>(chars_.size() - 1);
    LinkAfter(semicolon, semicolon, midLast);
  } else {
    // Blocks 2..n, with any text between them and a ";" right after the last, move in front of
    // the first block's content: they stay with the branching node as its variations.
    const Node runFirst = FindOpen(next_[close]);
    if (runFirst == kNil) return false;
    Node end = runFirst;
    for (int k = 1; k < count; ++k) {
      const Node start = FindOpen(end);
      if (start == kNil || closer_[start] == kNil) return false;
      end = next_[closer_[start]];
    }
    if (At(end) == ';') end = next_[end];
    const Node runLast = end == kNil ? last_ : prev_[end];
    VoidStretchOf(runLast);
    Detach(runFirst, runLast);
    LinkAfter(runFirst, runLast, midLast);
    TrimEnd();
  }
  const Node afterClose = next_[close];
  Unlink(slash);
  Unlink(v);
  Unlink(close);
  if (At(afterClose) == ';') Unlink(afterClose);
  return true;
}

bool TMarkerText::RewriteAll(std::string_view marker, bool& rewrote) {
  Node from = first_;
  for (Node at = FindMarker(from, marker); at != kNil; at = FindMarker(from, marker)) {
    Node resume = kNil;
    if (!RewriteOne(at, marker.size(), resume)) return false;
    rewrote = true;
    from = resume == kNil ? first_ : resume;
  }
  return true;
}

std::string TMarkerText::Text() const {
  std::string text;
  text.reserve(chars_.size());
  for (Node node = first_; node != kNil; node = next_[node]) text += chars_[node];
  return text;
}

}  // namespace

bool MayHoldVariationMarkers(std::string_view text, TNodeTextStyle style) {
  return text.find("<V") != std::string_view::npos ||
         (style == TNodeTextStyle::Record && text.find("[XX]") != std::string_view::npos);
}

TNormalizedText NormalizeVariationMarkers(std::string_view text, TNodeTextStyle style) {
  const std::string_view trimmed = TrimView(text);
  if (trimmed.empty()) return {};
  if (!MayHoldVariationMarkers(trimmed, style)) return {std::string(trimmed), TVariationMarkers::None};
  if (trimmed.size() > kMaxText) return {};
  TMarkerText work(trimmed);
  bool rewrote = false;
  if (!work.RewriteAll("[VV]", rewrote)) return {};
  if (rewrote) return {work.Text(), TVariationMarkers::VV};
  if (style == TNodeTextStyle::Judging) return {work.Text(), TVariationMarkers::None};
  if (!work.RewriteAll("[XX]", rewrote)) return {};
  return {work.Text(), rewrote ? TVariationMarkers::XX : TVariationMarkers::None};
}

}  // namespace qz
