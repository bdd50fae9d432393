// The editor window's hint bubble (hover hints of the tool buttons), the fading toast and the
// waiting overlay.
#include <QEvent>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPointer>
#include <cmath>

#include "editor/mainform/main_form.h"
#include "editor/waiting/waiting_overlay.h"

namespace qz::editor {

namespace {

constexpr int kHintPadding = 10;
constexpr int kHintHeight = 24;
constexpr qreal kFadeStep = 0.05;

}  // namespace

void TMainForm::ShowHint(const QString& text, QWidget* control, int mode) {
  if (control == nullptr) return;
  tmr_Hint.stop();
  hintOpacity_ = 1;
  hintEffect_->setOpacity(1);
  rect_Hint->setText(text);
  rect_Hint->resize(rect_Hint->fontMetrics().horizontalAdvance(text) + kHintPadding, kHintHeight);
  // The bubble lives on the window so that it may reach past the control's edges.
  const QRect area(control->mapTo(this, QPoint(0, 0)), control->size());
  const QPoint corner = mode == 1 ? area.topLeft() - QPoint(rect_Hint->width(), rect_Hint->height())
                                  : area.bottomRight() + QPoint(1, 1);
  rect_Hint->move(corner);
  rect_Hint->show();
  rect_Hint->raise();
}

void TMainForm::HideHint() {
  tmr_Hint.stop();
  rect_Hint->hide();
  hintOpacity_ = 1;
  hintEffect_->setOpacity(1);
}

void TMainForm::ShowToast(const QString& text) {
  ShowHint(text, Img_CenterDesignBkg, 0);
  const QRect centre(Img_CenterDesignBkg->mapTo(this, QPoint(0, 0)), Img_CenterDesignBkg->size());
  QRect bubble = rect_Hint->geometry();
  bubble.moveCenter(centre.center());
  rect_Hint->move(bubble.topLeft());
  tmr_Hint.start();
}

void TMainForm::FadeHint() {
  // Counted in whole hundredths, so twenty steps reach 0 exactly.
  hintOpacity_ = std::round((hintOpacity_ - kFadeStep) * 100) / 100;
  if (hintOpacity_ <= 0) {
    HideHint();
    return;
  }
  hintEffect_->setOpacity(hintOpacity_);
}

void TMainForm::AddHoverHint(QWidget* control, const QString& text, int mode) {
  // Only controls that carry this filter reach eventFilter, so a gone control's entry is inert.
  hoverHints_.insert(control, HoverHint{text, mode});
  control->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  const auto hint = hoverHints_.constFind(watched);
  if (hint != hoverHints_.cend()) {
    if (event->type() == QEvent::Enter) ShowHint(hint->text, static_cast<QWidget*>(watched), hint->mode);
    if (event->type() == QEvent::Leave) HideHint();
  }
  return QWidget::eventFilter(watched, event);
}

namespace {

QPointer<TWaitingFrameF>& OverlaySlot() {
  static QPointer<TWaitingFrameF> overlay;
  return overlay;
}

}  // namespace

TWaitingFrameF& TMainForm::WaitingOverlay() {
  QPointer<TWaitingFrameF>& overlay = OverlaySlot();
  if (overlay == nullptr) overlay = new TWaitingFrameF;
  return *overlay;
}

void TMainForm::ReleaseWaitingOverlay() {
  // Over this window it goes with the window's children; over another window it stays.
  TWaitingFrameF* overlay = OverlaySlot();
  if (overlay != nullptr && overlay->parentWidget() == nullptr) delete overlay;
}

void TMainForm::ShowWaiting(const QString& text) {
  TWaitingFrameF& overlay = WaitingOverlay();
  overlay.SetHint(text);
  overlay.ShowAni(this);
}

void TMainForm::HideWaiting() { WaitingOverlay().HideAni(); }

}  // namespace qz::editor
