#pragma once
#include <QGraphicsObject>

#include "boardview/board_view.h"
#include "boardview/drawing/board_renderer.h"

// The board view on a graphics scene, for the editor's pages and the presentation viewer: the
// item owns a view and its renderer, paints them with the view's picture children, and passes
// its size on to the view, and hands the scene's pointer events to the view in its own pixels.
// Everything else (records, modes, pictures) is set on View().
namespace qz {

class BoardItem : public QGraphicsObject {
 public:
  // An item of width x height scene units; its view's timers come from services.
  explicit BoardItem(QSizeF size = {400, 400}, BoardViewServices services = {}, QGraphicsItem* parent = nullptr);

  [[nodiscard]] vg_board::TvgWQBoard& View() { return view_; }
  [[nodiscard]] drawing::BoardRenderer& Renderer() { return renderer_; }

  // A new size: the view's control size, stone-picture bucket and board picture follow.
  void SetSize(QSizeF size);

  [[nodiscard]] QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  vg_board::TvgWQBoard view_;
  drawing::BoardRenderer renderer_{view_};
};

}  // namespace qz
