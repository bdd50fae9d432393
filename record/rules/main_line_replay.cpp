/*
 * Replays one line of a record on a rules board in replay mode and returns the final position with
 * its counts. The capture totals come from the board's messages, so the handler is attached before
 * the first stone is placed. PlayLine then walks the nodes, PlayNode turns each into board steps,
 * and the position is copied out at the end.
 */
#include "record/rules/main_line_replay.h"

#include "platform/text.h"
#include "record/game/alias_qipu.h"
#include "record/record_error.h"
#include "record/text/record_text_reader.h"
#include "record/rules/rules_board.h"
#include "record/tree/sub_steps.h"

namespace qz {
namespace {

constexpr std::size_t kItemSize = 3;  // colour letter, column letter, row letter

std::uint8_t ColourOfLetter(char letter) { return letter == 'B' || letter == 'b' ? 1 : 2; }

// Whether a node is a move of the game: a stone or a pass without setup stones.
bool IsMove(const TStepNode& node) {
  if (!node.ShapeStr.empty()) return false;
  const int y = node.YValue();
  // Marker rows lie above kLastPointRow and fail here, while a pass is let in by its own code.
  return y == kPassRow || (node.XValue() >= 1 && y >= 1 && y <= kLastPointRow);
}

// Adds the board's capture reports to end: "22 W " + n when n white stones left the board,
// "22 B " + n for black.
void CountCaptures(TaliasRealBoard& board, MainLineEnd& end) {
  // The handler keeps a reference to end, so end must stay alive while the board plays.
  board.OnMessage = [&end](std::string& message) {
    if (!message.starts_with("22 ") || message.size() < 5) return;
    // In "22 W 3" the letter is at index 3 and the number starts at index 5.
    const int taken = ParseWholeInt(std::string_view(message).substr(5)).value_or(0);
    (message[3] == 'W' ? end.whiteTaken : end.blackTaken) += taken;
  };
}

void PlayLine(const TSteps* line, TaliasRealBoard& board, MainLineEnd& end) {
  if (line != nullptr) {
    for (const TStepNode* node = line->HeadNode(); node != nullptr; node = node->nextNode()) {
      PlayNode(*node, board);
      ++end.nodes;
      if (IsMove(*node)) ++end.moves;
    }
  }
  board.CopyOutBoard(end.board);
}

}  // namespace

void PlaySetup(std::string_view setup, TaliasRealBoard& board) {
  for (std::size_t i = 0; i + kItemSize <= setup.size(); i += kItemSize) {
    const int column = BoardLetterToIndex(setup[i + 1]);
    const int row = BoardLetterToIndex(setup[i + 2]);
    // Letters count from 1 and inStep from 0; a letter that reads as 0 drops the item.
    if (column >= 1 && row >= 1) board.inStep(column - 1, row - 1, ColourOfLetter(setup[i]), kReplayWay);
  }
}

void PlayNode(const TStepNode& node, TaliasRealBoard& board) {
  const int x = node.XValue();
  const int y = node.YValue();
  const std::uint8_t colour = node.GetColor();
  if (y == kPassRow) {
    // nothing is placed
  } else if (y >= kFirstMarkerRow && y <= kLastMarkerRow) {
    // Row codes go in unshifted because inStep compares them as they are; for a handicap, x is the
    // stone count.
    board.inStep(x, y, colour, kReplayWay);
  } else if (x >= 1 && y >= 1) {
    board.inStep(x - 1, y - 1, colour, kReplayWay);
  }
  PlaySetup(node.ShapeStr, board);
}

MainLineEnd PlayMainLine(std::string_view recordText, int boardSize) {
  TaliasRealBoard board(boardSize);
  MainLineEnd end;
  CountCaptures(board, end);
  TSubSteps content;
  if (const auto cut = ReadSetText(content, recordText, {}).cut) throw RecordError(cut->message);
  PlayLine(content.CurrentSub(), board, end);
  return end;
}

MainLineEnd PlayFirstLine(const TAliasQipu& record) {
  TaliasRealBoard board(record.BoardSize);
  MainLineEnd end;
  CountCaptures(board, end);
  PlaySetup(record.InitStep().ShapeStr, board);
  PlayLine(record.Content().Item(0), board, end);
  return end;
}

}  // namespace qz
