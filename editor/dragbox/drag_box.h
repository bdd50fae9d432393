#pragma once
#include <QColor>
#include <QGraphicsObject>
#include <functional>
#include <vector>

#include "editor/dragbox/drag_box_geometry.h"

namespace qz::editor {

// A graphics item the user moves, resizes and rotates with the mouse: a selection frame, eight
// resize grips, a rotation grip above the top edge and an optional numbered badge. The parent
// item (the page) bounds it; without one the scene does.
class TDragBox : public QGraphicsObject {
  Q_OBJECT

 public:
  explicit TDragBox(QGraphicsItem* parent = nullptr);

  // Position and size in the parent; the rotation stays as it is.
  void SetBounds(const QRectF& bounds);
  [[nodiscard]] QRectF Bounds() const { return geometry_.Bounds(); }
  [[nodiscard]] float Width() const { return static_cast<float>(geometry_.Bounds().width()); }
  [[nodiscard]] float Height() const { return static_cast<float>(geometry_.Bounds().height()); }
  void SetPosition(QPointF position);
  void SetSize(double width, double height);
  [[nodiscard]] float RotationAngle() const { return geometry_.RotationAngle(); }
  void SetRotationAngle(float degrees);
  // Clamp to 0..parent width (height) and set the position's X (Y). Pre-condition: a parent.
  void SetX(double x);
  void SetY(double y);

  [[nodiscard]] DragBoxGeometry& Geometry() { return geometry_; }
  [[nodiscard]] const DragBoxGeometry& Geometry() const { return geometry_; }

  [[nodiscard]] bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  [[nodiscard]] bool ShowHandles() const { return showHandles_; }
  void SetShowHandles(bool value);
  [[nodiscard]] QColor Color() const { return color_; }
  void SetColor(QColor value);
  [[nodiscard]] bool WindowMode() const { return windowMode_; }
  void SetWindowMode(bool value);
  [[nodiscard]] bool HandleDraw() const { return drawHandle_; }
  void SetHandleDraw(bool value);
  [[nodiscard]] bool DashRtDraw() const { return dashRtDraw_; }
  void SetDashRtDraw(bool value);
  [[nodiscard]] bool IsPaintTag() const { return isPaintTag_; }
  void SetIsPaintTag(bool value);
  [[nodiscard]] int PaintTag() const { return paintTag_; }
  // -1 shows no badge.
  void SetPaintTag(int value);
  // Half the side of a grip's square, clamped to 1..20.
  void SetGripSize(float value);

  // Bound boxes (not owned); the box itself only keeps the list.
  void AddBind(TDragBox* box);
  void RemoveBind(TDragBox* box);
  [[nodiscard]] bool ContainsBind(const TDragBox* box) const;
  void ClearBind() { binds_.clear(); }

  std::function<void()> OnTrack;
  std::function<void()> OnChange;
  std::function<void(TDragBox*, QPointF)> OnDrag;

  [[nodiscard]] QRectF boundingRect() const override;
  [[nodiscard]] QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  // Runs OnTrack after every drag, resize or rotation step.
  virtual void DoTrack();
  // Runs OnChange once a gesture changed the bounds.
  virtual void DoChange();
  // Runs after every change of position or size, by a gesture or by a call; a kind lays out what
  // it holds here, never while painting.
  virtual void BoundsChanged() {}
  virtual void DrawHandle(QPainter& painter, TGrabHandle handle, const QRectF& rect);
  virtual void DrawFrame(QPainter& painter, const QRectF& rect);

  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

  // Brings the item's position, size and rotation in line with the geometry.
  void SyncFromGeometry();

 private:
  void UpdateLimits();
  void UpdateCursor();

  DragBoxGeometry geometry_;
  QRectF syncedBounds_;  // the bounds the item last took
  bool hideSelection_ = false;
  bool showHandles_ = true;
  QColor color_ = QColor::fromRgba(0xFF0000FF);
  bool windowMode_ = false;
  bool drawHandle_ = false;
  bool dashRtDraw_ = false;
  bool isPaintTag_ = false;
  int paintTag_ = 0;
  QColor paintTagColor_ = QColor::fromRgba(0xFFFF0000);
  std::vector<TDragBox*> binds_;
};

}  // namespace qz::editor
