#pragma once
#include <memory>
#include <string>

#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/tests/analysis_fixture.h"

// A stand-in for the trial board: the trial position read as a diagram and analysed as the probe
// analyses it (the judging board's own trial board builds its influence square itself), answering
// the trial board's codes for a pattern and for a pattern group.
namespace qz::test {

inline std::unique_ptr<TAnalysisPosition> TrialPosition(const TSqureBoard& board) {
  std::string text;
  for (const auto& row : board) {
    for (const auto v : row) text += v == 1 ? 'X' : (v == 2 ? 'O' : '.');
    text += '\n';
  }
  return PatternPosition(text);
}

// The first trial pattern of the real pattern's colour whose stones overlap the real one's.
inline TLoosePattern* Overlapping(const TAnalysisPosition& trial, const TLoosePattern& real) {
  for (const auto& q : trial.Patterns)
    if (q->Color() == real.Color() && ComparePatternOverlap(&real, q.get()) != 0) return q.get();
  return nullptr;
}

// The trial verdict on a real pattern: 5 none overlaps, 0 unchanged or one eye and one half eye,
// 1 the same verdict and not alive, else 2 alive, 3 not clear, 4 dead.
inline int TrialCheckCode(TLoosePattern& p, const TAnalysisPosition& trial) {
  TLoosePattern* q = Overlapping(trial, p);
  if (q == nullptr) return 5;
  const TLiveStatus live = q->Live();
  if (ComparePatternOverlap(&p, q) == 1 || (q->Eyes() == 1 && q->Semis() == 1)) return 0;
  if (live == p.Live() && live != TLiveStatus::LSLive) return 1;
  return live == TLiveStatus::LSLive ? 2 : (live == TLiveStatus::LSNotClear ? 3 : 4);
}

// Wires a pattern's trial callbacks to the stand-in.
inline void WireTrials(TLoosePattern& p) {
  p.OnTrialCheck = [&p](TAnalysisObject*, const TSqureBoard& board) { return TrialCheckCode(p, *TrialPosition(board)); };
  p.OnTrialSimpleCheck = [&p](TAnalysisObject*, const TSqureBoard& board, int& qi, int& eyes, int& semis) {
    const auto trial = TrialPosition(board);
    if (trial->Patterns.empty()) return 0;
    TLoosePattern* q = Overlapping(*trial, p);
    if (q == nullptr) return 5;
    qi = q->Qi();
    eyes = q->Eyes();
    semis = q->Semis();
    return ComparePatternOverlap(&p, q);
  };
}

// Wires a group's trial callback to the stand-in: its patterns are checked in order until one
// lives on the trial board; the last code counts (0 without patterns).
inline void WireGroupTrials(TPatternGroup& g) {
  g.OnTrialCheck = [](TPatternGroup* group, const TSqureBoard& board) {
    const auto trial = TrialPosition(board);
    int code = 0;
    for (TLoosePattern* p : group->Patterns) {
      code = TrialCheckCode(*p, *trial);
      if (code == 2) break;
    }
    return code;
  };
}

}  // namespace qz::test
