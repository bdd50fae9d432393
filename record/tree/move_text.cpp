#include "record/tree/move_text.h"

#include "record/tree/board_common.h"

namespace qz {

std::optional<TMoveOfText> ParseMoveText(std::string_view text, TNodeTextStyle style) {
  if (text.size() < 4) return std::nullopt;
  TMoveOfText move;
  if (text[0] == 'B') move.color = 1;
  else if (text[0] == 'W') move.color = 2;
  else return std::nullopt;
  const char third = text[2];
  // The judging library's writers note a pass as the point "00", which is no point of any board.
  const bool judgingPass = style == TNodeTextStyle::Judging && third == '0' && text[3] == '0';
  if (third == 'W' || third == 'w' || judgingPass) {
    move.y = PassRow(style);
  } else if (style == TNodeTextStyle::Judging && (third == 'X' || third == 'x')) {
    move.y = kMarkerRowX;  // X is no point letter: kept as the marker, not read as column 0
  } else if (third == 'Z' || third == 'z') {
    if (text[3] < '0' || text[3] > '9') return std::nullopt;  // counts of 10 and more keep one digit
    move.x = static_cast<std::uint8_t>(text[3] - '0');
    move.y = kHandicapRow;
  } else {
    move.x = BoardLetterToIndex(third);
    move.y = BoardLetterToIndex(text[3]);
  }
  return move;
}

}  // namespace qz
