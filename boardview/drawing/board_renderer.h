#pragma once
#include <QImage>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "boardview/board_view_host.h"
#include "boardview/drawing/board_canvas.h"

class QPainter;

namespace qz::vg_board {
class TvgWQBoard;
}

// The drawing side of a board view: it turns the view's state into pixels. It keeps the board
// picture's background (BoardImgBMP) and the back buffer, builds the board picture (background,
// coordinates, star points), and renders the grid, stones and every layer over it: the marks,
// drawings and move numbers in the view's layer order (Layers, back to front), the rest in a
// fixed order. With the view's DoubleBuffer each change renders into the back buffer and painting
// copies it; otherwise painting renders directly.
namespace qz::drawing {

class BoardRenderer : public BoardSurface {
 public:
  // Becomes the view's drawing side for as long as it lives.
  explicit BoardRenderer(vg_board::TvgWQBoard& view);
  ~BoardRenderer() override;
  BoardRenderer(const BoardRenderer&) = delete;
  BoardRenderer& operator=(const BoardRenderer&) = delete;

  // ---- BoardSurface ----

  void Redraw() override;
  void Repaint() override;
  void BuildBoardBitmap() override;
  void RenderBoard() override;
  void Resize() override;
  void LoadStoneSet() override;
  void MarkBoardPicture(QImage& picture) override;

  // Paints the control: copies the back buffer with DoubleBuffer, else renders onto painter.
  // Errors are swallowed; whatever was drawn stays.
  void Paint(QPainter& painter);
  // The main rendering onto painter (the back buffer's with DoubleBuffer); errors end it.
  void RenderBoard(QPainter& painter);
  // Sets the view up from a path text (TvgWQBoard::SetUpFromPathText); when that text was set
  // up already, draws the play-back marks and drawings onto ACanvas and brings GraphLayer, then
  // DrawingLayer to the front. A host calls it once to set a position up and again to draw over
  // it.
  void DrawOutThings(std::string_view Ps, QPainter& ACanvas);
  // The visible picture children over the board: area markers, chosen-point labels, the
  // placement and capture effect pictures.
  void PaintPictureChildren(QPainter& painter) const;
  // Draws the move numbers onto the back buffer over what is there, and brings the view's
  // NumericLayer to the front, so every later render draws them over the marks and drawings.
  // Nothing is drawn before the back buffer exists.
  void repaintCount();
  // Draws the marks of the record's current node onto the back buffer likewise, and brings the
  // view's GraphLayer to the front.
  void DrawGraph_Ex();
  // The whole view drawn into a new picture of the control's rounded size, picture children
  // included.
  [[nodiscard]] QImage Snapshot();

  // The back buffer (BoardBackGround).
  [[nodiscard]] const QImage& BoardBackGround() const { return back_; }
  // The background picture alone, at the board picture's size.
  [[nodiscard]] const QImage& BoardImgBMP() const { return background_; }
  // The layer geometry of the next render.
  [[nodiscard]] BoardCanvas Canvas() const;

  // Asks the host to repaint the control; unset: nothing.
  std::function<void()> onRepaint;
  // Tells the host, at each render that leaves a stone out for want of its picture (the stone
  // package is missing or lacks it); unset: nothing.
  std::function<void()> onStonePictureMissing;

 private:
  // The background picture for the board picture; none when no source has one.
  [[nodiscard]] QImage BackgroundPicture();
  // BuildBoardBitmap's work: the cell geometry and, when makePicture, the board picture; without
  // it the board picture is dropped, so the next render makes it.
  void PlaceBoardPicture(bool makePicture);
  void DrawGrid(QPainter& painter, const BoardCanvas& canvas) const;
  void DrawStones(QPainter& painter, const BoardCanvas& canvas) const;
  // A stone picture at a cell's size, scaled once for every render that needs it.
  [[nodiscard]] const QImage& ScaledStone(const QImage& picture, QSize size) const;
  // The blocks of the frame shown, and the drawing in progress.
  void DrawFrameBlocks(QPainter& painter, const BoardCanvas& canvas);
  void DrawOutCurrentDrawing(QPainter& painter) const;
  void DrawOverlays(QPainter& painter, const BoardCanvas& canvas);
  // Draws one layer over the back buffer and repaints; nothing without a back buffer.
  void DrawOnBackBuffer(const std::function<void(QPainter&, const BoardCanvas&)>& layer);
  // The width frames and drawings are scaled by.
  [[nodiscard]] float DrawingWidth() const;

  vg_board::TvgWQBoard& view_;
  QImage back_;
  QImage background_;
  mutable std::map<std::pair<qint64, std::pair<int, int>>, QImage> scaledStones_;
};

}  // namespace qz::drawing
