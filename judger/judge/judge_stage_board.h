#pragma once
#include <optional>

#include "record/tree/board_common.h"

// What the iterative judge asks of the board it drives: rebuild the life-and-death analysis of
// the current position, run one verdict pass, write back the stones of the patterns that are not
// dead, start again on a position, and give the territory and area boards. The judge relies only
// on the passes' reports of a change and on the live list, so a scripted board can drive it.
namespace qz {

class TJudgeStageBoard {
 public:
  virtual ~TJudgeStageBoard() = default;

  // Number of lines of the position.
  [[nodiscard]] virtual int Size() const = 0;
  // Rebuilds the analysis of the current position: influence, valued blocks, dragons, loose
  // patterns, pattern groups (with the twines when withTwines) and the live list.
  virtual void RebuildAnalysis(bool withTwines) = 0;
  // The analysis without groups and live list, for judging a position without removing stones.
  virtual void RebuildPatternsOnly() = 0;
  // The number of live patterns; none when there is no live list.
  [[nodiscard]] virtual std::optional<int> LiveCount() const = 0;

  // The verdict passes; each answers true when it changed a verdict.
  virtual bool CheckGroup(int level) = 0;
  virtual bool CheckCombined() = 0;
  virtual bool LastCheck() = 0;
  virtual bool LastCheckAgain() = 0;
  // Collects the scattered patterns, then checks them.
  virtual bool CheckScatter() = 0;
  virtual bool TreateNotClear() = 0;
  // The count of patterns whose verdict is unclear.
  [[nodiscard]] virtual int NotClearCount() = 0;

  // An N x N board holding the stones of every loose pattern whose verdict is not dead.
  [[nodiscard]] virtual TSqureBoard LivingStones() = 0;
  // Starts again on a position; the analysis is dropped.
  virtual void FeedPureBoard(const TSqureBoard& board) = 0;
  // The territory board (1 black's point, 2 white's, 0 neither) and the area board of the
  // current analysis.
  [[nodiscard]] virtual TSqureBoard MuBoard() = 0;
  [[nodiscard]] virtual TSqureBoard KoBoard() = 0;
};

}  // namespace qz
