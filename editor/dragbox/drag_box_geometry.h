#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <optional>

namespace qz::editor {

// The grips of a drag box, in their stored order.
enum class TGrabHandle : std::uint8_t {
  None = 0,
  LeftTop,
  RightTop,
  LeftBottom,
  RightBottom,
  CenterLeft,
  CenterTop,
  CenterRight,
  CenterBottom,
  TopHandle,  // the rotation grip above the top edge
};

enum class DragButton { Left, Right, Middle };

// How a box is moved, resized and rotated by the pointer, without any widget: the position
// (top-left before rotation, in the parent), size and rotation about a centre given as
// fractions of the size. Pointer positions are in the box's local (unrotated) coordinates.
class DragBoxGeometry {
 public:
  // Position and size in the parent.
  [[nodiscard]] QRectF Bounds() const { return {position_, size_}; }
  void SetBounds(const QRectF& bounds);
  [[nodiscard]] float RotationAngle() const { return angle_; }
  void SetRotationAngle(float degrees) { angle_ = degrees; }
  [[nodiscard]] QPointF RotationCenter() const { return rotationCenter_; }

  // The area the box is kept inside while ParentBounds is set: the parent's size, or, without a
  // parent, the canvas size (none: no upper limit).
  void SetParentSize(std::optional<QSizeF> size) { parentSize_ = size; }
  void SetHasParent(bool hasParent) { hasParent_ = hasParent; }

  [[nodiscard]] int MinSize() const { return minSize_; }
  // Values below 1 become 1.
  void SetMinSize(int value) { minSize_ = value < 1 ? 1 : value; }
  [[nodiscard]] float GripSize() const { return gripSize_; }
  // Clamped to 1..20.
  void SetGripSize(float value);

  bool ParentBounds = true;
  bool Proportional = false;
  bool EnableDrag = true;
  bool Enabled = true;

  // Called after every drag, resize or rotation step.
  std::function<void()> OnTrack;
  // Called at mouse-up when the bounds differ from those at mouse-down.
  std::function<void()> OnChange;
  // The position change of one body drag step.
  std::function<void(QPointF)> OnDrag;

  // The grip whose hit area holds the local point, tested in the fixed order; None otherwise.
  [[nodiscard]] TGrabHandle GripAt(QPointF local) const;
  // The square of a grip in local coordinates (half side GripSize).
  [[nodiscard]] QRectF GripRect(TGrabHandle handle) const;
  // True on the box's own rectangle or on a grip.
  [[nodiscard]] bool PointInObjectLocal(QPointF local) const;

  void MouseDown(DragButton button, QPointF local);
  // leftDown: the left button is held. Returns true when the hot grip changed (repaint).
  bool MouseMove(bool leftDown, QPointF local);
  void MouseUp();
  void MouseLeave() { hotHandle_ = TGrabHandle::None; }

  [[nodiscard]] TGrabHandle HotHandle() const { return hotHandle_; }
  [[nodiscard]] TGrabHandle ActiveHandle() const { return activeHandle_; }

  // Maps a local point into the parent (rotation about the rotation centre).
  [[nodiscard]] QPointF LocalToParent(QPointF local) const;

 private:
  void ResizeStep(QPointF pointer);
  void RotateStep(QPointF pointer);
  void DragStep(QPointF pointer);
  [[nodiscard]] QSizeF FittedSize(double w, double h) const;
  void ApplyAtPivot(double newWidth, double newHeight, QPointF pivot);
  [[nodiscard]] QPointF LocalDirectionToParent(QPointF direction) const;

  QPointF position_;
  QSizeF size_{50, 50};
  float angle_ = 0;
  QPointF rotationCenter_{0.5, 0.5};
  std::optional<QSizeF> parentSize_;
  bool hasParent_ = false;
  int minSize_ = 15;
  float gripSize_ = 4;

  bool pressed_ = false;
  double ratio_ = 1;
  TGrabHandle activeHandle_ = TGrabHandle::None;
  TGrabHandle hotHandle_ = TGrabHandle::None;
  QPointF downPos_;
  QRectF mouseDownBound_;
};

}  // namespace qz::editor
