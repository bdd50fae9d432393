#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judging_board.h"

// A position on a judging board whose influence square may come from a diagram instead of the
// stones, so that the builders can be run step by step on a chosen square. The probe program and
// the tests build their positions with it.
namespace qz {

class TAnalysisPosition {
 public:
  // A judging board fed with the board, whose influence square is the one given; JudgeError for a
  // board that is not square, has more than 21 lines or holds other values than 0, 1 and 2, or an
  // influence square of another size.
  TAnalysisPosition(const TSqureBoard& board, TSqureSmallInt influence);
  TAnalysisPosition(const TAnalysisPosition&) = delete;
  TAnalysisPosition& operator=(const TAnalysisPosition&) = delete;

  // The judging board's builders, one step at a time:
  // the influence square computed from the stones, replacing the one given;
  void FillInfluence() { Judge.FillBigValue(); }
  // the dragons (with the areas already built attached, and unclaimed areas dropped);
  void BuildDragons() { Judge.GetAllDragons(); }
  // the valued areas of the influence square;
  void BuildAreas() { Judge.GetAllValuedBlocks(); }
  // the areas attached to the dragons beside them;
  void AttachAreas() { Judge.GetAllDragonsArea(); }
  // the loose patterns, also on a position without areas, where a judging round builds none.
  void BuildPatterns() { Judge.MakeLoosePatterns(); }
  // A closed or open area of colour over the points, owned by the judging board.
  TValuedArea& AddArea(const TPointSet& points, int colour, bool open, int openPoints);

  // The first builders in a judging round's order: areas, dragons (unclaimed areas dropped),
  // loose patterns.
  void BuildAnalysis();
  // The first stage of a judging round as the judge runs it (patterns only where areas are).
  void RunFirstStage();

  // The board of colours.
  [[nodiscard]] const TSqureBoard& Board() const { return Judge.Board(); }
  // The dragon holding the stone at (x, y), or none.
  [[nodiscard]] TDragon* DragonAt(int x, int y) const;
  // The 1-based number of an object in its list; 0 when it is not there.
  [[nodiscard]] int NumberOf(const TDragon* d) const;
  [[nodiscard]] int NumberOf(const TValuedArea* a) const;
  [[nodiscard]] int NumberOf(const TLoosePattern* p) const;
  // The pattern holding the stone at (x, y), or none.
  [[nodiscard]] TLoosePattern* PatternAt(int x, int y) const;

  TAIaliasRealBoard Judge;
  // The judging board's influence square and lists.
  TSqureSmallInt& Influence = Judge.BigValue;
  std::vector<std::unique_ptr<TDragon>>& Dragons = Judge.Dragons;
  std::vector<std::unique_ptr<TValuedArea>>& Areas = Judge.ValuedBlocks;
  std::vector<std::unique_ptr<TLoosePattern>>& Patterns = Judge.LoosePatterns;
};

// The first stage of a judging round on the board's position, in the judge's order: influence
// square left as it is, valued areas, dragons (unclaimed areas dropped), loose patterns, groups,
// twines and the live list.
void RunFirstStage(TAIaliasRealBoard& judge);

// A position from a diagram: one row a line from the top, blanks ignored; 'X' black, 'O' white,
// '.' empty, '+' and '-' empty points of black's and white's influence. An empty point of '.' in
// an empty region bordered by one colour only takes that colour's influence; other '.' points
// are neutral. Influence values are +-50, stones +-9999. JudgeError for a diagram that is not
// square, has more than 21 rows or holds other characters.
[[nodiscard]] std::unique_ptr<TAnalysisPosition> ReadAnalysisDiagram(std::string_view text);

}  // namespace qz
