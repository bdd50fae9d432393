// Move numbers, trial-move numbers and order numbers.
#include <QPainter>

#include "boardview/board_view.h"
#include "boardview/drawing/board_layers.h"

namespace qz::drawing {
namespace {

// The number of the point (c, r) less CountStart in a box of side size, on its stone.
void DrawNumberAt(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas, int c, int r, double size) {
  // With CountStart 10, move 12 is shown as 2, and moves up to 10 give zero or less and stay
  // hidden. NumberAt takes points counted from 1, the rules board from 0.
  const int shown = view.NumericBoard().NumberAt(c, r) - view.CountStart;
  QColor colour;
  if (shown <= 0 || !NumberColour(view.RulesBoard().At(c - 1, r - 1), colour)) return;
  DrawCentredText(painter, canvas.BoxOf(c, r, size), QString::number(shown),
                  BoardFont(view.BoardFontFamily, canvas.NumberFontSize(shown)), colour);
}

}  // namespace

void DrawMoveNumbers(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  const TNewNumericBoard& numbers = view.NumericBoard();
  const double cell = canvas.Cell();
  // WriteCount or type 1 numbers the whole board, type 2 the last move alone, and other types draw
  // nothing.
  if (view.WriteCount() || view.WriteCountType() == 1) {
    for (int r = 1; r <= canvas.n; ++r)
      for (int c = 1; c <= canvas.n; ++c) DrawNumberAt(view, painter, canvas, c, r, cell);
  } else if (view.WriteCountType() == 2) {
    // LastX and LastY count from 0. The range test below keeps a last move that isn't on the board
    // from being looked up.
    const int c = numbers.LastX + 1;
    const int r = numbers.LastY + 1;
    if (c >= 1 && c <= canvas.n && r >= 1 && r <= canvas.n) DrawNumberAt(view, painter, canvas, c, r, cell);
  }
}

void DrawTrialNumbers(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  if (!view.WriteNewMode()) return;
  // The box is smaller than for move numbers, but the digits aren't: their size comes from
  // NumberFontSize.
  for (int r = 1; r <= canvas.n; ++r)
    for (int c = 1; c <= canvas.n; ++c) DrawNumberAt(view, painter, canvas, c, r, 0.7 * canvas.Cell());
}

void DrawStepOrder(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  const OverlayBoards& boards = view.Overlays;
  for (int c = 1; c <= canvas.n; ++c) {
    for (int r = 1; r <= canvas.n; ++r) {
      // This board is indexed column first, while AnswerBoard below is indexed row first; swapping
      // either would mirror the numbers across the diagonal.
      const int order = OverlayAt(boards.StepInOrderBoard, c - 1, r - 1);
      if (order == 0) continue;
      QColor colour = kGreen;
      // The digits must stand out from the answer picture: value 1 can show a black stone and gets
      // white digits, value 2 a white stone and gets black ones. Points with other values get
      // green.
      switch (OverlayAt(boards.AnswerBoard, r - 1, c - 1)) {
        case 1: case 101: case 104: colour = kWhite; break;
        case 2: case 102: case 105: colour = kBlack; break;
        default: break;
      }
      DrawCentredText(painter, canvas.CellBox(c, r), QString::number(order),
                      BoardFont(view.BoardFontFamily, canvas.NumberFontSize(order)), colour);
    }
  }
}

}  // namespace qz::drawing
