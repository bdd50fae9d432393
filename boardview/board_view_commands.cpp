/*
 * Turns points, colours and numbers into the one-line texts the view sends its host. The functions
 * keep no state and can be called in any order. Usually PointLetters runs first and its result is
 * handed on as xy; for played moves MoveText wraps those letters before a keyword goes in front.
 * The xy argument is not checked, so callers must rule out an empty one themselves.
 */
#include "boardview/board_view_commands.h"

#include <charconv>

#include "record/tree/board_common.h"

namespace qz::board_command {
namespace {

// Copies the head into a string first, because a std::string and a string_view cannot simply be
// added with +.
std::string Joined(std::string_view head, std::string_view tail) {
  std::string text(head);
  text += tail;
  return text;
}

// Decimal text with "." whatever the locale: the shortest that reads back the same value, or a
// fixed number of decimals.
template <typename... Format>
std::string DecimalText(auto value, Format... format) {
  // to_chars writes no terminating zero, so the end pointer sets the length. Text that does not
  // fit in 64 characters, such as 1e70 in fixed form, comes back as "0".
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

std::string PointLetters(int column, int row) {
  const std::string c = BoardIndexToLetter(column);
  const std::string r = BoardIndexToLetter(row);
  // One bad coordinate empties the whole result, so a caller never gets a lone letter.
  if (column < 1 || row < 1 || c.empty() || r.empty()) return {};
  return c + r;
}

std::string MoveText(std::uint8_t colour, std::string_view xy) {
  // Colour 1 with xy "dd" gives "B[dd];", and colour 0 or 2 gives "W[dd];".
  return Joined(colour == 1 ? "B[" : "W[", xy) + "];";
}

std::string Step(std::string_view xy) { return Joined("STEP ", xy); }

std::string PlayedStep(std::uint8_t colour, std::string_view xy) { return "FSTEP " + MoveText(colour, xy); }

std::string NotInAnswerTree(std::uint8_t colour, std::string_view xy) { return "NULL " + MoveText(colour, xy); }

std::string MarkDead(std::string_view xy) { return Joined("STONE ", xy); }

std::string RestoreDead(std::string_view xy) { return Joined("UNDOR ", xy); }

std::string AreaCount(int black, int white) {
  return "CALCCH " + std::to_string(black) + " " + std::to_string(white);
}

std::string BlackDead(int n) { return "BLACKD " + std::to_string(n); }

std::string WhiteDead(int n) { return "WHITED " + std::to_string(n); }

std::string Choose(std::string_view xy, std::string_view text) { return Joined(Joined("CHOOSE ", xy) + "`", text); }

std::string Confirm(std::string_view xy) { return Joined("CONFIRM ", xy); }

std::string DeleteGraph(std::string_view xy, int drawings) {
  return Joined("deletegraph ", xy) + " " + std::to_string(drawings);
}

std::string DeleteSetupStone(std::string_view xy) { return Joined("deletexing ", xy); }

// The values stay float down to to_chars: 0.1f prints as 0.1, where a double would show the digits
// of the rounding error. A whole 40 prints without a point.
std::string RightClick(float x, float y) { return "RightClick " + DecimalText(x) + " " + DecimalText(y); }

std::string JudgeResult(int black, double white) {
  // The fixed format keeps the decimal even for whole values: 184 and 177 give "Judge 黑:184目,
  // 白:177.0目".
  return "Judge 黑:" + std::to_string(black) + "目, 白:" + DecimalText(white, std::chars_format::fixed, 1) + "目";
}

}  // namespace qz::board_command
