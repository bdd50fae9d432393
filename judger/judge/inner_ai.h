#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "judger/judge/single_game.h"
#include "judger/judge_common.h"

// A game replayed on an inner single game together with an outside engine's data for its final
// position: policy and ownership, and the position without the stones the ownership calls dead.
namespace qz {

class TinnerAI {
 public:
  // Sets the size (JudgeError unless 1 <= inSize <= 21), makes the AI final board, drops the
  // prisoners and creates the inner game when there is none.
  void CreateBoard(int inSize);
  // A different size (JudgeError unless 1 <= inSize <= 21) resizes the AI final board and, with
  // an inner game, drops the ready policy move and restarts the game at that size.
  void ResetSize(int inSize);
  // Replays a record text to its end on the inner game; nothing without one.
  void ReceiveString(std::string_view inStr);
  // The inner game takes one move of record text (TSingleGame::ReceiveAStep); nothing without one.
  void ReceiveStep(std::string_view inStr);
  // Reads an engine's data stream (policy when withPN, then ownership relative to the side to
  // move) and hands the ownership to the game.
  void ReceiveAIData(std::span<const std::uint8_t> inStream, bool withPN);
  // Reads ownership bytes and hands them to the game.
  void ReadOwnerShipData(std::span<const std::uint8_t> inStream);
  // Copies the replayed position without the stones the ownership calls dead into exposeBoard
  // (at least size x size); the bare zeros board when the game holds no ownership data.
  void FillAIFinal(TSqureBoard& exposeBoard);
  // With a policy move ready and an inner game: writes the best policy point as a move of the side
  // to move ("B[..]" or "W[..]"), without playing it, and answers true once. Otherwise false and
  // OutStr empty.
  bool DoTheAIStep(std::string& OutStr);

  [[nodiscard]] int BlackChi() const { return FBlackChi; }
  [[nodiscard]] int WhiteChi() const { return FWhiteChi; }
  [[nodiscard]] int BlackMu() const { return FBlackMu; }
  [[nodiscard]] int WhiteMu() const { return FWhiteMu; }
  [[nodiscard]] int Undefined() const { return FUndefined; }
  [[nodiscard]] int TotalSteps() const { return FTotalSteps; }
  [[nodiscard]] bool CanAutoStep() const { return FCanAutoStep; }
  [[nodiscard]] const TSingleSqure& PN() const { return FPN; }
  [[nodiscard]] const TSingleSqure& AN() const { return FAN; }
  [[nodiscard]] const mPoints& TopTens() const { return FTopTens; }
  // A copy of the last engine data stream read.
  [[nodiscard]] const std::vector<std::uint8_t>& FReceiveData() const { return FReceivedData; }
  [[nodiscard]] int WhitePasses() const { return whitePass; }
  [[nodiscard]] int BlackPasses() const { return blackPass; }

 private:
  // Hands the ownership to the game and takes its counts over.
  void ApplyOwnership();
  // Counts consecutive passes from the game's move notices.
  void HandleNotice(std::string& notice);

  int whitePass = 0;
  int blackPass = 0;
  int _BoardSize = 9;
  int FBlackChi = 0;
  int FWhiteChi = 0;
  int FUndefined = 361;
  int FBlackMu = 0;
  int FWhiteMu = 0;
  int FTotalSteps = 0;
  TSqureBoard AIFinal;
  mPoints FTopTens{};
  bool FCanAutoStep = false;
  TSingleSqure FPN;
  TSingleSqure FAN;
  std::vector<std::uint8_t> FReceivedData;
  std::unique_ptr<TSingleGame> innerGame;
};

}  // namespace qz
