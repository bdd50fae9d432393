/*
 * Paints one tree row in layers, from the bar through the rule and icon to the text, and sets up
 * substitutes for the fonts it asks for. Painting installs the substitutes itself, so callers need
 * no set-up call. Only the bar uses DST's corner; the rest is measured from 0, 0, so a row is
 * moved by translating the painter and not by shifting DST.
 */
#include "editor/chooser/frame/chooser_row.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <mutex>

#include "editor/chooser/frame/chooser_art.h"

namespace qz {

void PaintChooserRow(QPainter& canvas, const QRectF& DST, bool selected, TRowIcon icon, const QString& text,
                     double ruleOpacity) {
  InstallChooserFonts();
  const double W = DST.width();
  const double H = DST.height();
  // Paired with the restore at the end, so the pen, font, render hint and composition mode set
  // here do not leak into the caller's painting.
  canvas.save();
  canvas.setCompositionMode(QPainter::CompositionMode_Source);  // the bar replaces what was there
  canvas.fillRect(DST, selected ? kSelectedRowColour : kRowColour);
  canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!selected) {
    canvas.setOpacity(ruleOpacity);
    canvas.setPen(QPen(kRowRuleColour, 1, Qt::DashDotLine));
    canvas.drawLine(QPointF(0, H - 2), QPointF(W, H - 2));
    // Opacity applies to all later drawing, so it goes back to 1 before the icon and text.
    canvas.setOpacity(1);
  }
  const TChooserArt& art = ChooserArt();
  const QImage& picture = icon == TRowIcon::Leaf       ? art.treeLeaf
                          : icon == TRowIcon::Expanded ? art.treeExpanded
                                                       : art.treeCollapsed;
  // The same offset serves both axes: a height of 30 gives 10.5, rounded to 11, so the icon starts
  // at 11, 11.
  const double iconAt = std::round((H - kRowIconSize) / 2);
  canvas.setRenderHint(QPainter::SmoothPixmapTransform);
  canvas.drawImage(QRectF(iconAt, iconAt, kRowIconSize, kRowIconSize), picture);

  QFont font(QString::fromUtf8(kRowFontFamily));
  font.setPixelSize(kRowFontSize);
  canvas.setFont(font);
  canvas.setPen(Qt::white);
  // The text starts one row height in, which leaves a square at the left for the icon.
  const double left = std::round(H);
  const QRectF textBox(left, 0, QFontMetricsF(font).horizontalAdvance(text), H);
  canvas.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  canvas.restore();
}

void InstallChooserFonts() {
  static std::once_flag once;
  std::call_once(once, [] {
    QFont::insertSubstitutions(QString::fromUtf8(kRowFontFamily),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("@微软雅黑"),
                               {QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("Noto Sans CJK SC")});
  });
}

}  // namespace qz
