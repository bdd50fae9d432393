#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "record/tree/board_common.h"
#include "record/tree/step_node.h"

// The move-number board: the number the board view writes on each stone, the moves played on a
// point that already showed a number ("15=3;": move 15 on the point of move 3, listed beside a
// diagram), the last number and the point of the last numbered move. Numbers are kept for
// 1-based record coordinates; a point off the board is never numbered, whatever it is given.
namespace qz {

// The value of a node's Tag that marks a trial move played on the board view.
inline constexpr std::int32_t kTrialMoveTag = 100;

class TNewNumericBoard {
 public:
  // An inSize x inSize board without numbers (create); RecordError unless 1 <= inSize <= 21.
  explicit TNewNumericBoard(int inSize);
  virtual ~TNewNumericBoard() = default;
  TNewNumericBoard(const TNewNumericBoard&) = default;
  TNewNumericBoard& operator=(const TNewNumericBoard&) = default;

  // Resizes to inSize x inSize without numbers, lastNumber 0; RecordError and no change unless
  // 1 <= inSize <= 21.
  void Reset(int inSize);
  // Removes every number and the pair list; lastNumber, LastX and LastY stay.
  void Clear();

  // Numbers inStep's line from its head up to inStep: the k-th node takes number k, so a pass,
  // handicap node or marker leaves a gap. Nothing changes without a node. The method argument
  // is kept for callers and has no effect.
  virtual void writeToCurrent(const TStepNode* inStep, std::uint8_t method = 0);
  // Numbers the run of trial moves before inStep and inStep itself 1, 2, ...; a run of one move
  // shows no number and keeps lastNumber. Nothing changes without a node.
  void writeNewToCurrent(const TStepNode* inStep, std::uint8_t method = 0);
  // Numbers the moves of a path text 1, 2, ...; passes, handicap nodes and markers take no
  // number, a move whose letters lie off the board takes one but is not written.
  void writeFromString(std::string_view inStr);
  // The same as writeFromString, for the stored positions the board view draws.
  void writeOnlyString(std::string_view inStr) { writeFromString(inStr); }

  // The pairs "new=old;" in numbering order.
  [[nodiscard]] const std::string& GetEqualString() const { return EqualString_; }
  // The number of the last move the last write took into account.
  [[nodiscard]] int GetLastNumber() const { return lastNumber; }

  // Number of lines.
  [[nodiscard]] int BoardSize() const { return BoardSize_; }
  // The numbers, indexed [row - 1][column - 1]; 0 is no number.
  [[nodiscard]] const TSqureInt& Board() const { return Board_; }
  // The number at the 1-based point (x column, y row); 0 off the board.
  [[nodiscard]] int NumberAt(int x, int y) const;
  // Stores a number read back from elsewhere (a frame record) at the 1-based point without
  // touching the pair list; false, and nothing stored, off the board.
  bool StoreNumber(int x, int y, int number);

  int lastNumber = 0;  // number of the last move taken into account
  int LastX = 0;       // 0-based column of the last move writeToCurrent numbered
  int LastY = 0;       // 0-based row of that move

 protected:
  // True when the 1-based point lies on the board: passes, handicap nodes and markers never do.
  [[nodiscard]] bool IsNumberable(int x, int y) const;
  // Numbers a node: a point that already holds a number adds "number=old;" to the pair list,
  // then takes number. False, and nothing changed, for a point off the board.
  bool NumberPoint(int x, int y, int number);
  // The head of node's line, reached back along preNode links; depth is node's 1-based place.
  [[nodiscard]] static const TStepNode& FirstOfLine(const TStepNode& node, int& depth);

 private:
  // Numbers count nodes from first on, the k-th with k when it lies on the board; with
  // trackLast LastX and LastY follow every numbered node.
  void NumberRun(const TStepNode& first, int count, bool trackLast);

  int BoardSize_ = 0;
  TSqureInt Board_;
  std::string EqualString_;
};

}  // namespace qz
