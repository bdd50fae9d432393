/*
 * Shared building blocks for the floating panels: it makes their combo boxes, buttons, icons and
 * form layouts, and ties a frame's close and drag callbacks to the main window. The pieces meet in
 * the window's FWrapLoading flag, which is set while code fills or selects a combo box, so that
 * handlers testing it return early. Icons come from a compiled-in resource, which InitPanelIcons
 * has to register before PanelIcon can find one.
 */
#include "editor/mainform/panel_controls.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <exception>

#include "editor/core/dialog_service.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"

// Resources of a static library are registered by name from outside any namespace.
static void RegisterPanelsResource() { Q_INIT_RESOURCE(panels); }

namespace qz::editor {

// Keeping the old value lets guards nest: an inner one ends with the flag still true, and the
// outermost brings back the value from before.
WrapLoading::WrapLoading(TMainForm& form) : form_(form), previous_(form.FWrapLoading) { form_.FWrapLoading = true; }

WrapLoading::~WrapLoading() { form_.FWrapLoading = previous_; }

ColorComboButton::ColorComboButton(QWidget* parent) : QToolButton(parent) {
  setIconSize({36, 14});
  // Needs the icon size set above, as the swatch takes its size from it.
  SetArgb(argb_);
  connect(this, &QToolButton::clicked, this, &ColorComboButton::Choose);
}

void ColorComboButton::SetArgb(std::uint32_t argb) {
  argb_ = argb;
  QPixmap swatch(iconSize());
  swatch.fill(Qt::transparent);
  QPainter painter(&swatch);
  painter.setPen(QColor(96, 96, 96));
  painter.setBrush(QColor::fromRgba(argb));
  // A one-pixel outline reaches one pixel past the rectangle's right and bottom, so a 36 by 14
  // swatch gets a 35 by 13 rectangle.
  painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  // The painter must let go of the pixmap before an icon is made from it.
  painter.end();
  setIcon(QIcon(swatch));
  // Emitted even for an unchanged colour, so code that merely shows a value holds a WrapLoading
  // around SetArgb.
  emit colorChanged(argb);
}

void ColorComboButton::Choose() {
  const QColor chosen = QColorDialog::getColor(QColor::fromRgba(argb_), window(), QString(),
                                               QColorDialog::ShowAlphaChannel);
  // A cancelled dialog gives an invalid colour; the old one then stays and no signal is sent.
  if (chosen.isValid()) SetArgb(chosen.rgba());
}

void InitPanelIcons() {
  static const bool registered = [] {
    RegisterPanelsResource();
    return true;
  }();
  (void)registered;
}

QIcon PanelIcon(const QString& name) { return QIcon(QStringLiteral(":/panels/%1.svg").arg(name)); }

QFormLayout* PanelLayout(TMainForm& form, PanelFrame* frame, const char* closeName) {
  frame->CloseButton()->setObjectName(QString::fromLatin1(closeName));
  frame->OnClose = [&form, frame] { form.ClosePanel(frame); };
  frame->OnTrack = [&form] { form.RepaintWindow(); };
  auto* layout = new QFormLayout(frame->Panel());
  layout->setContentsMargins(8, 6, 8, 8);
  return layout;
}

QComboBox* PanelCombo(TMainForm& form, QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  const WrapLoading loading(form);
  combo->addItems(items);
  combo->setCurrentIndex(0);
  return combo;
}

void ShowComboIndex(TMainForm& form, QComboBox* combo, int index) {
  const WrapLoading loading(form);
  combo->setCurrentIndex(index);
}

bool RunReportingErrors(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    DialogService::Current().Inform(QString::fromUtf8(error.what()), QStringLiteral("提示"));
    return false;
  }
}

QToolButton* PanelButton(QWidget* parent, const char* name, const QString& icon, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(PanelIcon(icon));
  button->setIconSize({18, 18});
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

}  // namespace qz::editor
