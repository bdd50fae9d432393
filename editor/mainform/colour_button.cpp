/*
 * Paints the button's colour as its icon, a framed swatch, and on a click replaces it with the one
 * picked in the colour dialog, alpha included.
 */
#include "editor/mainform/colour_button.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace qz::editor {

ColourButton::ColourButton(QWidget* parent) : QToolButton(parent) {
  setIconSize(QSize(28, 14));
  SetColour(colour_);
  connect(this, &QToolButton::clicked, this, [this] {
    const QColor chosen = QColorDialog::getColor(colour_, this, {}, QColorDialog::ShowAlphaChannel);
    // A cancelled dialog returns an invalid colour: the old one stays and no signal goes out.
    if (!chosen.isValid()) return;
    SetColour(chosen);
    emit ColourChosen(chosen);
  });
}

void ColourButton::SetColour(const QColor& colour) {
  colour_ = colour;
  QPixmap swatch(iconSize());
  swatch.fill(colour);
  QPainter painter(&swatch);
  painter.setPen(Qt::gray);
  painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  painter.end();
  setIcon(QIcon(swatch));
  setToolTip(colour.name(QColor::HexArgb));
}

}  // namespace qz::editor
