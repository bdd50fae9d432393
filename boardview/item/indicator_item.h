#pragma once
#include <QGraphicsObject>
#include <functional>

#include "boardview/board_view_host.h"

// A host button on a graphics scene for a board item: the point indicator or a last-move
// marker. Made a child of the BoardItem, its coordinates are the view's pixels. Presses,
// releases and clicks, with the Shift, Ctrl and Alt keys held, go to the handlers the view binds.
namespace qz {

class IndicatorItem : public QGraphicsObject, public IndicatorButton {
 public:
  explicit IndicatorItem(QGraphicsItem* parent = nullptr);

  // Paints the button (for example TvgWQBoard::OnIndicatorPaint); unset: a ring.
  std::function<void(QPainter&, const QRectF&)> onPaint;

  void SetVisible(bool visible) override;
  [[nodiscard]] bool Visible() const override { return visible_; }
  void SetBounds(const QRectF& bounds) override;
  [[nodiscard]] QRectF Bounds() const override { return {pos(), size_}; }
  void BringToFront() override;
  [[nodiscard]] bool HasClickHandler() const override { return static_cast<bool>(handlers_.click); }
  void Bind(IndicatorHandlers handlers) override;
  void UnbindClick() override { handlers_.click = nullptr; }

  [[nodiscard]] QRectF boundingRect() const override { return {QPointF(), size_}; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  QSizeF size_;
  bool visible_ = true;
  IndicatorHandlers handlers_;
};

}  // namespace qz
