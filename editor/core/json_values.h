#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace qz::editor {

// The handout's JSON keeps its keys in writing order.
using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects ParseJson accepts; a handout needs a handful.
inline constexpr int kMaxJsonDepth = 64;

// JSON text as a value; a discarded value (is_discarded()) when it is no JSON or nests arrays and
// objects deeper than maxDepth. Copying, dumping or walking a value recurses once per level, so a
// few hundred bytes of brackets from a file would otherwise overflow the stack.
[[nodiscard]] Json ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// Every scalar of a handout is a string. Numbers are written with "." and, for floating values,
// as %.15g of the single-precision value widened to double (0.1f gives "0.100000001490116").
[[nodiscard]] std::string FormatSingle(float value);
[[nodiscard]] std::string FormatInteger(std::int64_t value);

// The text of a key: a string as is, a number in its JSON form, anything else (or a missing
// key) empty.
[[nodiscard]] std::string ReadText(const Json& object, std::string_view key);
// The value of a key read as a number; a missing key or text that is not wholly a number
// reads as 0.
[[nodiscard]] float ReadSingle(const Json& object, std::string_view key);
[[nodiscard]] std::int32_t ReadInteger(const Json& object, std::string_view key);
[[nodiscard]] std::uint32_t ReadUnsigned(const Json& object, std::string_view key);

}  // namespace qz::editor
