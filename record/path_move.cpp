#include "record/path_move.h"

#include "platform/text.h"
#include "record/board_common.h"
#include "record/node_text_style.h"

namespace qz {

std::optional<TMoveOfText> ReadPathNodeMove(std::string_view nodeText, int boardSize) {
  const std::string_view text = TrimView(nodeText);
  if (text.size() < 4) return std::nullopt;
  TMoveOfText move;
  move.color = text[0] == 'B' ? 1 : text[0] == 'W' ? 2 : 0;
  const char third = text[2];
  const char fourth = text[3];
  // V is also the letter of the 21st line: only a board that has that line reads it as a move.
  const bool columnV = third == 'V' && boardSize >= kMaxBoardSize && BoardLetterToIndex(fourth) != 0;
  if (third == 'W') {
    move.y = kMarkerRowW;
  } else if (third == 'Z') {
    move.x = (fourth >= '0' && fourth <= '9') ? static_cast<std::uint8_t>(fourth - '0') : 0;
    move.y = kHandicapRow;
  } else if (third == 'X') {
    move.y = kMarkerRowX;
  } else if (third == 'V' && !columnV) {
    move.y = kMarkerRowV;
  } else {
    move.x = BoardLetterToIndex(third);
    move.y = BoardLetterToIndex(fourth);
  }
  return move;
}

std::vector<TMoveOfText> ReadPathNodeSetup(std::string_view nodeText) {
  constexpr std::size_t kPointPart = 4;  // colour letter, "[", column letter, row letter
  constexpr std::size_t kItem = 3;       // colour letter, column letter, row letter
  std::string_view setup = TrimView(nodeText);
  if (setup.size() <= kPointPart) return {};
  setup = setup.substr(kPointPart);
  setup = setup.substr(0, setup.find(']'));
  std::vector<TMoveOfText> stones;
  for (std::size_t i = 0; i + kItem <= setup.size(); i += kItem)
    stones.push_back({BoardLetterToIndex(setup[i + 1]), BoardLetterToIndex(setup[i + 2]),
                      static_cast<std::uint8_t>(setup[i] == 'B' ? 1 : 2)});
  return stones;
}

}  // namespace qz
