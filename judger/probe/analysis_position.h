#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/patterns/loose_pattern.h"

// A position set up for the analysis objects outside a judging round: a board of colours, an
// influence square, the dragons of the board, valued areas and loose patterns, all wired to this
// object's board callbacks. The probe program and the tests build their positions with it.
namespace qz {

class TAnalysisPosition {
 public:
  // Keeps the board and the influence square the objects will read; JudgeError for a board that
  // is not square, has more than 21 lines or holds other values than 0, 1 and 2, or an influence
  // square of another size.
  TAnalysisPosition(TSqureBoard board, TSqureSmallInt influence);
  TAnalysisPosition(const TAnalysisPosition&) = delete;
  TAnalysisPosition& operator=(const TAnalysisPosition&) = delete;

  // One dragon for every group, in the order of the first stone met scanning column by column;
  // each has its liberties counted once.
  void BuildDragons();
  // A closed or open area of colour over the points, owned by this position.
  TValuedArea& AddArea(const TPointSet& points, int colour, bool open, int openPoints);
  // The areas of the influence square: the regions of one sign that the valued-block fill takes,
  // scanning column by column; an open area with exactly one open point finds it.
  void BuildAreas();
  // Attaches to every dragon the areas of its colour that hold one of its liberties.
  void AttachAreas();

  // One loose pattern for every dragon cluster, in cluster order; a pattern's near patterns are
  // the patterns of the other colour holding a dragon that touches one of its dragons or shares a
  // liberty with it.
  void BuildPatterns();

  // The dragons, the areas attached to them and the loose patterns, in that order.
  void BuildAnalysis();

  // The dragon holding the stone at (x, y), or none.
  [[nodiscard]] TDragon* DragonAt(int x, int y) const;
  // The 1-based number of a dragon or area in its list; 0 when it is not there.
  [[nodiscard]] int NumberOf(const TDragon* d) const;
  [[nodiscard]] int NumberOf(const TValuedArea* a) const;
  [[nodiscard]] int NumberOf(const TLoosePattern* p) const;
  // The pattern holding the stone at (x, y), or none.
  [[nodiscard]] TLoosePattern* PatternAt(int x, int y) const;

  TSqureBoard Board;
  TSqureSmallInt Influence;
  std::vector<std::unique_ptr<TDragon>> Dragons;
  std::vector<std::unique_ptr<TValuedArea>> Areas;
  std::vector<std::unique_ptr<TLoosePattern>> Patterns;

 private:
  void Wire(TDragon& d);
  // Replaces list with the opponent dragons touching d's stones, in the order the stones and
  // their left, right, upper and lower neighbours meet them.
  void NearDragons(const TDragon& d, TDragonList& list) const;
  // The patterns of the other colour around p, in the order its dragons meet them.
  [[nodiscard]] TLoosePatternList NearPatterns(const TLoosePattern& p) const;
};

// A position from a diagram: one row a line from the top, blanks ignored; 'X' black, 'O' white,
// '.' empty, '+' and '-' empty points of black's and white's influence. An empty point of '.' in
// an empty region bordered by one colour only takes that colour's influence; other '.' points
// are neutral. Influence values are +-50, stones +-9999. JudgeError for a diagram that is not
// square, has more than 21 rows or holds other characters.
[[nodiscard]] std::unique_ptr<TAnalysisPosition> ReadAnalysisDiagram(std::string_view text);

}  // namespace qz
