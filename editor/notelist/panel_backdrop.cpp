/*
 * Centres a fixed-width box in a panel as large as the frame and reports clicks that land beside
 * it.
 */
#include "editor/notelist/panel_backdrop.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace qz::notelist {

PanelBackdrop::PanelBackdrop(const char* name, QWidget* frame)
    : QFrame(frame), box_(new QFrame(this)), box_layout_(new QVBoxLayout(box_)) {
  setObjectName(QString::fromLatin1(name));
  auto* outer = new QVBoxLayout(this);
  box_->setObjectName(QStringLiteral("panelBox"));
  box_->setFixedWidth(380);
  outer->addWidget(box_, 0, Qt::AlignCenter);
  hide();
}

void PanelBackdrop::ShowInFront() {
  // The frame may have changed size while the panel was hidden, so its rectangle is taken afresh
  // at each showing.
  setGeometry(parentWidget()->rect());
  show();
  raise();
}

void PanelBackdrop::mousePressEvent(QMouseEvent* event) {
  if (on_backdrop && !box_->geometry().contains(event->position().toPoint())) on_backdrop();
}

}  // namespace qz::notelist
