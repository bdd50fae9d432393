/*
 * Turns pointer positions, given in the box's own unrotated coordinates, into a new position, size
 * and angle. MouseDown fixes the grip, press point and aspect ratio, MouseMove makes one rotate,
 * resize or drag step per call, and MouseUp reports a net change of bounds. A resize works out the
 * new size and where the new rotation centre lies, and ApplyAtPivot places the box around that
 * point. Steps build on each other, so the next pointer has to be expressed relative to the box as
 * the previous step left it.
 */
#include "editor/dragbox/drag_box_geometry.h"

#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace qz::editor {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// The first match wins where grips overlap, and corners come before edges. On a box 15 wide with
// grip size 4, x = 3.8 on the top edge lies in both LeftTop and CenterTop and goes to LeftTop.
constexpr std::array kHitOrder = {TGrabHandle::LeftTop,     TGrabHandle::RightTop,
                                  TGrabHandle::RightBottom, TGrabHandle::LeftBottom,
                                  TGrabHandle::CenterLeft,  TGrabHandle::CenterTop,
                                  TGrabHandle::CenterRight, TGrabHandle::CenterBottom,
                                  TGrabHandle::TopHandle};

// Left and top edges inside, right and bottom edges outside.
bool HalfOpenContains(const QRectF& r, QPointF p) {
  return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

}  // namespace

void DragBoxGeometry::SetBounds(const QRectF& bounds) {
  position_ = bounds.topLeft();
  size_ = bounds.size();
}

void DragBoxGeometry::SetGripSize(float value) { gripSize_ = std::clamp(value, 1.0f, 20.0f); }

QRectF DragBoxGeometry::GripRect(TGrabHandle handle) const {
  const double w = size_.width(), h = size_.height(), g = gripSize_;
  QPointF c;
  switch (handle) {
    case TGrabHandle::LeftTop: c = {0, 0}; break;
    case TGrabHandle::RightTop: c = {w, 0}; break;
    case TGrabHandle::RightBottom: c = {w, h}; break;
    case TGrabHandle::LeftBottom: c = {0, h}; break;
    case TGrabHandle::CenterLeft: c = {0, h / 2}; break;
    case TGrabHandle::CenterTop: c = {w / 2, 0}; break;
    case TGrabHandle::CenterRight: c = {w, h / 2}; break;
    case TGrabHandle::CenterBottom: c = {w / 2, h}; break;
    // At width 50 and grip size 4 this spans 21 to 29 across and -24 to -16 down, clear of the
    // top-centre grip, which starts at -4.
    case TGrabHandle::TopHandle: return QRectF(QPointF(w / 2 - g, -6 * g), QPointF(w / 2 + g, -4 * g));
    case TGrabHandle::None: return {};
  }
  return QRectF(QPointF(c.x() - g, c.y() - g), QPointF(c.x() + g, c.y() + g));
}

TGrabHandle DragBoxGeometry::GripAt(QPointF local) const {
  for (const TGrabHandle handle : kHitOrder) {
    if (HalfOpenContains(GripRect(handle), local)) return handle;
  }
  return TGrabHandle::None;
}

bool DragBoxGeometry::PointInObjectLocal(QPointF local) const {
  const QRectF own(QPointF(0, 0), size_);
  return own.contains(local) || GripAt(local) != TGrabHandle::None;
}

QPointF DragBoxGeometry::LocalToParent(QPointF local) const {
  const QPointF centre(rotationCenter_.x() * size_.width(), rotationCenter_.y() * size_.height());
  QTransform t;
  // The last call acts first on the point: shift the centre to the origin, rotate, then move to
  // the centre's place in the parent. For a 50 by 50 box at (100, 100) turned by 90 degrees, local
  // (0, 0) lands on (150, 100).
  t.translate(position_.x() + centre.x(), position_.y() + centre.y());
  t.rotate(angle_);
  t.translate(-centre.x(), -centre.y());
  return t.map(local);
}

QPointF DragBoxGeometry::LocalDirectionToParent(QPointF direction) const {
  QTransform t;
  // No translation, as a direction has no place: at 90 degrees a move to the right, (1, 0),
  // becomes a move down, (0, 1).
  t.rotate(angle_);
  return t.map(direction);
}

void DragBoxGeometry::MouseDown(DragButton button, QPointF local) {
  mouseDownBound_ = Bounds();
  if (!Enabled) return;
  pressed_ = true;
  downPos_ = local;
  if (button == DragButton::Left) {
    // Taken once per gesture so that rounding in the steps cannot make the proportions drift. A
    // zero height gives 1 rather than a division by zero.
    ratio_ = size_.height() != 0 ? size_.width() / size_.height() : 1;
    activeHandle_ = GripAt(downPos_);
  }
}

