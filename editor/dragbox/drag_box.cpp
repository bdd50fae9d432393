/*
 * Wraps a DragBoxGeometry in a graphics item. Mouse events go in as local points, the geometry
 * works out the new bounds and angle, and its OnTrack callback carries them back to the item
 * through SyncFromGeometry. The geometry holds the authoritative position, size and angle; setters
 * write there first and sync afterwards. Painting only reads this state, in local coordinates with
 * the box's top-left corner at the origin.
 */
#include "editor/dragbox/drag_box.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>

namespace qz::editor {

namespace {

DragButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return DragButton::Left;
    case Qt::RightButton: return DragButton::Right;
    // Extra mouse buttons count as Middle too; the geometry picks a grip for Left alone.
    default: return DragButton::Middle;
  }
}

}  // namespace

TDragBox::TDragBox(QGraphicsItem* parent) : QGraphicsObject(parent) {
  setAcceptHoverEvents(true);
  // The item is synced before DoTrack, so listeners find it already in its new place.
  geometry_.OnTrack = [this] {
    SyncFromGeometry();
    DoTrack();
  };
  geometry_.OnChange = [this] { DoChange(); };
  geometry_.OnDrag = [this](QPointF delta) {
    if (OnDrag) OnDrag(this, delta);
  };
  // The default 50 by 50 bounds differ from the empty syncedBounds_, so this reaches
  // BoundsChanged. During construction that is this class's empty version; a derived override does
  // not run yet.
  SyncFromGeometry();
}

void TDragBox::SyncFromGeometry() {
  const QRectF bounds = geometry_.Bounds();
  prepareGeometryChange();
  // The centre is a fraction of the size while Qt wants a local point: 0.5, 0.5 on a 200 by 100
  // box gives (100, 50). It has to follow each size change to agree with the geometry's
  // LocalToParent.
  setTransformOriginPoint(geometry_.RotationCenter().x() * bounds.width(),
                          geometry_.RotationCenter().y() * bounds.height());
  setRotation(geometry_.RotationAngle());
  setPos(bounds.topLeft());
  update();
  // A pure rotation stops here. The new bounds are stored before the call, so an override that
  // sets the same bounds again does not recurse.
  if (bounds != syncedBounds_) {
    syncedBounds_ = bounds;
    BoundsChanged();
  }
}

// A change made from code is not held to the parent's limits and runs neither OnTrack nor
// OnChange.
void TDragBox::SetBounds(const QRectF& bounds) {
  geometry_.SetBounds(bounds);
  SyncFromGeometry();
}

void TDragBox::SetPosition(QPointF position) { SetBounds(QRectF(position, Bounds().size())); }

void TDragBox::SetSize(double width, double height) {
  SetBounds(QRectF(Bounds().topLeft(), QSizeF(width, height)));
}

void TDragBox::SetRotationAngle(float degrees) {
  geometry_.SetRotationAngle(degrees);
  SyncFromGeometry();
}

void TDragBox::SetX(double x) {
  // The box's own width is not subtracted: in a parent 1000 wide, 1200 becomes 1000.
  const double limit = parentItem() != nullptr ? parentItem()->boundingRect().width() : 0;
  SetPosition({std::clamp(x, 0.0, limit), Bounds().y()});
}

void TDragBox::SetY(double y) {
  const double limit = parentItem() != nullptr ? parentItem()->boundingRect().height() : 0;
  SetPosition({Bounds().x(), std::clamp(y, 0.0, limit)});
}

void TDragBox::SetHideSelection(bool value) {
  if (value == hideSelection_) return;
  hideSelection_ = value;
  update();
}

void TDragBox::SetShowHandles(bool value) {
  if (value == showHandles_) return;
  showHandles_ = value;
  update();
}

void TDragBox::SetColor(QColor value) {
  if (value == color_) return;
  color_ = value;
  update();
}

void TDragBox::SetWindowMode(bool value) {
  windowMode_ = value;
  update();
}

void TDragBox::SetHandleDraw(bool value) {
  drawHandle_ = value;
  update();
}

