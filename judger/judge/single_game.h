#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "judger/judge_common.h"
#include "judger/judging_board.h"
#include "record/game/alias_qipu.h"
#include "record/tree/board_common.h"

// One game: a record and a judging board kept in step, the packed position after every move (for
// the repetition test), the prisoners, the outside engine's ownership data and notices to the
// owner. The library loads a finished game into it and reads the position, the prisoners and the
// position without the stones the ownership calls dead.
//
// Notices through OnTell: "S 99 0" after loading, "S 99 " and the move count after a replay,
// "W " or "B " and the new total of white or black stones captured.
namespace qz {

// The game type of a game the library replays for its owner.
inline constexpr std::uint8_t kInnerGameType = 6;

class TSingleGame {
 public:
  // A game on a FBZ x FBZ board; JudgeError unless 1 <= FBZ <= 21.
  explicit TSingleGame(int FBZ);
  TSingleGame(const TSingleGame&) = delete;
  TSingleGame& operator=(const TSingleGame&) = delete;

  [[nodiscard]] std::uint8_t GameType() const { return FGameType; }
  void SetGameType(std::uint8_t value) { FGameType = value; }

  // Starts a new game from a record text and replays it to the end of its line.
  void LoadFromString(std::string_view inStr);
  // Moves the record by a step code of its GotoStep and replays the moves up to the new current
  // move, counting the prisoners afresh.
  void GotoStep(int index);

  void SetPN(const TSingleSqure& inPN) { SelfBoard->SetPN(inPN); }
  // Hands the judging board an ownership square (empty: none).
  void SetAN(const TSingleSqure& inAN);
  // The empty points whose ownership is undecided (row by row).
  [[nodiscard]] TPointSet GetAINotSureData() const { return SelfBoard->GetAINotSureData(); }
  // Writes the position without the stones the ownership calls dead into OutBoard; false, and
  // nothing written, without ownership data.
  bool GetOutAIFinal(TSqureBoard& OutBoard) const;

  // The repetition test: "OK " and the number (from 1) of the first packed position after a move
  // that equals the current one, or an empty text.
  [[nodiscard]] std::string RepetitionAnswer() const;

  [[nodiscard]] int AIBlackMU() const { return WhiteDead + SelfBoard->AIBlackMu(); }
  [[nodiscard]] int AIWhiteMU() const { return BlackDead + SelfBoard->AIWhiteMu(); }
  [[nodiscard]] int AIBlackDead() const { return SelfBoard->AIBlackDead(); }
  [[nodiscard]] int AIWhiteDead() const { return SelfBoard->AIWhiteDead(); }
  [[nodiscard]] int totalSteps() const { return SelfPu.GetTotalSteps(); }
  [[nodiscard]] const TSqureBoard& Position() const { return SelfBoard->Board(); }
  [[nodiscard]] int BoardSize() const { return FBoardSize; }

  TSendOutwithObject OnTell;
  int WhiteDead = 0;  // white stones captured
  int BlackDead = 0;  // black stones captured
  std::uint8_t CurrentColor = 1;  // colour of the last move played

 private:
  void Init();
  void HandleMessage(std::string& message);
  void Tell(std::string message);
  // Plays one node text of the replay as move number index, then its setup stones.
  void PlayNodeText(std::string_view nodeText, int index);
  // Plays a stone or row code of colour (1-based point) and records the position after it.
  void PlayPoint(int x, int y, std::uint8_t colour, int index);

  std::uint8_t FGameType = 3;
  bool CanAIStep = false;
  int FBoardSize = 0;
  TAliasQipu SelfPu;
  std::unique_ptr<TAIaliasRealBoard> SelfBoard;
  std::vector<TSelfDefinedData> BoardImages;
  std::vector<pPoint> StepsCor;
};

}  // namespace qz
