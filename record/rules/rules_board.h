#pragma once
#include <cstdint>
#include <string>

#include "record/tree/board_common.h"
#include "record/tree/node_text_style.h"
#include "record/rules/stone_grid.h"

// The rules board: plays moves by the rules of Go on one square board and reports every outcome
// to its owner as short coded texts through OnMessage. It never raises after construction.
//
// Messages (each handed to OnMessage by reference, only when a handler is set):
//   "1"              move refused: occupied point, bad handicap, suicide of a group
//   "23 " + list     a stone was placed; list = items of the stones it captured, in capture order
//   "3"              suicide of a single stone refused
//   "6"              repetition question: the owner empties the text to allow the move or writes
//                    any text ("OK " + index) to refuse it
//   "7 " + rest      move refused by the answer, nothing had been captured
//   "8 " + rest      move refused by the answer, the captured stones are back
//   "22 W " + n      black's move stands and captured n white stones ("22 B " + n for white)
//   "4", "5"         a group takes its own life: "4" before it leaves the board, "5" after;
//                    when the move stands "22 W " + n follows if the n stones were white
//                    ("22 B " + n if black), as if the opponent had captured them
// rest is the answer after its first blank (the whole answer when it has none).
namespace qz {

// Rows that carry record markers instead of a point; kHandicapRow (251) between them is a
// handicap node with the stone count in x.
inline constexpr int kFirstMarkerRow = kMarkerRowW;
inline constexpr int kLastMarkerRow = kMarkerRowV;
// theWay of the replay path; any other value asks the repetition question.
inline constexpr int kReplayWay = 1;

class TaliasRealBoard {
 public:
  // An empty inSize x inSize board (create); RecordError unless 1 <= inSize <= 21.
  explicit TaliasRealBoard(int inSize);

  // Plays a stone of inColor (1 black, 2 white) at the 0-based point (x, y), or a marker row
  // (250..253; 251 places x handicap stones). theWay 1 replays without asking "6". True when
  // the move stands. Points off the board and colours other than 1 and 2 give false silently.
  bool inStep(int x, int y, std::uint8_t inColor, int theWay);

  // Whether inStep on the asking path would accept the move; only "6" is sent and the board
  // is left exactly as it was. Off-board points and bad colours give false.
  [[nodiscard]] bool inStepCheck(int x, int y, std::uint8_t inColor, int theWay);

  // Removes the group at (x, y) as dead; its stone count (+1000 when black), 0 for no group.
  int StartRemove(int x, int y);
  // Puts back the newest removed group; its group count, 0 when none.
  int UndoRemove();
  // Puts back the oldest removed group whose entry contains inStr (a point item such as D4;).
  int UndoRemove(const std::string& inStr);
  // The result UndoRemove(inStr) would give, changing nothing.
  [[nodiscard]] int CheckUndoRemove(const std::string& inStr) const;
  // Puts back every removed group: "black$white" stones put back, empty when none was removed.
  std::string UndoRemoveAll();

  // Every point empty, CurrentColor 1, isCleared true; the removal and capture texts stay.
  void clear();
  // Copies the position into sBoard ([y][x]); a smaller board is grown to BoardSize first.
  void CopyBoardOut(TSqureBoard& sBoard) const;
  // Makes OutBoard a BoardSize x BoardSize copy of the position.
  void CopyOutBoard(TSqureBoard& OutBoard) const;
  // Area marking and count (codes 10/20/30, removed groups +60/+120; see area_count.h).
  void OutAreaBoard(TSqureBoard& sBoard, int& BlackMu, int& WhiteMu) const;

  // Number of lines.
  [[nodiscard]] int BoardSize() const { return grid_.Side(); }
  // Stone at a 0-based point: 0 empty, 1 black, 2 white; 0 off the board.
  [[nodiscard]] std::uint8_t At(int x, int y) const { return grid_.OnBoard(x, y) ? grid_.At(x, y) : 0; }
  // The position itself.
  [[nodiscard]] const StoneGrid& Grid() const { return grid_; }

  TSendOut OnMessage;          // message sink; set before asking moves (unset: "6" is allowed)
  std::string recordString;    // item of the single stone the last move captured, else empty;
                               // a move refused for its point or as suicide empties it, one
                               // refused by the owner's answer leaves it as it was
  std::string RemovedString;   // groups removed as dead, oldest first: D4;D5;B|Q16;W|
  std::uint8_t RuleType = 0;   // 0: asked suicides refused; otherwise a group may take its own
                               // life. Replayed moves are never refused for suicide.
  std::uint8_t CurrentColor = 1;  // colour to move, kept for the owner
  bool isCleared = true;       // false once an asked move or a handicap stands after create or clear

 protected:
  // Whether a placed stone is announced with "23 " (the judging board does not announce it).
  enum class PlacementNotice : std::uint8_t { Announce, Silent };

  // Plays a stone on a point (steps after the row markers): capture, notices, suicide and the
  // repetition question. On the replay path a move is never refused for suicide: the group
  // without a liberty leaves the board. Pre-condition: inColor is 1 or 2.
  bool PlayStone(int x, int y, std::uint8_t inColor, int theWay, PlacementNotice notice);
  // The trial placement behind inStepCheck. Pre-condition: inColor is 1 or 2, (x, y) on board.
  bool TryStone(int x, int y, std::uint8_t inColor);
  // Hands a message to the owner when a handler is set.
  void Send(std::string& message);
  void Send(std::string&& message) { Send(message); }

  StoneGrid grid_;

 private:
  bool PlaceHandicap(int stones, std::uint8_t inColor);
  // Places the stone and takes off the opponent groups it leaves without a liberty; the
  // captured cells in capture order. The number of stones captured.
  int PlaceAndCapture(int cell, std::uint8_t colour, PointChain& captured);
  // Asks "6"; the owner's answer, empty (allowed) without a handler.
  std::string AskRepetition();
  // Reports n stones captured by a move of colour ("22 W " + n when colour is black).
  void SendCaptureReport(std::uint8_t colour, int captured);
  // Takes a group without a liberty off the board between the notices "4" and "5".
  void TakeOwnLife(const PointChain& own);
};

}  // namespace qz
