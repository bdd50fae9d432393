#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "judger/judge_common.h"
#include "judger/judge/stupid_steper.h"
#include "judger/judging_board.h"
#include "record/game/alias_qipu.h"
#include "record/tree/board_common.h"

// One game: a record and a judging board kept in step, the packed position after every move (for
// the repetition test), the prisoners, the outside engine's ownership data and notices to the
// owner. The library loads a finished game into it and reads the position, the prisoners and the
// position without the stones the ownership calls dead. It can also play against a user, answering
// with the weak move chooser, the best policy point or the host's move.
//
// Notices through OnTell: "S 99 0" after loading, "S 99 " and the move count after a replay;
// after a move played: "S WW " and the move count for a pass, "S Z", the stones, " " and the move
// count for a handicap, else "S ", x, " ", y, " " and the move count (1-based point); "W " or "B "
// and the new total of white or black stones captured; an empty text when a game of a type above
// 2 (other than 6) starts.
namespace qz {

// The game type of a game the library replays for its owner.
inline constexpr std::uint8_t kInnerGameType = 6;

// The move text of a stone of colour (1 black, else white) at a 0-based point: "B[..]" or "W[..]".
[[nodiscard]] std::string MoveTextAt(std::uint8_t colour, pPoint point);

class TSingleGame {
 public:
  // A game on a FBZ x FBZ board; JudgeError unless 1 <= FBZ <= 21.
  explicit TSingleGame(int FBZ);
  TSingleGame(const TSingleGame&) = delete;
  TSingleGame& operator=(const TSingleGame&) = delete;

  [[nodiscard]] std::uint8_t GameType() const { return FGameType; }
  void SetGameType(std::uint8_t value) { FGameType = value; }
  // The chooser's way of choosing and strength.
  [[nodiscard]] std::uint8_t PlayType() const { return FPlayType; }
  void SetPlayType(std::uint8_t value) { FPlayType = value; }
  [[nodiscard]] std::uint8_t selfRank() const { return fselfRank; }
  void SetselfRank(std::uint8_t value) { fselfRank = value; }

  // Starts a new game from a record text and replays it to the end of its line.
  void LoadFromString(std::string_view inStr);
  // Moves the record by a step code of its GotoStep and replays the moves up to the new current
  // move, counting the prisoners afresh.
  void GotoStep(int index);
  // Starts a new game from a record file; the board takes the record's size when it differs.
  // RecordError for a file that cannot be read, JudgeError for a size the board cannot take.
  void LoadFromFile(const std::filesystem::path& filename);
  // Writes the record as a record file (RecordError when it cannot be written).
  void SaveToFile(const std::filesystem::path& filename);
  // The main line's moves as record text.
  [[nodiscard]] std::string GetPuString() { return SelfPu.SaveToString_EX(); }
  // A new game of the same size; Restart(fBz) of size fBz (JudgeError unless 1 <= fBz <= 21).
  void ReStart();
  void Restart(int fBz);
  // Pausing changes nothing in this game.
  void Stop() {}
  void Continue() {}

  // The packed position after move index (0 to totalSteps) into image; left unchanged outside.
  void GetImage(int index, TSelfDefinedData& image) const;
  // The point of move index (1-based, or a row code in y); 255 outside 0 to totalSteps.
  [[nodiscard]] std::uint8_t GetXCor(int index) const;
  [[nodiscard]] std::uint8_t GetYCor(int index) const;
  // The last packed position; false without one.
  bool TheLastShape(TSelfDefinedData& theShape) const;

  // Plays one move of record text ("B[..." black, else white; third character W a pass, Z a
  // handicap with the digit after it, else two point letters) and sends the move notice.
  // JudgeError for a text shorter than four characters.
  void ReceiveAStep(std::string_view inStep);
  // The user's move when the game type is the user's colour (2 for black, 1 for white) and not the
  // colour of the last move: it is played, then the chooser's answer, whose 0-based point goes to
  // OutX and OutY (255 when none was played).
  void ReceiveAStep(std::string_view inStep, std::uint8_t& OutX, std::uint8_t& OutY);
  // Whether the chooser would accept a stone of inColor at the 0-based point.
  [[nodiscard]] bool PointCanDo(int x, int y, std::uint8_t inColor);
  // With ownership data, plays the best policy point for the colour after CurrentColor and writes
  // it as "B[..]" or "W[..]" into OutStr. Answers false.
  bool DoTheAIStep(std::string& OutStr);
  // Plays the 0-based point (x 250: a pass) in CurrentColor, hands the turn over and sends the
  // move notice; "WW" for the pass, else the point letters.
  std::string GetNextStep(int x, int y);
  // Chooses a move of inColor (the host's through OnRequire, asked until legal; else the chooser's,
  // a pass when it finds none), plays it and sends the move notice; "WW" for a pass, else the point
  // letters.
  std::string GetNextStep(std::uint8_t inColor);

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
  TRequireXY OnRequire;
  int WhiteDead = 0;  // white stones captured
  int BlackDead = 0;  // black stones captured
  std::uint8_t CurrentColor = 1;  // colour of the last move played

 private:
  void Init();
  // A new judging board of the size, its messages hooked; nothing changes when the size is refused.
  void NewJudgingBoard(int size);
  void ClearHistory();
  void HandleMessage(std::string& message);
  void HandleChooserMessage(std::string& message);
  // A chooser on the current position with its notices hooked.
  std::unique_ptr<TStupidSteper> NewChooser(std::uint8_t colour, std::uint8_t pPoint);
  // Plays a 0-based chosen point (x 250 a pass, 255 nothing) with the record updated.
  void PlayChosen(std::uint8_t x, std::uint8_t y, std::uint8_t colour);
  // The notice of the move just played at the 1-based point or row code.
  void TellMove(int x, int y);
  void Tell(std::string message);
  // Plays one node text of the replay as move number index, then its setup stones.
  void PlayNodeText(std::string_view nodeText, int index);
  // Plays a stone or row code of colour (1-based point) as move number index (kNextMove: the
  // record's next move, added to the record) and records the position after it.
  void PlayPoint(int x, int y, std::uint8_t colour, int index);

  std::uint8_t FGameType = 3;
  bool CanAIStep = false;
  std::uint8_t FPlayType = 1;
  std::uint8_t fselfRank = 18;
  int FBoardSize = 0;
  TAliasQipu SelfPu;
  std::unique_ptr<TAIaliasRealBoard> SelfBoard;
  std::unique_ptr<TStupidSteper> TheSteper;  // the chooser while one exists
  std::vector<TSelfDefinedData> BoardImages;
  std::vector<pPoint> StepsCor;
};

}  // namespace qz
