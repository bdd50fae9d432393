/*
 * Runs the judge's stages on one judging board and carries verdicts of life by capture from one
 * position to the next. LivingStones records such verdicts as marks on the surviving stones, and
 * the next RebuildAnalysis turns the marks into live patterns. LivingStones compares its result
 * with the position still on the board, so it has to run before FeedPureBoard replaces that
 * position.
 */
#include "judger/judge/judging_stage_board.h"

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judge/enclosing_groups.h"

namespace qz {
namespace {

// Whether some point of points is marked on marks (false for an empty marks board).
bool AnyMarked(const TPointSet& points, const TSqureBoard& marks) {
  // A point set is a flat list of pairs, so i steps by two and an unpaired last value is ignored.
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    if (ValueAt(marks, points[i], points[i + 1]) > 0) return true;
  return false;
}

// Whether every point of points holds a stone on board.
bool AllStand(const TPointSet& points, const TSqureBoard& board) {
  // An empty set passes, since no point fails the test.
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    if (!IsStone(ValueAt(board, points[i], points[i + 1]))) return false;
  return true;
}

}  // namespace

// An empty position still makes a board of one line, not of none.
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
  // Patterns are built anew for each position, so the verdict is found again through the stones:
  // one marked point is enough, even if the pattern now has other points than before. This needs
  // the patterns to exist already.
  for (const auto& pattern : board_.LoosePatterns)
    if (AnyMarked(pattern->Pattern(), livesByCapture_)) pattern->ForceSetLiveStatus(TLiveStatus::LSLive);
  board_.GetAllGroup();
  if (withTwines) board_.GetOutAllTwines();
  board_.GetAllLivedP();
}

std::optional<int> TJudgingStageBoard::LiveCount() const {
  // No live list and a live list with nothing in it are different answers: none against 0.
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
  const TSqureBoard& fed = board_.Board();
  // The marks follow the stones: a point the new position leaves empty keeps none.
  for (std::size_t y = 0; y < livesByCapture_.size(); ++y)
    for (std::size_t x = 0; x < livesByCapture_[y].size(); ++x)
      if (stones[y][x] == 0) livesByCapture_[y][x] = 0;
  for (const TPointSet& living : board_.LivingByCapture) {
    // Both tests are needed: the whole living pattern must remain in the new position, and that
    // position must have dropped a chain this pattern enclosed. Otherwise there is no capture to
    // remember.
    if (!AllStand(living, stones) || !DropsChainEnclosedBy(fed, stones, living)) continue;
    // The marks board is made at the first such verdict. Until then it is empty, which lets the
    // clearing loop above and AnyMarked pass over it.
    if (livesByCapture_.empty()) livesByCapture_ = MakeSqureBoard(board_.BoardSize());
    MarkPointsOnBoard(living, livesByCapture_, 1);
  }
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
