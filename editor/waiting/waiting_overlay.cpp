/*
 * Covers a parent widget with a child that swallows mouse clicks and paints a centred box with a
 * turning picture and a line of text. The pictures are drawn once in the constructor; after that a
 * timer only advances an index and repaints. ShowAni() attaches the overlay to a parent and
 * watches its size through an event filter, and HideAni() undoes both, so the overlay belongs to a
 * window only between the two calls.
 */
#include "editor/waiting/waiting_overlay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qz::editor {

namespace {

constexpr QSize kBox(269, 152);
constexpr QSize kPicture(73, 65);
constexpr int kHintHeight = 36;
constexpr int kFrames = 12;

// The turning picture: a ring of twelve dots whose bright head moves on by one dot per frame.
std::vector<QImage> MakeWaitingPictures() {
  std::vector<QImage> pictures;
  for (int frame = 0; frame < kFrames; ++frame) {
    QImage image(kPicture, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(kPicture.width() / 2.0, kPicture.height() / 2.0);
    for (int dot = 0; dot < kFrames; ++dot) {
      // Counts the frames since the head was at this dot. In frame 3, dot 3 has age 0 (alpha 255,
      // radius 4), dot 2 has age 1 (alpha 237, radius 3.85) and dot 4 has age 11 (alpha 57, radius
      // 2.35).
      const int age = (frame - dot + kFrames) % kFrames;
      // The quarter turn back puts dot 0 at the top; as y grows downwards, rising angles run
      // clockwise.
      const double angle = 2 * M_PI * dot / kFrames - M_PI / 2;
      const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * 22;
      painter.setBrush(QColor(248, 248, 255, 255 - age * 18));
      painter.drawEllipse(at, 4.0 - age * 0.15, 4.0 - age * 0.15);
    }
    pictures.push_back(image);
  }
  return pictures;
}

}  // namespace

TWaitingFrameF::TWaitingFrameF(QWidget* owner) : QWidget(owner), pictures_(MakeWaitingPictures()) {
  // Twelve frames of 80 ms make one turn in just under a second.
  timer_.setInterval(80);
  connect(&timer_, &QTimer::timeout, this, &TWaitingFrameF::NextPicture);
  // An explicit hide keeps Qt from showing the overlay together with its owner.
  hide();
}

QRect TWaitingFrameF::BackRectangle() const {
  return QRect(QPoint((width() - kBox.width()) / 2, (height() - kBox.height()) / 2), kBox);
}

void TWaitingFrameF::ShowAni(QWidget* parent) {
  // Drops the filter on the previous parent, so that showing it twice does not leave an old window
  // watched.
  if (parentWidget() != nullptr) parentWidget()->removeEventFilter(this);
  setParent(parent);
  if (parent != nullptr) {
    setGeometry(parent->rect());
    parent->installEventFilter(this);  // keeps covering it when it is resized
  }
  // setParent() hides a widget, so show() has to follow it even if the overlay was visible before.
  show();
  timer_.start();
  // Puts the overlay above its siblings; otherwise they could cover it and receive the clicks.
  raise();
}

void TWaitingFrameF::SetHint(const QString& text) {
  hint_ = text;
  update();
}

void TWaitingFrameF::HideAni() {
  timer_.stop();
  hide();
  lower();
  QWidget* parent = parentWidget();
  if (parent != nullptr) {
    parent->removeEventFilter(this);
    if (QWidget* form = parent->window()) form->update();
  }
  // Comes last because the steps above still need the parent. Afterwards the overlay no longer
  // dies with that window.
  setParent(nullptr);
}

void TWaitingFrameF::NextPicture() {
  pictureIndex_ = (pictureIndex_ + 1) % PictureCount();
  update();
}

bool TWaitingFrameF::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: the base class result is returned, so the parent still handles its
  // own resize.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

// The overlay takes every click so that the window below stays untouched.
void TWaitingFrameF::mousePressEvent(QMouseEvent* event) { event->accept(); }
void TWaitingFrameF::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void TWaitingFrameF::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void TWaitingFrameF::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect box = BackRectangle();
  QPainterPath rounded;
  rounded.addRoundedRect(box, 10, 10);
  painter.fillPath(rounded, QColor::fromRgba(0xBD000000));
  const QImage& picture = pictures_[static_cast<std::size_t>(pictureIndex_)];
  painter.drawImage(QPoint(box.center().x() - kPicture.width() / 2 + 1, box.center().y() - kPicture.height() / 2 + 1),
                    picture);
  QFont font(QStringLiteral("微软雅黑"));
  font.setPixelSize(14);
  painter.setFont(font);
  painter.setPen(QColor(248, 248, 255));  // ghost white
  // QRect::bottom() is top + height - 1, hence the + 1. A box with its top at 124 has its bottom
  // at 275, so the strip starts at 240 and ends at 275 too.
  const QRect hintArea(box.left(), box.bottom() + 1 - kHintHeight, box.width(), kHintHeight);
  painter.setClipRect(hintArea);  // a long text is cut, not wrapped
  painter.drawText(hintArea, Qt::AlignCenter | Qt::TextSingleLine, hint_);
}

}  // namespace qz::editor
