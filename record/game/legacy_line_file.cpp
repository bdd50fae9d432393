/*
 * Turns the bytes of a line-based record file into a TLegacyLineFile. The bytes are decoded and
 * split into lines; the first eleven fill the header by position, and the rest are joined into one
 * move text whose variation markers are normalized. A number that does not parse falls back to a
 * default, while too few lines or a board size out of range raise RecordError.
 */
#include "record/game/legacy_line_file.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/ansi_codec.h"
#include "platform/bom.h"
#include "platform/text.h"
#include "record/tree/board_common.h"
#include "record/record_error.h"

namespace qz {
namespace {

constexpr std::size_t kHeaderLines = 11;

// The whole trimmed text must be the number: "19x" stops before its end and gives none, as does a
// value beyond int.
std::optional<int> Decimal(std::string_view text) {
  text = TrimView(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::uint8_t VersionByte(std::string_view line, std::uint8_t otherwise) {
  const auto value = Decimal(line);
  return value && *value >= 0 && *value <= 255 ? static_cast<std::uint8_t>(*value) : otherwise;
}

}  // namespace

TLegacyLineFile ParseLegacyLineFile(std::string_view bytes) {
  const std::string text = DecodeTextFile(bytes, &AnsiCodec::System);
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < kHeaderLines)
    throw RecordError("Not a record file: it has no known version and fewer than eleven lines");
  TLegacyLineFile file;
  if (const auto size = Decimal(lines[0])) {
    if (*size < 0 || *size > kMaxBoardSize)
      throw RecordError("The record file is damaged: board size " + std::to_string(*size) + " is not from 0 to 21");
    file.BoardSize = *size;
  }
  file.MatchTime = lines[1];
  file.WPlayer = lines[2];
  file.BPlayer = lines[3];
  file.CopyRight = lines[4];
  file.CommentBy = lines[5];
  file.MatchName = lines[6];
  file.MatchResult = lines[7];
  file.MainVersion = VersionByte(lines[8], 1);
  file.MinorVersion = VersionByte(lines[9], 0);
  file.MatchLocation = lines[10];
  std::string moves;
  // Joined without a separator, so a text wrapped over several lines becomes one run again.
  for (std::size_t i = kHeaderLines; i < lines.size(); ++i) moves += lines[i];
  moves = Trim(moves);
  TNormalizedText normalized = NormalizeVariationMarkers(moves);
  // With no moves at all the normalized text is empty too, and malformedText then stays empty.
  if (normalized.text.empty()) file.malformedText = std::move(moves);
  file.text = std::move(normalized.text);
  file.kind = normalized.kind;
  return file;
}

}  // namespace qz
