#pragma once
#include <memory>

#include "judger/analysis/board/analysis_types.h"

namespace qz {

class TAIaliasRealBoard;

// A trial board: what the analysis says after a trial move. A pattern or group that tests a move
// plays it on a copy of the board, builds a trial board from the copy, runs one of the pass sets
// on the trial board's private judging board and asks how its pattern came out there. The trial
// board never touches the real judging board; the patterns it is given are only compared.
class TcalcBoard : public TAnalysisObject {
 public:
  // An empty board gives a trial board without a judging board: every verdict and result is 0.
  // JudgeError for a board that cannot be judged (not square, more than 21 lines, other values).
  explicit TcalcBoard(const TSqureBoard& inBoard);
  ~TcalcBoard() override;
  TcalcBoard(const TcalcBoard&) = delete;
  TcalcBoard& operator=(const TcalcBoard&) = delete;

  // The full pass set: influence, areas, dragons, patterns, groups and the live list.
  void DoTheJudge();
  // Influence, areas, dragons and patterns.
  void JustPatterns();
  // Influence and areas.
  void DoBigV();

  // The trial verdict of a real pattern, from the first trial pattern that overlaps it: 0 without
  // trial patterns, for the same points, or for a trial pattern of one eye and one half eye;
  // 1 when both have the same verdict and it is not alive; else 2 alive, 3 not clear, 4 dead,
  // 0 other. 5 when no trial pattern overlaps.
  [[nodiscard]] int CheckPattern(TLoosePattern* inPattern) const;
  // The group's patterns checked in order until one answers 2; the last answer (0 for none).
  [[nodiscard]] int CheckPattern(const TPatternGroup* inGroup) const;
  // The overlap code of the first overlapping trial pattern (5 none, 0 no trial patterns) with its
  // liberties, eyes and half eyes written to the outputs (left alone for 0 and 5).
  [[nodiscard]] int SimpleCheckPattern(const TLoosePattern* inPattern, int& OutQi, int& OutEyes,
                                       int& OutSemis) const;
  // The stones and closed-area points of each colour on the trial board; 0 without a judging
  // board.
  [[nodiscard]] int BlackResult() const;
  [[nodiscard]] int WhiteResult() const;

  // The private judging board; none for an empty input board.
  [[nodiscard]] TAIaliasRealBoard* CurrentBoard() const { return FCurrentBoard.get(); }
  [[nodiscard]] int Size() const { return FSize; }

 private:
  // The first trial pattern overlapping inPattern and its overlap code; none with 5 when none
  // does, none with 0 without trial patterns.
  [[nodiscard]] TLoosePattern* FirstOverlap(const TLoosePattern* inPattern, int& code) const;

  int FSize = 0;
  std::unique_ptr<TAIaliasRealBoard> FCurrentBoard;
  TSqureBoard OriBoard;
};

}  // namespace qz
