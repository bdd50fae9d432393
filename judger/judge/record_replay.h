#pragma once
#include <filesystem>
#include <string_view>

#include "record/tree/board_common.h"

// Replaying a game on the headless board: the record is loaded, the board goes to the head and
// then to the end of the main line, and the position and the prisoners are read off.
namespace qz {

struct TReplayedGame {
  TSqureBoard Position;  // size x size, [y][x], 0 empty, 1 black, 2 white
  int BlackDead = 0;     // black stones captured during the game
  int WhiteDead = 0;     // white stones captured during the game
  int RefusedMoves = 0;  // moves the board did not take (off the board, onto a stone, no colour)
  bool Unread = false;   // part of the text could not be read as moves
  int Moves = 0;         // nodes of the main line
};

// Whether a replay played the whole text as a game: every node read, every move taken, and no
// more moves than a game is given (kMostGameMoves).
[[nodiscard]] bool WholeGame(const TReplayedGame& game);

// The end of the main line of a record text on a size x size board (an empty text gives the
// empty board). JudgeError for a size the judging board refuses.
[[nodiscard]] TReplayedGame ReplayRecordText(std::string_view recordText, int size);
// The same for a record file, at the size the file gives; RecordError when it cannot be read.
[[nodiscard]] TReplayedGame ReplayRecordFile(const std::filesystem::path& path);

}  // namespace qz