bool DragBoxGeometry::MouseMove(bool leftDown, QPointF local) {
  if (!Enabled) return false;
  if (!pressed_) {
    const TGrabHandle hot = GripAt(local);
    const bool changed = hot != hotHandle_;
    hotHandle_ = hot;
    return changed;
  }
  // While another button alone is held, nothing moves and the hot grip stays as it was.
  if (!leftDown) return false;
  if (activeHandle_ == TGrabHandle::TopHandle) {
    RotateStep(local);
  } else if (activeHandle_ != TGrabHandle::None) {
    ResizeStep(local);
  } else if (EnableDrag) {
    DragStep(local);
  }
  // Steps announce themselves through OnTrack, so true is kept for hover changes.
  return false;
}

void DragBoxGeometry::MouseUp() {
  if (!Enabled) return;
  pressed_ = false;
  activeHandle_ = TGrabHandle::None;
  // The gesture state is cleared before the callback runs. A rotation leaves the bounds equal and
  // so ends without OnChange.
  if (Bounds() != mouseDownBound_ && OnChange) OnChange();
}

QSizeF DragBoxGeometry::FittedSize(double w, double h) const {
  const double m = minSize_, r = ratio_;
  const TGrabHandle g = activeHandle_;
  const bool edgeX = g == TGrabHandle::CenterLeft || g == TGrabHandle::CenterRight;
  const bool edgeY = g == TGrabHandle::CenterTop || g == TGrabHandle::CenterBottom;
  // Top and bottom grips let the height lead, left and right grips the width. A corner takes the
  // size that fits inside the dragged one: at ratio 2, 300 by 100 gives 200 by 100, while 150 by
  // 100 gives 150 by 75.
  if ((edgeY || w >= h * r) && !edgeX) {
    double fh = std::max(h, m), fw = fh * r;
    // The minimum may push the leading side up as well: at ratio 0.5 and minimum 15, a height of
    // 20 would give width 10, so the result is 15 by 30.
    if (fw < m) {
      fw = m;
      fh = m / r;
    }
    return {fw, fh};
  }
  double fw = std::max(w, m), fh = fw / r;
  if (fh < m) {
    fh = m;
    fw = m * r;
  }
  return {fw, fh};
}

void DragBoxGeometry::ResizeStep(QPointF pointer) {
  const double w = size_.width(), h = size_.height(), m = minSize_;
  const double rcx = rotationCenter_.x(), rcy = rotationCenter_.y();
  // (ax, ay) is where the dragged corner or edge goes and nw, nh the size that follows, all in the
  // coordinates of the box before this step.
  double ax = pointer.x(), ay = pointer.y(), nw = 0, nh = 0;
  QPointF pivot;
  const TGrabHandle g = activeHandle_;
  switch (g) {
    case TGrabHandle::LeftTop:
    case TGrabHandle::CenterLeft:
    case TGrabHandle::CenterTop: {
      // An edge grip ignores the pointer along its edge; zero there leaves that side at its full
      // length.
      if (g == TGrabHandle::CenterTop) ax = 0;
      if (g == TGrabHandle::CenterLeft) ay = 0;
      nw = w - ax;
      nh = h - ay;
      if (nh < m) {
        ay = h - m;
        nh = m;
      }
      // Moving ax along with the width keeps the right edge still: at width 50 and minimum 15, a
      // pointer at 45 gives ax = 35.
      if (nw < m) {
        ax = w - m;
        nw = m;
      }
      if (Proportional) {
        const QSizeF s = FittedSize(nw, nh);
        // A corner gives back the unused size on its own side, so the opposite corner stays. An
        // edge grip is not shifted, so the side it does not pull grows evenly about the centre.
        if (g == TGrabHandle::LeftTop) {
          ax += nw - s.width();
          ay += nh - s.height();
        }
        nw = s.width();
        nh = s.height();
      }
      // The new box's rotation centre in old local coordinates: with width 100 and the left edge
      // dragged to 20, it is 50 + 0.5 * 20 = 60, the middle of 20 to 100.
      pivot = {rcx * w + (1 - rcx) * ax, rcy * h + (1 - rcy) * ay};
      break;
    }
    case TGrabHandle::RightTop:
    case TGrabHandle::CenterRight: {
      if (g == TGrabHandle::CenterRight) ay = 0;
      nw = ax;
      nh = h - ay;
      if (nh < m) {
        nh = m;
        ay = h - m;
      }
      if (ax < m) {
        ax = m;
        nw = m;
      }
      if (Proportional) {
        const QSizeF s = FittedSize(nw, nh);
        if (g == TGrabHandle::RightTop) {
          ay += nh - s.height();
          ax -= nw - s.width();
        }
        nw = s.width();
        nh = s.height();
      }
      // Here the right edge moves and the left one stays: widening 100 to 140 puts the centre at
      // 50 + 40 * 0.5 = 70.
      pivot = {rcx * w + (ax - w) * rcx, rcy * h + (1 - rcy) * ay};
      break;
    }
    case TGrabHandle::LeftBottom:
    case TGrabHandle::CenterBottom: {
      if (g == TGrabHandle::CenterBottom) ax = 0;
      nw = w - ax;
      nh = ay;
      if (ay < m) {
        ay = m;
        nh = m;
      }
      if (nw < m) {
        nw = m;
        ax = w - m;
      }
      if (Proportional) {
        const QSizeF s = FittedSize(nw, nh);
        if (g == TGrabHandle::LeftBottom) {
          // The signs follow the moving edges: the bottom goes back up and the left edge goes
          // right, holding the top-right corner.
          ay -= nh - s.height();
          ax += nw - s.width();
        }
        nw = s.width();
        nh = s.height();
      }
      pivot = {rcx * w + (1 - rcx) * ax, rcy * h + (ay - h) * rcy};
      break;
    }
    case TGrabHandle::RightBottom: {
      nw = ax;
      nh = ay;
      if (ay < m) {
        ay = m;
        nh = m;
      }
      if (ax < m) {
        ax = m;
        nw = m;
      }
      if (Proportional) {
        const QSizeF s = FittedSize(nw, nh);
        ay -= nh - s.height();
        ax -= nw - s.width();
        nw = s.width();
        nh = s.height();
      }
      pivot = {rcx * w + (ax - w) * rcx, rcy * h + (ay - h) * rcy};
      break;
    }
    case TGrabHandle::None:
    case TGrabHandle::TopHandle:
      return;
  }
  ApplyAtPivot(nw, nh, pivot);
  // Runs even when ApplyAtPivot refused the step and the bounds stayed as they were.
  if (OnTrack) OnTrack();
}

