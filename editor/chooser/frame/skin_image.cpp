/*
 * Draws one of two pictures stretched over the widget and turns mouse input into a callback. Enter
 * and leave events switch a hover flag and ask for a repaint, which picks the picture. Press and
 * release share a second flag that decides whether OnClick runs.
 */
#include "editor/chooser/frame/skin_image.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qz {

TSkinImage::TSkinImage(QWidget* parent, QImage normal, QImage hover)
    : QWidget(parent), normal_(std::move(normal)), hover_(std::move(hover)) {
  setCursor(Qt::PointingHandCursor);
}

void TSkinImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), hovered_ ? hover_ : normal_);
}

void TSkinImage::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void TSkinImage::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

void TSkinImage::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void TSkinImage::mouseReleaseEvent(QMouseEvent* event) {
  // A click is a press and a release of the left button over the picture.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // Cleared before OnClick runs, so every click needs a fresh press.
  pressed_ = false;
  if (click && OnClick) OnClick();
}

}  // namespace qz
