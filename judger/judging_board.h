#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "judger/analysis/board/analysis_types.h"
#include "judger/judge_common.h"
#include "record/rules/rules_board.h"

// The judging board: the rules board with the judging library's own move intake, ownership and
// policy data from an outside engine, and the lists of the life-and-death analysis of one
// position.
//
// Its move intake differs from the rules board's in four points: the rows 250, 252, 253 and 255
// are stoneless markers; a handicap is also laid out on 9 x 9 boards (and refused below that);
// a point off the board is answered "Error"; and a placed stone is not announced with "23".
namespace qz {

// The smallest board on which the judging board lays out a handicap.
inline constexpr int kSmallestJudgeHandicapBoard = 9;
// The ownership, in percent, from which a point counts for a colour.
inline constexpr float kOwnershipThreshold = 60;

// Whether a square board of colours can be fed to a judging board; JudgeError when it is not
// square, has more than 21 lines or holds values other than 0, 1 and 2. An empty board passes.
void CheckJudgeBoard(const TSqureBoard& board);

class TAIaliasRealBoard : public TaliasRealBoard {
 public:
  // An empty inSize x inSize board, black to move, without analysis or AI data (create).
  // JudgeError unless 1 <= inSize <= 21.
  explicit TAIaliasRealBoard(int inSize);
  ~TAIaliasRealBoard();
  TAIaliasRealBoard(const TAIaliasRealBoard&) = delete;
  TAIaliasRealBoard& operator=(const TAIaliasRealBoard&) = delete;

  // Plays a stone of inColor at the 0-based point (x, y), or a row code in y: 250, 252, 253 and
  // 255 are accepted without a stone, 251 lays out x handicap stones. A point off the board (on
  // either side) sends "Error" and is refused. The rules and other messages are the rules
  // board's, without its "23" notice. True when the move stands.
  bool inStep(int x, int y, std::uint8_t inColor, int theWay);
  // The rules board's trial placement; the rows 250 to 253 answer true at once, a point off the
  // board sends "Error" and answers false.
  [[nodiscard]] bool inStepCheck(int x, int y, std::uint8_t inColor, int theWay);

  // Starts a new position from a square board of colours (0, 1, 2): the board size becomes its
  // number of rows, every analysis list is freed (CombinedGroups apart), the influence square is
  // cleared, the removals and capture record are emptied, black is to move, RuleType 0 and
  // isCleared true. The AI data stays. An empty board changes nothing; JudgeError, and nothing
  // changed, for a board that is not square, has more than 21 lines or holds other values.
  void FeedPureBoard(const TSqureBoard& inBoard);

  // The position as a square board of colours, [y][x]; valid until the position changes.
  [[nodiscard]] const TSqureBoard& Board() const;

  // Adds to points the stones connected to (x, y) on board (of colour, any colour for 0), in the
  // order of the group fill (left, right, up, down); neighbours beyond the board size are not
  // visited.
  void CollectStoneGroup(int x, int y, TPointSet& points, const TSqureBoard& board, int colour) const;
  // board[y][x] := value for every point of points on the board.
  static void WritePointsToBoard(const TPointSet& points, TSqureBoard& board, int value);

  // Sets every value of the influence square to 0 when it exists.
  void ClearBigValue();

  // Writing back and testing the verdicts of the loose patterns.
  // Writes the colour of every loose pattern whose verdict is not dead at each of its stones
  // into OutBoard, in list order; points off OutBoard are skipped. Nothing without patterns.
  void OutPutNewBoard(TSqureBoard& OutBoard);
  // Whether some loose pattern's verdict is dead.
  [[nodiscard]] bool CheckDeadExists();

  // The policy square as handed in; empty when none.
  [[nodiscard]] const TSingleSqure& PN() const { return FPN; }
  // Keeps a copy of a policy square (empty: none).
  void SetPN(const TSingleSqure& value) { FPN = value; }
  // The ownership square in percent, positive for black; empty when none.
  [[nodiscard]] const TSingleSqure& AN() const { return FAN; }
  // Keeps a copy of an ownership square (values from -1 to 1, positive for black) multiplied by
  // 100 (empty: none).
  void SetAN(const TSingleSqure& value);

  // Counts from the ownership square over the points of the board it covers; 0 without one.
  // Points owned by black (at least 60 percent) and by white (at most -60 percent).
  [[nodiscard]] int BlackC() const;
  [[nodiscard]] int WhiteC() const;
  // Black's owned points without a black stone: 2 for a white stone, 1 for an empty point.
  [[nodiscard]] int AIBlackMu() const;
  // White's owned points without a white stone: 2 for a black stone, 1 for an empty point.
  [[nodiscard]] int AIWhiteMu() const;
  // Black stones on white's owned points, and white stones on black's.
  [[nodiscard]] int AIBlackDead() const;
  [[nodiscard]] int AIWhiteDead() const;
  // Writes into OutBoard the position without the stones the ownership calls dead, at the points
  // the ownership square covers that lie on both boards. Nothing without ownership data.
  void GetAIFinalBoard(TSqureBoard& OutBoard) const;
  // The empty points whose ownership lies strictly between -60 and 60 percent, row by row.
  [[nodiscard]] TPointSet GetAINotSureData() const;

  // The analysis of the current position: the board owns every object in these lists except
  // those LivePatterns names. Built by the analysis passes, freed by FeedPureBoard.
  std::vector<std::unique_ptr<TPatternGroup>> GroupList;
  std::vector<std::unique_ptr<TTWines>> TWinesList;
  std::vector<std::unique_ptr<TValuedArea>> ValuedBlocks;
  std::vector<std::unique_ptr<TDragon>> Dragons;
  std::vector<std::unique_ptr<TLoosePattern>> LoosePatterns;
  std::optional<TLoosePatternList> LivePatterns;  // none until the live patterns are listed
  std::vector<std::unique_ptr<TPatternCollection>> LastNotLiveW;
  std::vector<std::unique_ptr<TPatternCollection>> LastNotLiveB;
  std::vector<std::unique_ptr<TPatternGroup>> CombinedGroups;  // kept across FeedPureBoard
  // Cursors of the cyclic accessors over the lists.
  std::int16_t CurrentDragonIndex = 0;
  std::int16_t CurrentCPatternIndex = 0;
  std::int16_t CurrentLPatternIndex = 0;
  std::int16_t CurrentAreaIndex = 0;
  std::int16_t CurrentGroupIndex = 0;
  std::int16_t CurrentTWinesIndex = 0;

  TSqureSmallInt BigValue;        // influence square, [y][x]
  TSqureSmallInt aliasBV;         // working influence square
  TSqureSmallInt BackUpBigValue;  // influence square saved while it is filled

 private:
  bool PlaceHandicap(int stones, std::uint8_t inColor);
  // Calls visit(x, y, a) for every point of the ownership square that lies on the board.
  template <typename Visit>
  void ForEachOwnedPoint(Visit visit) const;
  // Frees the analysis lists FeedPureBoard drops.
  void FreeAnalysis();

  TSingleSqure FPN;
  TSingleSqure FAN;
  mutable TSqureBoard board_;  // the position as Board() last gave it
};

}  // namespace qz
