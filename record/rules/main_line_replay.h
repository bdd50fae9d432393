#pragma once
#include <string_view>

#include "record/tree/board_common.h"

namespace qz {

class TAliasQipu;
class TaliasRealBoard;
class TStepNode;

// The position at the end of a record text's main line, and what the line holds.
struct MainLineEnd {
  TSqureBoard board;  // [row - 1][column - 1]: 0 empty, 1 black, 2 white
  int nodes = 0;      // nodes of the main line, passes and setup nodes included
  int moves = 0;      // its moves as a printed game counts them: stones and passes, no setup
                      // node (one with setup stones) and no handicap or other marker node
  int blackTaken = 0; // black stones taken off by captures (a group's own last liberty included)
  int whiteTaken = 0; // white stones taken off likewise
};

// Plays setup items (colour letter, column letter, row letter) on board one by one.
void PlaySetup(std::string_view setup, TaliasRealBoard& board);

// Plays one node on board as the board view replays it: its own point as a move of its colour
// (captures included; a pass places nothing, a handicap node its stones), then its setup stones
// one by one.
void PlayNode(const TStepNode& node, TaliasRealBoard& board);

// Reads a record text and replays its main line on a rules board the way the board view
// replays a path: each node's own point as a move of its colour (captures included; a pass
// places nothing, a handicap node its stones), then the node's setup stones one by one.
// Pre-condition: 1 <= boardSize <= 21 (RecordError otherwise). RecordError with the reader's
// message as well when the text is damaged.
[[nodiscard]] MainLineEnd PlayMainLine(std::string_view recordText, int boardSize);

// The same for a record: its initial node's setup stones, then its first top-level line (its
// main line where that comes first, as the SGF writer writes it), on a board of the record's
// size. Pre-condition as above.
[[nodiscard]] MainLineEnd PlayFirstLine(const TAliasQipu& record);

}  // namespace qz
