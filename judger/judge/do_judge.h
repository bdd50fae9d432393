#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "judger/analysis/board/analysis_types.h"
#include "judger/judge/judge_stage_board.h"
#include "record/tree/board_common.h"

// The iterative dead-stone judge: drives a judging board through twelve stages. Each stage
// rebuilds the analysis of the current position, runs one verdict pass and rebuilds the
// position from the patterns that are not dead, so that stones judged dead are gone before the
// next iteration. At the end it keeps the final position, the territory board and the area board.
namespace qz {

// Makes the board a judge drives, started on a position.
using TJudgeStageBoardFactory = std::function<std::unique_ptr<TJudgeStageBoard>(const TSqureBoard&)>;

// The judging board with the analysis the library builds.
[[nodiscard]] std::unique_ptr<TJudgeStageBoard> MakeJudgingStageBoard(const TSqureBoard& position);

class TDoJudge {
 public:
  // A judge of a position; an empty position makes no judging board, and then judging does
  // nothing. JudgeError for a board that is not square, too large or holds other values.
  explicit TDoJudge(const TSqureBoard& inBoard, const TJudgeStageBoardFactory& makeBoard = MakeJudgingStageBoard);
  // A judge of the end of the main line of a record file; RecordError when it cannot be read.
  // The original board stays empty; judging without removal starts from the replayed position.
  explicit TDoJudge(const std::filesystem::path& inPuFileName);
  // A judge of the end of the main line of a record text on a BZ x BZ board.
  TDoJudge(std::string_view inPu, std::uint8_t BZ);
  ~TDoJudge();
  TDoJudge(const TDoJudge&) = delete;
  TDoJudge& operator=(const TDoJudge&) = delete;

  // The full judgement (nothing without a judging board).
  void DoTheJudge();
  // Territory and area of the position as it stands: no stone is removed and the final board is
  // the position handed in.
  void DoTheJudgeWithOutClear();

  // Result boards, empty until a judgement made them.
  [[nodiscard]] const TSqureBoard& GetMuResult() const { return MuBoard; }
  [[nodiscard]] const TSqureBoard& GetFinalBoard() const { return FinalBoard; }
  [[nodiscard]] const TSqureBoard& GetZiResult() const { return ZiBoard; }
  [[nodiscard]] const TSqureBoard& GetOriBoard() const { return OriBoard; }

  // Empty points of the final board that are 0 on the area board; 0 when a board is missing.
  [[nodiscard]] int NotDefined() const;
  // Those points as (x, y) pairs, column by column.
  [[nodiscard]] TPointSet GetNotDefinedDragon() const;
  // Stones of the colour on the final board plus its points on the area board.
  [[nodiscard]] int BlackZi() const;
  [[nodiscard]] int WhiteZi() const;
  // The judging board's count of unclear patterns; 0 without one.
  [[nodiscard]] int GetNotClear() const;

 private:
  // Which checks of the last-check rule a stage makes.
  enum class LastCheckKind : std::uint8_t { Stage5, Stage7, Final };

  void StartOn(const TSqureBoard& position, const TJudgeStageBoardFactory& makeBoard);
  void RunConvergence(const std::function<bool()>& pass, bool withTwines, bool needLiveList);
  void RunLastCheck(LastCheckKind kind);
  // Writes back the living stones (with the stones judged dead earlier whose enclosing group
  // is dead now) and starts the board on them; keeps them as the final board when capture is set. True when
  // the position changed.
  bool RebuildPosition(bool capture);
  [[nodiscard]] int LiveCountOrZero() const;

  int Size = 0;
  std::unique_ptr<TJudgeStageBoard> CurrentBoard;
  TSqureBoard OriBoard;
  TSqureBoard StartBoard;  // the position judged
  TSqureBoard FedBoard;    // the position the judging board started on
  TSqureBoard MuBoard;
  TSqureBoard FinalBoard;
  TSqureBoard ZiBoard;
};

}  // namespace qz
