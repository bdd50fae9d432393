#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "judger/big_value_board.h"
#include "judger/judging_board.h"
#include "judger/judging_numeric_board.h"
#include "record/game/alias_qipu.h"
#include "record/tree/board_common.h"

// The headless replay board: replays the moves of an attached game record onto a judging board
// and counts the stones each side captures, without a display.
//
// Notices to OnSendOut: "1" the position was rebuilt, "99" a step forward reached the end of the
// line, "BLACKD " or "WHITED " and the new count when a capture count changed.
namespace qz {

class TNoUIBoard {
 public:
  // A 19 x 19 board: judging board (its messages handled here), move numbers and influence copy.
  TNoUIBoard();
  TNoUIBoard(const TNoUIBoard&) = delete;
  TNoUIBoard& operator=(const TNoUIBoard&) = delete;

  // Number of lines.
  [[nodiscard]] int BoardSize() const { return FBoardSize; }
  // A different size recreates the judging board, the move numbers and the influence copy at
  // that size; JudgeError, and nothing changed, unless 1 <= value <= 21.
  void SetBoardSize(int value);

  // The attached record (not owned); none detaches it.
  void SetQipu(TAliasQipu* record) { pu = record; }
  [[nodiscard]] TAliasQipu* Qipu() const { return pu; }

  // Moves the record by a step code of its GotoStep (-1 .. -7) and rebuilds the judging board's
  // position from the record's moves up to the new current move, counting captures afresh.
  void GotoStep(int index);
  // Loads a record text (nothing for a blank text) and goes to the end of its line; the damage
  // that cut the text short, when there was one (TAliasQipu::LoadFromString).
  std::optional<TTextCut> LoadFromString(std::string_view inStr);
  // Loads a record file's bytes and goes to the end of its line; RecordError for bad bytes, the
  // cut for a damaged text in them (TAliasQipu::LoadFromStream).
  std::optional<TTextCut> LoadFromStream(std::string_view inStream);
  // Takes back the record's last move and rebuilds the position without it.
  void Undo();
  // Empties the move numbers, the influence copy, the judging board and the record.
  void Clear();

  // Makes inBoard a copy of the position.
  void CopyOutBoard(TSqureBoard& inBoard) const { selfBoard->CopyOutBoard(inBoard); }
  // The position, valid until it changes.
  [[nodiscard]] const TSqureBoard& GetBoard() const { return selfBoard->Board(); }
  // The judging board's side to move.
  [[nodiscard]] int GetCurrentColor() const { return selfBoard->CurrentColor; }
  // Starts the judging board on a position; the board size follows its rows. An empty board
  // changes nothing; JudgeError, and nothing changed, for a board the judging board refuses.
  void FeedPureBoard(const TSqureBoard& inBoard);
  // Takes off the group at a point given as its column letter and decimal row ("D16"); its stone
  // count (+1000 for black), 0 for an empty or unreadable text or a point without a group.
  int RemoveDead(std::string_view inStep);
  // Removes the marks of the record's shown position: all of them for "allgraph", else the first
  // mark on the point given by two point letters. Nothing for a blank argument or without record.
  void DeleteGraphOnCor(std::string_view inCor);
  // Keeps a copy of a territory board; an empty board changes nothing.
  void AssignMuBoard(const TSqureBoard& inBoard);

  // Forwarders to the judging board.
  // Writes the stones of the patterns that are not dead into OutBoard (OutPutNewBoard).
  void RedoNewBoard(TSqureBoard& OutBoard) { selfBoard->OutPutNewBoard(OutBoard); }
  void SetAN(const TSingleSqure& value) { selfBoard->SetAN(value); }
  void SetPN(const TSingleSqure& value) { selfBoard->SetPN(value); }
  // The live patterns, none before they are listed.
  [[nodiscard]] const std::optional<TLoosePatternList>& LiveP() const { return selfBoard->LivePatterns; }
  // The judging board's influence square.
  [[nodiscard]] const TSqureSmallInt& GetPureBigValue() const { return selfBoard->BigValue; }
  // The analysis steps of a board view, run on the judging board.
  void CalcLPatternsQi() { selfBoard->CalcLPatternsQi(); }
  bool CheckGroup(int level) { return selfBoard->CheckGroup(level); }
  bool LastCheck() { return selfBoard->LastCheck(); }
  bool LastCheckAgain() { return selfBoard->LastCheckAgain(); }
  void GetAllLivePatterns() { selfBoard->GetAllLivedP(); }
  void GetOutDragons() { selfBoard->GetAllDragons(); }
  void GetOutLGroups() { selfBoard->GetAllGroup(); }
  void GetOutTWines() { selfBoard->GetOutAllTwines(); }
  void GetOutValuedBlocks() { selfBoard->GetAllValuedBlocks(); }
  TValuedArea* NextArea() { return selfBoard->NextArea(); }
  TDragon* NextDragon() { return selfBoard->NextDragon(); }
  TLoosePattern* NextLPattern() { return selfBoard->NextLPattern(); }
  TPatternGroup* NextPGroup() { return selfBoard->NextGroup(); }
  TTWines* NextTWines() { return selfBoard->NextTWines(); }
  // The judging board's influence square, then its copy in BigValues().
  void FillBigValue();
  // The judging board's loose patterns, then the copy of its influence square.
  void GetOutLPatterns();
  // MuBoard becomes the judging board's territory board.
  void GetOutMu();
  // Whether removed dead stones can be put back.
  [[nodiscard]] bool CanUnRemove() const { return !selfBoard->RemovedString.empty(); }

