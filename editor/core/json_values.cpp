/*
 * Parses JSON text and converts scalars between numbers and strings. The numeric readers share one
 * path: ReadText fetches the key's text and ParseWhole converts it, so 5 and "5" read alike. Bad
 * JSON becomes a discarded value and an unusable number 0, without an exception.
 */
#include "editor/core/json_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/text.h"

namespace qz::editor {

namespace {

// The whole trimmed text must convert: "12px", a leading "+", an overflow or "-1" for an unsigned
// type gives 0, not a partial value.
template <typename T>
T ParseWhole(const std::string& text) {
  const std::string_view view = TrimView(text);
  T value{};
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (error != std::errc() || end != view.data() + view.size()) return T{};
  return value;
}

// Whether the brackets of a JSON text (outside its strings) nest deeper than maxDepth.
bool NestsDeeper(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char ch : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (escaped) {
        escaped = false;
      } else if (ch == '\\') {
        escaped = true;
      } else if (ch == '"') {
        inString = false;
      }
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      // With maxDepth 2, "[[[" stops at the third bracket, before ParseJson builds a value.
      if (++depth > maxDepth) return true;
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

Json ParseJson(std::string_view text, int maxDepth) {
  if (NestsDeeper(text, maxDepth)) return Json(Json::value_t::discarded);
  return Json::parse(text, nullptr, false);
}

std::string FormatSingle(float value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", static_cast<double>(value));
  return buffer;
}

std::string FormatInteger(std::int64_t value) { return std::to_string(value); }

std::string ReadText(const Json& object, std::string_view key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  // A bare 3.0 becomes "3.0", which ReadInteger then reads as 0.
  if (it->is_number()) return it->dump();
  return {};
}

float ReadSingle(const Json& object, std::string_view key) {
  const double value = ParseWhole<double>(ReadText(object, key));
  // from_chars accepts "inf" and "nan", and converting a double beyond float's range is undefined,
  // so 1e39 reads as 0.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return 0;
  return static_cast<float>(value);
}

std::int32_t ReadInteger(const Json& object, std::string_view key) {
  return ParseWhole<std::int32_t>(ReadText(object, key));
}

std::uint32_t ReadUnsigned(const Json& object, std::string_view key) {
  return ParseWhole<std::uint32_t>(ReadText(object, key));
}

}  // namespace qz::editor