void TDragBox::SetDashRtDraw(bool value) {
  dashRtDraw_ = value;
  update();
}

void TDragBox::SetIsPaintTag(bool value) {
  isPaintTag_ = value;
  update();
}

void TDragBox::SetPaintTag(int value) {
  paintTag_ = value;
  update();
}

void TDragBox::SetGripSize(float value) {
  if (value == geometry_.GripSize()) return;
  // Has to come before the new size is stored, because boundingRect depends on the grip size and
  // the scene needs to drop the old area first.
  prepareGeometryChange();
  geometry_.SetGripSize(value);
  update();
}

void TDragBox::AddBind(TDragBox* box) { binds_.push_back(box); }

void TDragBox::RemoveBind(TDragBox* box) {
  // Removes the first match only, so a box added twice stays bound once.
  const auto it = std::find(binds_.begin(), binds_.end(), box);
  if (it != binds_.end()) binds_.erase(it);
}

bool TDragBox::ContainsBind(const TDragBox* box) const {
  return box != nullptr && std::find(binds_.begin(), binds_.end(), box) != binds_.end();
}

void TDragBox::DoTrack() {
  if (OnTrack) OnTrack();
}

void TDragBox::DoChange() {
  if (OnChange) OnChange();
}

// With the default grip size of 4, a 50 by 50 box covers -5 to 55 across and -25 to 55 down.
QRectF TDragBox::boundingRect() const {
  const double g = geometry_.GripSize();
  const QSizeF size = geometry_.Bounds().size();
  // The grips reach g + 1 beyond the edges; the rotation grip sits 6g above the top.
  return QRectF(QPointF(0, 0), size).adjusted(-(g + 1), -(6 * g + 1), g + 1, g + 1);
}

QPainterPath TDragBox::shape() const {
  QPainterPath path;
  path.addRect(QRectF(QPointF(0, 0), geometry_.Bounds().size()));
  // Counts on the enum running without gaps from 1 to TopHandle. The grips are added so that
  // presses on their outer halves reach the item.
  for (int h = 1; h <= static_cast<int>(TGrabHandle::TopHandle); ++h) {
    path.addRect(geometry_.GripRect(static_cast<TGrabHandle>(h)));
  }
  // Grips overlap the box rectangle; under the default odd-even rule those overlaps would be holes
  // that let clicks through.
  path.setFillRule(Qt::WindingFill);
  return path;
}

void TDragBox::DrawFrame(QPainter& painter, const QRectF& rect) {
  if (!dashRtDraw_) return;
  QPen pen(color_, 2);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
}

void TDragBox::DrawHandle(QPainter& painter, TGrabHandle handle, const QRectF& rect) {
  if (!drawHandle_) return;
  QColor fill = Qt::white;
  // The disabled colour wins over the hot one.
  if (!isEnabled()) {
    fill = QColor::fromRgba(0xFF808080);
  } else if (handle == geometry_.HotHandle()) {
    fill = Qt::red;
  }
  painter.setPen(QPen(color_, 2));
  painter.setBrush(fill);
  painter.drawEllipse(rect);
}

