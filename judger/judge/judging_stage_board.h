#pragma once
#include <memory>

#include "judger/judge/judge_stage_board.h"
#include "judger/judging_board.h"

// The judging board as the iterative judge drives it: each stage step is the judging board's own
// builder, verdict pass or count board, named at each method.
namespace qz {

class TJudgingStageBoard final : public TJudgeStageBoard {
 public:
  explicit TJudgingStageBoard(const TSqureBoard& position);

  [[nodiscard]] int Size() const override { return board_.BoardSize(); }
  // FillBigValue, GetAllValuedBlocks, GetAllDragons, GetAllLoosePatterns, GetAllGroup,
  // (GetOutAllTwines), GetAllLivedP; the patterns holding a stone that keeps a verdict of life
  // by capture (below) are alive before the groups are made.
  void RebuildAnalysis(bool withTwines) override;
  // FillBigValue, GetAllValuedBlocks, GetAllDragons, GetAllLoosePatterns.
  void RebuildPatternsOnly() override;
  [[nodiscard]] std::optional<int> LiveCount() const override;

  bool CheckGroup(int level) override;
  bool CheckCombined() override;
  bool LastCheck() override;
  bool LastCheckAgain() override;
  // CollectScatter, then CheckScatter.
  bool CheckScatter() override;
  bool TreateNotClear() override;
  [[nodiscard]] int NotClearCount() override;

  // OutPutNewBoard into a board of zeros. A pattern the death test found living by capturing
  // keeps that verdict from now on when these stones drop stones that only it enclosed: the next
  // position shows them taken off but not the capture, and judged afresh there the pattern could
  // lose the eye space the captured stones leave it.
  [[nodiscard]] TSqureBoard LivingStones() override;
  void FeedPureBoard(const TSqureBoard& board) override { board_.FeedPureBoard(board); }
  // GetOutMuBoard and GetOutKoBoard.
  [[nodiscard]] TSqureBoard MuBoard() override;
  [[nodiscard]] TSqureBoard KoBoard() override;

  [[nodiscard]] TAIaliasRealBoard& JudgingBoard() { return board_; }

 private:
  TAIaliasRealBoard board_;
  TSqureBoard livesByCapture_;  // 1 on the stones of patterns that keep a verdict of life by capture
};

}  // namespace qz
