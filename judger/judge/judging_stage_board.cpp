#include "judger/judge/judging_stage_board.h"

#include "judger/analysis/board/board_copies.h"

namespace qz {

TJudgingStageBoard::TJudgingStageBoard(const TSqureBoard& position)
    : board_(position.empty() ? 1 : static_cast<int>(position.size())) {
  board_.FeedPureBoard(position);
}

void TJudgingStageBoard::RebuildPatternsOnly() {
  board_.FillBigValue();
  board_.GetAllValuedBlocks();
  board_.GetAllDragons();
  board_.GetAllLoosePatterns();
}

void TJudgingStageBoard::RebuildAnalysis(bool withTwines) {
  RebuildPatternsOnly();
  board_.GetAllGroup();
  if (withTwines) board_.GetOutAllTwines();
  board_.GetAllLivedP();
}

std::optional<int> TJudgingStageBoard::LiveCount() const {
  if (!board_.LiveP()) return std::nullopt;
  return static_cast<int>(board_.LiveP()->size());
}

bool TJudgingStageBoard::CheckGroup(int level) { return board_.CheckGroup(level); }
bool TJudgingStageBoard::CheckCombined() { return board_.CheckCombined(); }
bool TJudgingStageBoard::LastCheck() { return board_.LastCheck(); }
bool TJudgingStageBoard::LastCheckAgain() { return board_.LastCheckAgain(); }
bool TJudgingStageBoard::CheckScatter() {
  board_.CollectScatter();
  return board_.CheckScatter();
}
bool TJudgingStageBoard::TreateNotClear() { return board_.TreateNotClear(); }
int TJudgingStageBoard::NotClearCount() { return board_.GetNotClearCount(); }

TSqureBoard TJudgingStageBoard::LivingStones() {
  TSqureBoard stones = MakeSqureBoard(board_.BoardSize());
  board_.OutPutNewBoard(stones);
  return stones;
}

// Both count boards start from zeros: without loose patterns they stay so.
TSqureBoard TJudgingStageBoard::MuBoard() {
  TSqureBoard mu = MakeSqureBoard(board_.BoardSize());
  board_.GetOutMuBoard(mu);
  return mu;
}

TSqureBoard TJudgingStageBoard::KoBoard() {
  TSqureBoard ko = MakeSqureBoard(board_.BoardSize());
  board_.GetOutKoBoard(ko);
  return ko;
}

std::unique_ptr<TJudgeStageBoard> MakeJudgingStageBoard(const TSqureBoard& position) {
  return std::make_unique<TJudgingStageBoard>(position);
}

}  // namespace qz
