/*
 * Paints the drawing in progress and the finished drawings of a frame, in blue, and the marks of
 * the view's current state. The drawings come as bytes in the view's oldPoints; both blocks are
 * parsed completely before the first stroke is painted. Shape points are fractions of the width,
 * so both axes are multiplied by it.
 */
#include <QPainter>

#include "boardview/board_view.h"
#include "boardview/drawing/board_layers.h"
#include "boardview/drawing/drawing_shapes.h"
#include "platform/text.h"

namespace qz::drawing {

void DrawFrameDrawingBlocks(QPainter& painter, const frames::FrameDrawing& drawing,
                            std::span<const TDrawPoint> drawings, float width) {
  const auto scaled = [width](TRealPoint p) { return QPointF(p.x * width, p.y * width); };
  if (drawing.tool == TDrawingType::tdFree) {
    DrawEntry(painter, {TDrawingType::tdFree, drawing.points}, width, kBlue);
  } else if (drawing.tool != TDrawingType::tdNothing && drawing.points.size() == 2) {
    // Exactly two points are required above, which keeps both indexes in range; another count
    // draws nothing.
    DrawShape(painter, drawing.tool, scaled(drawing.points[0]), scaled(drawing.points[1]), kBlue);
  }
  for (const TDrawPoint& entry : drawings) DrawEntry(painter, entry, width, kBlue);
}

void DrawPlayingMarks(TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  DrawMarks(view, painter, canvas, TrimView(view.currentGs));
}

void DrawFrameDrawings(const TvgWQBoard& view, QPainter& painter, float width) {
  if (view.oldPoints.empty()) return;
  frames::FrameDrawingBlocks blocks;
  try {
    blocks = frames::ReadDrawingBlocks(view.oldPoints);
  } catch (const frames::FrameError&) {
    return;  // a damaged stream draws nothing rather than part of a drawing
  }
  DrawFrameDrawingBlocks(painter, blocks.drawing, blocks.drawings, width);
}

}  // namespace qz::drawing
