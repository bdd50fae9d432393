/*
 * Builds a titled frame that is dragged by its title label. The label's mouse events pass through
 * the frame's event filter, which remembers where the press was, moves the frame and calls
 * OnTrack. The frame never hides itself on a click of the close button: that is left to OnClose,
 * and without one the click does nothing.
 */
#include "editor/mainform/panel_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::editor {

PanelFrame::PanelFrame(QWidget* parent, const QString& title, const QString& panelName)
    : QFrame(parent), title_(new QLabel(title, this)), close_(new QToolButton(this)), panel_(new QWidget(this)) {
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  panel_->setObjectName(panelName);
  title_->setCursor(Qt::SizeAllCursor);
  title_->installEventFilter(this);
  close_->setText(QStringLiteral("×"));
  close_->setAutoRaise(true);
  connect(close_, &QToolButton::clicked, this, [this] {
    if (OnClose) OnClose();
  });

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(6, 2, 2, 2);
  bar->addWidget(title_, 1);
  bar->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(panel_, 1);
  hide();
}

void PanelFrame::ShowInFront() {
  show();
  raise();
}

bool PanelFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched != title_) return QFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      dragging_ = true;
      // Screen position of the cursor less the frame's position in its parent; the difference
      // between the two systems cancels out in the move. Pressed at x 500 with the frame at 80,
      // the offset is 420, and a cursor at 530 puts the frame at 110.
      pressOffset_ = mouse->globalPosition().toPoint() - pos();
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragging_) break;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      move(mouse->globalPosition().toPoint() - pressOffset_);
      if (OnTrack) OnTrack();
      return true;
    }
    case QEvent::MouseButtonRelease:
      // The release of either button ends the drag, and the event still goes on to the label.
      dragging_ = false;
      break;
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace qz::editor