  // Stones captured during the replay: black's (taken by white) and white's (taken by black).
  [[nodiscard]] int BlackDead() const { return FBlackDead; }
  [[nodiscard]] int WhiteDead() const { return FWhiteDead; }
  // Moves and setup stones of the last replay that the board did not take: a point off the
  // board or already occupied, a colour that is none, handicap stones it cannot place.
  [[nodiscard]] int RefusedMoves() const { return FRefusedMoves; }
  // Store a count; a changed count is announced "BLACKD " / "WHITED " and the new value.
  void SetBlackDead(int value);
  void SetWhiteDead(int value);
  // White's captured stones plus the judging board's AIBlackMu, and black's plus its AIWhiteMu.
  [[nodiscard]] int AIBlackMu() const { return FWhiteDead + selfBoard->AIBlackMu(); }
  [[nodiscard]] int AIWhiteMu() const { return FBlackDead + selfBoard->AIWhiteMu(); }

  // The board mode; switching to taBTCalc keeps the mode it leaves in OriBoardType.
  [[nodiscard]] TAliasBoardType BoardType() const { return FBoardType; }
  void SetBoardType(TAliasBoardType value);

  // A board view's display hooks; the headless board has nothing to show, so each does nothing
  // and the text answers are empty.
  void ReceiveStep(std::string_view /*inStr*/, bool /*shouldCheck*/) {}
  void refreshBoard() {}
  void SetComment(std::string_view /*inStr*/) {}
  void ShowIndicator(bool /*ins*/) {}
  void DrawOutArea(int& /*BlackMu*/, int& /*WhiteMu*/) {}
  [[nodiscard]] std::string SaveToString() const { return {}; }
  [[nodiscard]] std::string CheckIfHasGraph() const { return {}; }
  void writeBoardToImage(TSelfDefinedData& /*theImage*/) const {}
  void writeCountNumToImage() const {}
  void writeDSToImage() const {}
  void WriteFrameImageToStream(std::uint32_t /*TimeStamp*/, std::string& /*OutStream*/,
                               std::int64_t& /*IndexStorage*/) const {}
  void writeGraphToImage() const {}
  void writePointsToImage() const {}
  // Whether a frame stream was just read: never, and writing it changes nothing.
  [[nodiscard]] bool FJustReadStream() const { return false; }
  void SetFJustReadStream(bool /*value*/) {}

  // The judging board, the move numbers and the influence copy.
  [[nodiscard]] TAIaliasRealBoard& JudgingBoard() { return *selfBoard; }
  [[nodiscard]] const TJudgingNumericBoard& NumericBoard() const { return *NewNumericBoard; }
  [[nodiscard]] const TBigValueBoard& BigValues() const { return *BigValueBoard; }

  TSendOut OnSendOut;  // receiver of the notices; skipped when unset
  TSqureBoard MuBoard;  // a territory board kept for the owner
  bool isPlaying = false;  // while set, the replay keeps the point of the last move played
  int LastStepX = 0;       // 1-based column and row of that move
  int LastStepY = 0;
  TAliasBoardType OriBoardType = TAliasBoardType::taBTNothing;
  int indicatorCount = 1;  // 1 after each size change
  int CountStart = 0;
  bool CanClick = true;

 private:
  // The influence copy cleared, then given the judging board's influence square.
  void CopyBigValue();
  // Creates the three boards at size; the judging board's messages come to HandleMessage.
  void CreateBoards(int size);
  // The judging board's messages: capture reports raise the dead counts; the repetition
  // question is allowed, since a replay never refuses a move for repetition.
  void HandleMessage(std::string& message);
  // Clears the judging board and plays every move of the record's path text to its current move;
  // false, and nothing done, when that text is empty.
  bool ReplayToCurrent();
  // Plays one node text: its move, then its setup stones.
  void PlayNodeText(std::string_view nodeText);
  // Plays a stone or row code of colour from 1-based record coordinates.
  void PlayRecordMove(int x, int y, std::uint8_t colour);
  void Send(std::string message);

  int FBoardSize = 19;
  int FBlackDead = 0;
  int FWhiteDead = 0;
  int FRefusedMoves = 0;
  TAliasBoardType FBoardType = TAliasBoardType::taBTNULL;
  std::unique_ptr<TAIaliasRealBoard> selfBoard;
  std::unique_ptr<TJudgingNumericBoard> NewNumericBoard;
  std::unique_ptr<TBigValueBoard> BigValueBoard;
  TAliasQipu* pu = nullptr;
};

// The point a text names: (0, 0) for an empty text; x the point letter value of its first
// character, y that of its second when that is a letter (A to Z, a to z), else the decimal number
// the rest of the text holds (0 when it holds none).
[[nodiscard]] TPoint GetSPosition(std::string_view inStr);

}  // namespace qz
