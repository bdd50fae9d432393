#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "record/text/variation_markers.h"

// The line-based record file older tools wrote: a text file (in the encoding its byte-order mark
// shows, else the ANSI code page) whose first eleven lines are the header and whose further
// lines hold the record text with legacy variation markers.
namespace qz {

struct TLegacyLineFile {
  int BoardSize = 19;  // 19 when the first line is no number
  std::string MatchTime, WPlayer, BPlayer, CopyRight, CommentBy, MatchName, MatchResult, MatchLocation;
  std::uint8_t MainVersion = 1;   // 1 when the line is no number from 0 to 255
  std::uint8_t MinorVersion = 0;  // 0 likewise
  std::string text;  // the record text, its markers rewritten; empty when none or malformed
  std::string malformedText;  // the record text as read when its markers are malformed, else empty
  TVariationMarkers kind = TVariationMarkers::None;  // the markers the text carried
};

// Reads a line file. RecordError for fewer than eleven lines or a board size outside 0..21.
[[nodiscard]] TLegacyLineFile ParseLegacyLineFile(std::string_view bytes);

}  // namespace qz