void TDragBox::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (hideSelection_) return;
  painter->setRenderHint(QPainter::Antialiasing);
  const QSizeF size = geometry_.Bounds().size();
  // Inset by 1 so the outer edge of the 2-wide pen falls on the box edge.
  DrawFrame(*painter, QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1));
  // The number starts at 0, so turning the flag on alone shows a badge reading 0.
  if (isPaintTag_ && paintTag_ != -1) {
    painter->save();
    const QRectF badge(QPointF(2, 2), QPointF(17, 17));
    QPainterPath shape;
    // Only the bottom-right corner is curved.
    shape.moveTo(badge.topLeft());
    shape.lineTo(badge.topRight());
    shape.lineTo(badge.right(), badge.bottom() - 3);
    shape.quadTo(badge.bottomRight(), QPointF(badge.right() - 3, badge.bottom()));
    shape.lineTo(badge.bottomLeft());
    shape.closeSubpath();
    painter->fillPath(shape, paintTagColor_);
    painter->setPen(QColor::fromRgba(0xFFF8F8FF));
    painter->drawText(badge, Qt::AlignCenter, QString::number(paintTag_));
    painter->restore();
  }
  if (!showHandles_) return;
  const auto draw = [&](TGrabHandle handle) { DrawHandle(*painter, handle, geometry_.GripRect(handle)); };
  // Window mode leaves out the grips that pull on the left or top edge. It changes only what is
  // drawn, not which grips GripAt finds.
  if (!windowMode_) {
    draw(TGrabHandle::LeftTop);
    draw(TGrabHandle::LeftBottom);
    draw(TGrabHandle::RightTop);
  }
  draw(TGrabHandle::RightBottom);
  if (!windowMode_) {
    draw(TGrabHandle::CenterLeft);
    draw(TGrabHandle::CenterTop);
  }
  if (drawHandle_) {
    const double g = geometry_.GripSize();
    painter->setPen(QPen(color_, 2));
    // Joins the bottom of the rotation grip to the top of the top-centre one: from -16 to -5 at
    // grip size 4.
    painter->drawLine(QPointF(size.width() / 2, -4 * g), QPointF(size.width() / 2, -g - 1));
  }
  draw(TGrabHandle::TopHandle);
  draw(TGrabHandle::CenterRight);
  draw(TGrabHandle::CenterBottom);
}

void TDragBox::UpdateLimits() {
  QGraphicsItem* parent = parentItem();
  // Told apart from the size because resizing is cut to the area only with a real parent, while
  // dragging respects the scene's size as well.
  geometry_.SetHasParent(parent != nullptr);
  if (parent != nullptr) {
    geometry_.SetParentSize(parent->boundingRect().size());
  } else if (scene() != nullptr) {
    geometry_.SetParentSize(scene()->sceneRect().size());
  } else {
    geometry_.SetParentSize(std::nullopt);
  }
  geometry_.Enabled = isEnabled();
}

void TDragBox::UpdateCursor() {
  if (!showHandles_) return;
  // Cursor shapes follow the grips of the unrotated box; the angle is not considered.
  switch (geometry_.HotHandle()) {
    case TGrabHandle::LeftTop:
    case TGrabHandle::RightBottom: setCursor(Qt::SizeFDiagCursor); break;
    case TGrabHandle::RightTop:
    case TGrabHandle::LeftBottom: setCursor(Qt::SizeBDiagCursor); break;
    case TGrabHandle::CenterLeft:
    case TGrabHandle::CenterRight: setCursor(Qt::SizeHorCursor); break;
    case TGrabHandle::CenterTop:
    case TGrabHandle::CenterBottom: setCursor(Qt::SizeVerCursor); break;
    case TGrabHandle::TopHandle: setCursor(Qt::PointingHandCursor); break;
    case TGrabHandle::None: unsetCursor(); break;
  }
}

void TDragBox::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  UpdateLimits();
  geometry_.MouseDown(ButtonOf(event->button()), event->pos());
  event->accept();  // the box keeps receiving moves while the button is held
  update();
}

void TDragBox::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  UpdateLimits();
  // pos() is relative to the item as the last step left it, so the geometry can treat the distance
  // from the press point as the movement still to make.
  if (geometry_.MouseMove((event->buttons() & Qt::LeftButton) != 0, event->pos())) update();
}

void TDragBox::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {
  geometry_.MouseUp();
  update();
}

void TDragBox::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  // Passing false makes this a hover test only; cursor and repaint wait for the hot grip to
  // change.
  if (geometry_.MouseMove(false, event->pos())) {
    UpdateCursor();
    update();
  }
}

void TDragBox::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  QGraphicsObject::hoverLeaveEvent(event);
  // Reset directly, because UpdateCursor would still see the old hot grip here and does nothing
  // while handles are hidden.
  unsetCursor();
  geometry_.MouseLeave();
  update();
}

}  // namespace qz::editor
