#pragma once
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>
#include <vector>

namespace qz::editor {

// Free drawing over the viewer's board: the mouse draws strokes with the pen of the moment; the
// last stroke can be taken back, or all cleared.
class FreeDrawPanel final : public QGraphicsItem {
 public:
  explicit FreeDrawPanel(QGraphicsItem* parent = nullptr);

  void SetArea(const QRectF& area);
  void SetPen(const QColor& colour, int width);
  [[nodiscard]] const QPen& Pen() const { return pen_; }
  // Takes back the last stroke.
  void Undo();
  void Clear();
  [[nodiscard]] int StrokeCount() const { return static_cast<int>(strokes_.size()); }

  [[nodiscard]] QRectF boundingRect() const override { return area_; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  struct Stroke {
    QPainterPath path;
    QPen pen;
  };
  QRectF area_;
  QPen pen_;
  std::vector<Stroke> strokes_;
};

}  // namespace qz::editor
