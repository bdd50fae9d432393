/*
 * Decodes the node texts of a path by character position: the first four characters give the move,
 * and what follows up to "]" gives setup stones in threes. Both functions trim first so that the
 * positions hold. Letters that name no line come out as 0 and are left to the caller.
 */
#include "record/rules/path_move.h"

#include "platform/text.h"
#include "record/tree/board_common.h"
#include "record/tree/node_text_style.h"

namespace qz {
namespace {

constexpr std::size_t kMovePartLength = 4;  // colour letter, "[" and two characters
constexpr std::size_t kSetupItemLength = 3;  // colour letter, column letter, row letter

}  // namespace

std::optional<TMoveOfText> ReadPathNodeMove(std::string_view nodeText, int boardSize) {
  const std::string_view text = TrimView(nodeText);
  // The length check makes the reads at index 2 and 3 valid.
  if (text.size() < kMovePartLength) return std::nullopt;
  TMoveOfText move;
  move.color = text[0] == 'B' ? 1 : text[0] == 'W' ? 2 : 0;
  const char third = text[2];
  const char fourth = text[3];
  // V is also the letter of the 21st line: only a board that has that line reads it as a move.
  const bool columnV = third == 'V' && boardSize >= kMaxBoardSize && BoardLetterToIndex(fourth) != 0;
  // Special letters are tested first, so the column reading at the end gets only what is left:
  // B[DE gives colour 1, x 4, y 5.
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

std::vector<TMoveOfText> ReadPathSetupStones(std::string_view nodeText) {
  std::vector<TMoveOfText> stones;
  const std::string_view text = TrimView(nodeText);
  if (text.size() <= kMovePartLength) return stones;
  std::string_view setup = text.substr(kMovePartLength);
  setup = setup.substr(0, setup.find(']'));
  // W[DEBCC] has BCC left here, one black stone at (3, 3); an incomplete item at the end is
  // dropped.
  for (std::size_t i = 0; i + kSetupItemLength <= setup.size(); i += kSetupItemLength)
    stones.push_back({static_cast<std::uint8_t>(BoardLetterToIndex(setup[i + 1])),
                      static_cast<std::uint8_t>(BoardLetterToIndex(setup[i + 2])),
                      static_cast<std::uint8_t>(setup[i] == 'B' ? 1 : 2)});
  return stones;
}

}  // namespace qz