void DragBoxGeometry::ApplyAtPivot(double nw, double nh, QPointF pivot) {
  // Has to be mapped before SetBounds, since LocalToParent uses the old position and size. This
  // keeps the opposite corner in place on a rotated box too.
  const QPointF t = LocalToParent(pivot);
  double left = t.x() - rotationCenter_.x() * nw;
  double top = t.y() - rotationCenter_.y() * nh;
  if (hasParent_ && ParentBounds && parentSize_) {
    // Cuts the part that sticks out and keeps the far edge: left -10 with width 60 becomes left 0
    // with width 50. The test uses the unrotated bounds.
    if (left < 0) {
      nw += left;
      left = 0;
    }
    if (top < 0) {
      nh += top;
      top = 0;
    }
    if (left + nw > parentSize_->width()) nw = parentSize_->width() - left;
    if (top + nh > parentSize_->height()) nh = parentSize_->height() - top;
  }
  // A proportional resize that an edge would distort is refused as a whole.
  if (Proportional && !(nh != 0 && std::fabs(nw / nh - ratio_) < 0.0001)) return;
  SetBounds(QRectF(left, top, nw, nh));
}

void DragBoxGeometry::RotateStep(QPointF pointer) {
  const QPointF c(size_.width() / 2, size_.height() / 2);
  // A pointer straight above the centre gives -90, so adding 90 makes that position zero. The
  // pointer is in the box's own coordinates, so the result is the turn still to add to angle_.
  const double a = std::atan2(pointer.y() - c.y(), pointer.x() - c.x()) * kDegreesPerRadian + 90;
  const double v = angle_ + a;
  // Whole degrees; beyond a full turn the remainder keeps the sign of the angle.
  const auto whole = static_cast<long long>(std::trunc(v));
  // 400.7 is stored as 40, while exactly 360 stays 360.
  angle_ = static_cast<float>((v > 360 || v < -360) ? whole % 360 : whole);
  if (OnTrack) OnTrack();
}

void DragBoxGeometry::DragStep(QPointF pointer) {
  const QPointF d = LocalDirectionToParent(pointer - downPos_);
  const QPointF old = position_;
  position_ += d;
  if (ParentBounds) {
    // The zero limit holds even when no area size is known.
    position_.setX(std::max(0.0, position_.x()));
    position_.setY(std::max(0.0, position_.y()));
    if (parentSize_) {
      // Applied after the zero limit, so it wins for an oversized box: 1200 wide in an area of
      // 1000 ends at x = -200.
      if (position_.x() + size_.width() > parentSize_->width()) {
        position_.setX(parentSize_->width() - size_.width());
      }
      if (position_.y() + size_.height() > parentSize_->height()) {
        position_.setY(parentSize_->height() - size_.height());
      }
    }
  }
  if (OnTrack) OnTrack();
  // Reports the movement left after the limits, which can be zero at an edge. It follows OnTrack,
  // so the owner has already taken the new position.
  if (OnDrag) OnDrag(position_ - old);
}

}  // namespace qz::editor
