#include "record/text/variation_markers.h"

#include <charconv>

#include "platform/text.h"
#include "record/text/angle_blocks.h"

namespace qz {
namespace {

constexpr std::size_t kNpos = std::string::npos;
constexpr std::string_view kBlockOpen = "<V ";
constexpr std::string_view kBlockClose = "/V>";

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Removes the "/V>" that ends the first block at firstEnd, and a ";" right after it.
bool DropFirstBlockClose(std::string& rest, std::size_t firstEnd) {
  if (firstEnd < kBlockClose.size() || rest.compare(firstEnd - kBlockClose.size(), kBlockClose.size(), kBlockClose) != 0)
    return false;
  const std::size_t at = firstEnd - kBlockClose.size();
  rest.erase(at, kBlockClose.size());
  if (at < rest.size() && rest[at] == ';') rest.erase(at, 1);
  return true;
}

// Rewrites one pseudo node found at `at`; false when it is malformed.
bool RewriteOne(std::string& text, std::size_t at, std::size_t markerSize) {
  if (at < 2) return false;
  const std::string head = text.substr(0, at - 2);  // drops the colour letter and the ";" before it
  std::string rest = text.substr(at + markerSize);
  const std::size_t open = rest.find(kBlockOpen);
  if (open == kNpos) return false;

  std::string mid = Trim(std::string_view(rest).substr(0, open));
  std::string digits;
  while (!mid.empty() && IsDigit(mid.back())) {
    digits.insert(digits.begin(), mid.back());
    mid.pop_back();
    mid = Trim(mid);
  }
  int count = 0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (digits.empty() || parsed.ec != std::errc() || count < 1) return false;

  rest = Trim(std::string_view(rest).substr(open + kBlockOpen.size()));
  const std::size_t firstEnd = FindBlockEnd(rest, 0);
  if (firstEnd == kNpos) return false;
  if (count == 1) {
    if (!DropFirstBlockClose(rest, firstEnd)) return false;
    text = head + mid + ";" + rest;
    return true;
  }
  // Blocks 2..n, with any text between them and a ";" right after the last, stay with the
  // branching node as its variations.
  const std::size_t runStart = rest.find('<', firstEnd);
  if (runStart == kNpos) return false;
  std::size_t pos = runStart;
  for (int k = 1; k < count; ++k) {
    const std::size_t start = rest.find('<', pos);
    if (start == kNpos) return false;
    pos = FindBlockEnd(rest, start + 1);
    if (pos == kNpos) return false;
  }
  if (pos < rest.size() && rest[pos] == ';') ++pos;
  const std::string others = rest.substr(runStart, pos - runStart);
  rest.erase(runStart, pos - runStart);
  rest = Trim(rest);
  if (!DropFirstBlockClose(rest, firstEnd)) return false;
  text = head + mid + others + rest;
  return true;
}

// Rewrites every pseudo node with marker; false when one is malformed. Each rewrite shortens the
// text, so the loop ends.
bool RewriteAll(std::string& text, std::string_view marker, bool& rewrote) {
  for (std::size_t at = text.find(marker); at != kNpos; at = text.find(marker)) {
    if (!RewriteOne(text, at, marker.size())) return false;
    rewrote = true;
  }
  return true;
}

}  // namespace

TNormalizedText NormalizeVariationMarkers(std::string_view text) {
  std::string work = Trim(text);
  if (work.empty()) return {};
  if (work.find("<V") == kNpos && work.find("[XX]") == kNpos) return {std::move(work), TVariationMarkers::None};
  bool rewrote = false;
  if (!RewriteAll(work, "[VV]", rewrote)) return {};
  if (rewrote) return {std::move(work), TVariationMarkers::VV};
  if (!RewriteAll(work, "[XX]", rewrote)) return {};
  return {std::move(work), rewrote ? TVariationMarkers::XX : TVariationMarkers::None};
}

}  // namespace qz
