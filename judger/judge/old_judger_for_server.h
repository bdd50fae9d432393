#pragma once
#include <cstdint>
#include <string_view>

#include "judger/judge_common.h"
#include "record/tree/board_common.h"

// The server judge: replays a game given as record text, hands a position to the iterative
// judge and turns its boards into territory counts (Mu: territory points plus the opponent's
// dead stones plus prisoners). With an ownership square from an outside engine it first takes
// off the stones the ownership calls dead, and it derives counts from the ownership alone.
namespace qz {

// The colour of the last move of a record text: 2 when the text, trimmed, ends with "];" after
// a move whose colour letter is "W", else 1.
[[nodiscard]] std::uint8_t LastMoveColorOf(std::string_view recordText);

// The ownership (in percent) from which a stone counts as dead and a point as owned.
inline constexpr double kOwnershipDeadPercent = 60;

// The ownership threshold, in percent, of the territory counts from the ownership alone.
[[nodiscard]] int OwnershipTerritoryThreshold(int boardSize);

class TOldJudgerForServer {
 public:
  // Makes size x size result boards of zeros, drops the ownership square and the prisoners.
  // JudgeError unless 1 <= inSize <= 21.
  void CreateBoard(int inSize);
  // Resizes the result boards when the size differs.
  void ResetSize(int inSize);
  // Replays the game and keeps its position, its prisoners and the colour of its last move.
  void ReceiveString(std::string_view inStr);
  // Replays the game (keeping the ownership's dead counts) and judges the position.
  void ReceiveStringAndDoJudge(std::string_view inStr);
  // Judges a board with the full judge; dead stones are those of the replayed position missing
  // from the judge's final board.
  void MakeJudge(const TSqureBoard& inBoard);
  // Judges a board without removing stones; the stones the ownership took off count as dead.
  void MakeJudgeOnlyForBoard(const TSqureBoard& inBoard);
  // Takes off the stones the ownership calls dead, then judges without removal.
  void FeedOwnerShip(const TSingleSqure& inShip);
  // The same for a given position instead of a replayed one; the prisoners start at 0.
  void FeedBoardAndOwnerShip(const TSqureBoard& inBoard, const TSingleSqure& inShip);

  [[nodiscard]] const TSqureBoard& GetTheMu() const { return MuBoard; }
  [[nodiscard]] const TSqureBoard& GetTheFinal() const { return AIFinal; }
  [[nodiscard]] const TSqureBoard& OriBoard() const { return oriBoard; }

  [[nodiscard]] int BlackMu() const { return FBlackMu; }
  [[nodiscard]] int WhiteMu() const { return FwhiteMu; }
  [[nodiscard]] int NotDefined() const { return FNotDefined; }
  // Prisoners: black stones taken by white (BlackDead) and white stones taken by black.
  [[nodiscard]] int BlackDead() const { return whiteChi; }
  [[nodiscard]] int WhiteDead() const { return blackChi; }
  [[nodiscard]] std::uint8_t CurrentColor() const { return fCurrentColor; }
  [[nodiscard]] int Handi() const { return fHandi; }
  void SetHandi(int value) { fHandi = value; }

  // Counts from the ownership alone; 0 without an ownership square or a replayed position.
  [[nodiscard]] int NotDefinedFromAI() const;
  [[nodiscard]] int AIBlackMu() const;
  [[nodiscard]] int AIWhiteMu() const;
  [[nodiscard]] float AliasBlackMu() const;
  [[nodiscard]] float AliasWhiteMu() const;
  [[nodiscard]] float AIBlackZi() const;
  [[nodiscard]] float AIWhiteZi() const;

 private:
  void Replay(std::string_view inStr);
  void RemoveDeadByOwnership();
  // Calls visit(ownership, stone) for every point of the ownership square on the replayed
  // position: the ownership as the square holds it (-1 white to 1 black), which callers scale
  // to percent themselves where they compare it with a percentage.
  template <typename Visit>
  void ForEachOwnedPoint(Visit visit) const;
  [[nodiscard]] int GetStoneBalance() const;
  [[nodiscard]] float AreaEstimate(float difference, float handicapSign) const;

  int _BoardSize = 0;
  int blackChi = 0;
  int whiteChi = 0;
  int ftmpBlackD = 0;
  int ftmpWhiteD = 0;
  int FBlackMu = 0;
  int FwhiteMu = 0;
  int FNotDefined = 0;
  int fHandi = 0;
  TSingleSqure FCurrentOwnerShip;
  std::uint8_t fCurrentColor = 1;
  TSqureBoard AIFinal;
  TSqureBoard MuBoard;
  TSqureBoard oriBoard;
  TSqureBoard fPureBoard;
};

}  // namespace qz
