#pragma once
#include <memory>

#include "judger/judge/judge_stage_board.h"
#include "judger/judging_board.h"

// The judging board as the iterative judge drives it. Its analysis today lists one dragon and one
// loose pattern for every stone group, each alive, and every pattern in the live list; its
// verdict passes report no change, and territory is every empty region bordered by one colour
// only. The builders of the analysis and the verdict passes take these places as they join the
// library: each method below names the step it stands for.
namespace qz {

class TJudgingStageBoard final : public TJudgeStageBoard {
 public:
  explicit TJudgingStageBoard(const TSqureBoard& position);

  [[nodiscard]] int Size() const override { return board_.BoardSize(); }
  // FillBigValue, GetAllValuedBlocks, GetAllDragons, GetAllLoosePatterns, GetAllGroup,
  // (GetOutAllTwines), GetAllLivedP.
  void RebuildAnalysis(bool withTwines) override;
  // FillBigValue, GetAllValuedBlocks, GetAllDragons, GetAllLoosePatterns.
  void RebuildPatternsOnly() override;
  [[nodiscard]] std::optional<int> LiveCount() const override;

  bool CheckGroup(int level) override;
  bool CheckCombined() override;
  bool LastCheck() override;
  bool LastCheckAgain() override;
  bool CheckScatter() override;
  bool TreateNotClear() override;
  [[nodiscard]] int NotClearCount() override;

  // OutPutNewBoard into a board of zeros.
  [[nodiscard]] TSqureBoard LivingStones() override;
  void FeedPureBoard(const TSqureBoard& board) override { board_.FeedPureBoard(board); }
  // GetOutMuBoard and GetOutKoBoard.
  [[nodiscard]] TSqureBoard MuBoard() override;
  [[nodiscard]] TSqureBoard KoBoard() override;

  [[nodiscard]] TAIaliasRealBoard& JudgingBoard() { return board_; }

 private:
  TAIaliasRealBoard board_;
};

// Every empty region of a position bordered by stones of one colour only, marked with that
// colour; other points 0.
[[nodiscard]] TSqureBoard SingleColourRegions(const TSqureBoard& position);

}  // namespace qz
