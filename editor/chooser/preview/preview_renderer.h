#pragma once
#include <QFont>
#include <QImage>
#include <optional>
#include <string_view>
#include <vector>

#include "record/tree/step_node.h"

#include "boardview/board_view_host.h"

class QPainter;

// The preview board's drawing side. Every change renders the whole position synchronously into
// the back buffer, over the cached board picture (tiled background, grid, coordinates, star
// points): stones stretched into their cells, the counting display, red dots on the next moves,
// the current move's marks and labels, its drawings, and move numbers on stones.
namespace qz::vg_boards_fordead {

class TvgWQBoard;

class PreviewRenderer : public BoardSurface {
 public:
  explicit PreviewRenderer(TvgWQBoard& view) : view_(view) {}

  // ---- BoardSurface ----

  // The preview's redraw is a render into the back buffer.
  void Redraw() override { RenderBoard(); }
  // Nothing: the board is never on screen.
  void Repaint() override {}
  // Builds the board picture at the control's rounded size; a failure ends it where it is.
  void BuildBoardBitmap() override;
  // Renders the position into the back buffer, made anew (with the board picture) when the
  // control's rounded width changed; a failure ends the pass.
  void RenderBoard() override;
  void Resize() override {}
  void LoadStoneSet() override {}
  void MarkBoardPicture(QImage& picture) override;

  [[nodiscard]] const QImage& BackDrawBuffer() const { return back_; }
  [[nodiscard]] const QImage& qipanBmp() const { return board_; }

  // Draws a mark text (entries of kind, column letter, row letter) over the position; entries
  // off the board are left out. A failure shows "Error in DrawGraph" and skips the rest.
  void DrawGraph(QPainter& painter, std::string_view text);

 private:
  void RenderPass(QPainter& painter);
  void DrawStones(QPainter& painter) const;
  void DrawCounting(QPainter& painter) const;
  void DrawNextMoveMarks(QPainter& painter);
  void DrawMark(QPainter& painter, char kind, int c, int r);
  void DrawNodeDrawings(QPainter& painter) const;
  // Drawings whose points are fractions of the width, stroked red from the selected element on.
  void DrawDrawings(QPainter& painter, const std::vector<TDrawPoint>& entries,
                    const std::optional<TDrawingSelection>& selection) const;
  // The shape the drawing tool is making.
  void DrawToolShape(QPainter& painter) const;
  void DrawMoveNumbers(QPainter& painter) const;
  // The background picture of the board picture number; none when it is missing.
  [[nodiscard]] const std::optional<QImage>& Background();

  TvgWQBoard& view_;
  QImage back_;
  QImage board_;
  // The background read for a picture number (-1: none read yet).
  int backgroundNumber_ = -1;
  std::optional<QImage> background_;
  // The canvas font: a letter label leaves its family and weight on the back buffer for the
  // move numbers drawn after it, until the buffer is made anew.
  QFont canvasFont_;
};

}  // namespace qz::vg_boards_fordead
