#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string_view>

#include "judger/analysis/board/analysis_names.h"
#include "judger/analysis/shapes/shape_names.h"
#include "judger/probe/analysis_position.h"
#include "judger/tests/diagram.h"

// Positions for the tests of dragons and valued areas: the dragons of a diagram and one area over
// the points a letter marks, wired as the judging board wires them.
namespace qz {

// Verdicts print by name in test failures.
inline void PrintTo(TEyeStatus status, std::ostream* os) { *os << EyeStatusText(status); }
inline void PrintTo(TShapeName name, std::ostream* os) { *os << ShapeNameText(name); }
inline void PrintTo(TLiveStatus status, std::ostream* os) { *os << LiveStatusText(status); }

namespace test {

// The points the letter marks in a diagram, row by row from the top.
inline TPointSet MarkedPoints(std::string_view text, char letter) {
  TPointSet points;
  const std::vector<std::string> rows = DiagramRows(text);
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == letter) {
        points.push_back(static_cast<std::uint8_t>(x));
        points.push_back(static_cast<std::uint8_t>(y));
      }
  return points;
}

// The bounding box of the points, as the shape cut-outs take it.
inline TShapeBox ShapeBoxOf(const TPointSet& points) {
  TByteArray line;
  xyLines grid;
  TShapeBox box;
  CutOutShape(points, line, grid, box);
  return box;
}

// The influence square of a board with only its stones: +-9999, and 0 elsewhere.
inline TSqureSmallInt StoneSquare(const TSqureBoard& board) {
  TSqureSmallInt square(board.size(), TSingleSmallInt(board.size(), 0));
  for (std::size_t y = 0; y < board.size(); ++y)
    for (std::size_t x = 0; x < board[y].size(); ++x)
      if (board[y][x] != 0) square[y][x] = board[y][x] == 1 ? 9999 : -9999;
  return square;
}

// The dragons of a diagram, each with its liberties counted.
inline std::unique_ptr<TAnalysisPosition> DragonPosition(std::string_view text) {
  const TSqureBoard board = Board(text);
  auto position = std::make_unique<TAnalysisPosition>(board, StoneSquare(board));
  position->BuildDragons();
  return position;
}

// An area of colour over the points marked 'a' (their influence +-influence for the colour).
struct AreaSetup {
  const char* diagram;
  int colour = 1;
  bool open = false;
  int openPoints = 0;
  int influence = 50;
};

// The dragons of the diagram and one area over the points marked 'a', attached to the dragons of
// its colour beside it; an open area with one open point has looked for it, as the judging board
// has it look.
inline std::unique_ptr<TAnalysisPosition> PositionWithArea(const AreaSetup& setup) {
  auto position = DragonPosition(setup.diagram);
  const TPointSet points = MarkedPoints(setup.diagram, 'a');
  const int signedInfluence = setup.colour == 1 ? setup.influence : -setup.influence;
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    position->Influence[points[i + 1]][points[i]] = static_cast<std::int16_t>(signedInfluence);
  TValuedArea& area = position->AddArea(points, setup.colour, setup.open, setup.openPoints);
  position->AttachAreas();
  if (setup.open && setup.openPoints == 1) area.GetOpenPoint();
  return position;
}

// A position from a probe diagram ('+' and '-' empty points of black's and white's influence, '.'
// points of a region closed by one colour counting for it) with its dragons, areas and loose
// patterns built as the judging board builds them.
inline std::unique_ptr<TAnalysisPosition> PatternPosition(std::string_view text) {
  auto position = ReadAnalysisDiagram(text);
  position->BuildAnalysis();
  return position;
}

// A pattern of the given dragons of a position, reading its board and influence square; it has no
// near patterns.
inline std::unique_ptr<TLoosePattern> PatternOf(TAnalysisPosition& position, std::initializer_list<TDragon*> dragons) {
  auto p = std::make_unique<TLoosePattern>();
  for (TDragon* d : dragons) EXPECT_TRUE(p->AddDragon(d));
  p->OnGetBoard = [&position]() -> const TSqureBoard& { return position.Board(); };
  p->OnGetBigBoard = [&position](TSqureSmallInt& b) { b = position.Influence; };
  return p;
}

// The eye status of the area of a setup.
inline TEyeStatus EyeStatusOf(const AreaSetup& setup) { return PositionWithArea(setup)->Areas.front()->EyeStatus(); }

// A named setup and the eye status expected of its area.
struct EyeCase {
  const char* name;
  AreaSetup setup;
  TEyeStatus expected;
};

inline void ExpectEyeStatuses(std::initializer_list<EyeCase> cases) {
  for (const EyeCase& c : cases) EXPECT_EQ(EyeStatusOf(c.setup), c.expected) << c.name;
}

}  // namespace test
}  // namespace qz
