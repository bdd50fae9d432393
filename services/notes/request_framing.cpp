/*
 * Walks the header lines of a request head and checks that its Content-Length fields agree on one
 * plain number. Each line is cut at its LF and split at its first colon; the first good value is
 * kept and later ones must equal it. A head without such a field passes.
 */
#include "services/notes/request_framing.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace qz::notes {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsContentLength(std::string_view name) {
  constexpr std::string_view kName = "content-length";
  if (name.size() != kName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
    if (c != kName[i]) return false;
  }
  return true;
}

// The length a field value gives: decimal digits, blanks around them.
std::optional<std::uint64_t> Length(std::string_view value) {
  value = TrimBlanks(value);
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars stops at the first character that is no digit, so the check of end refuses "5, 5";
  // a number over 64 bits sets error.
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return number;
}

}  // namespace

bool HasClearLength(std::string_view head) {
  std::optional<std::uint64_t> length;
  // The request line is no field.
  std::size_t start = head.find('\n');
  while (start != std::string_view::npos && start + 1 < head.size()) {
    ++start;
    const std::size_t end = head.find('\n', start);
    std::string_view line = head.substr(start, end == std::string_view::npos ? end : end - start);
    start = end;
    // A last line with no LF at all counts as not ended properly, so a Content-Length there is
    // refused.
    const bool crlf = end != std::string_view::npos && !line.empty() && line.back() == '\r';
    if (crlf) line.remove_suffix(1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, colon);
    const std::string_view trimmed = TrimBlanks(name);
    // Matching the trimmed name lets "Content-Length :" be recognised here and then refused by the
    // size comparison below.
    if (!IsContentLength(trimmed)) continue;
    const auto value = crlf && trimmed.size() == name.size() ? Length(line.substr(colon + 1)) : std::nullopt;
    if (!value || (length && *length != *value)) return false;
    length = value;
  }
  return true;
}

}  // namespace qz::notes
