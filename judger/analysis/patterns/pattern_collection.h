#pragma once
#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A pattern collection: an index pattern that is not alive, its near patterns, and the patterns of
// its colour without eyes that share a near pattern with it. DoTheScatter kills them all when the
// space they stand in is closed by the opponent's influence. The judging board's scatter pass
// creates and owns these objects for one judging round; the lists never own their patterns.
class TPatternCollection : public TAnalysisObject {
 public:
  // With a pattern: it becomes the index and the first relative, and its near patterns are
  // fetched through its near-pattern callback. Without one both lists stay empty.
  explicit TPatternCollection(TLoosePattern* inPattern);

  // Takes inP as a relative when neither it nor the index has an eye, it has the index's colour
  // and it shares a near pattern with the index. True when taken.
  bool AddRelative(TLoosePattern* inP);
  // With more than one relative and no capture race between a not-living near pattern and a
  // relative: floods the space the relatives leave free on the signs of the influence square, from
  // the first liberty of the last relative. When only the opponent's influence borders it, every
  // relative is forced dead and the answer is true. A last relative without liberties answers
  // false.
  bool DoTheScatter();

  // Some living near pattern of the index has at least 15 stones (nothing reads it).
  bool LargeBlock = false;
  // Set false at creation; no pass reads it.
  bool CanSkip = false;
  TLoosePattern* indexPattern = nullptr;
  TLoosePatternList NearPatterns;
  TLoosePatternList RelativePatterns;
};

}  // namespace qz
