/*
 * Shared measuring and painting helpers for the drawing layers: boxes and font sizes derive from
 * the canvas's side and line count, and painter changes made for text are undone before returning.
 */
#include "boardview/drawing/board_canvas.h"

#include <QPainter>
#include <QStringList>
#include <cmath>
#include <mutex>

namespace qz::drawing {

QRectF BoardCanvas::BoxOf(int c, int r, double size) const {
  const QPointF centre = Centre(c, r);
  return {centre.x() - size / 2, centre.y() - size / 2, size, size};
}

double BoardCanvas::NumberFontSize(int number) const {
  const double k = number < 10 ? 22 : number < 100 ? 20 : 18;
  return 19.0 / n * k * (side / 800.0);
}

void BoardCanvas::RestoreBackground(QPainter& painter, const QRectF& box) const {
  // Source and target are the same box, so this only works while the background has the painted
  // picture's scale.
  if (background && !background->isNull()) painter.drawImage(box, *background, box);
}

// Edges are rounded rather than the width, so touching boxes still touch: 20.25 to 60.75 becomes
// 20 to 61, and its neighbour starts at 61.
QRectF Snapped(const QRectF& box) {
  const double left = std::nearbyint(box.left());
  const double top = std::nearbyint(box.top());
  return {left, top, std::nearbyint(box.right()) - left, std::nearbyint(box.bottom()) - top};
}

QColor MarkColour(std::uint8_t stone) {
  if (stone == 1) return kWhite;
  if (stone == 2) return kBlack;
  return kBlue;
}

bool NumberColour(std::uint8_t stone, QColor& colour) {
  if (stone != 1 && stone != 2) return false;
  colour = stone == 1 ? kWhite : kBlack;
  return true;
}

QFont BoardFont(const std::string& family, double pixelSize) {
  static std::once_flag once;
  // The substitution table belongs to the whole application and each insertion appends to it, so
  // it is filled once.
  std::call_once(once, [] {
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  });
  QFont font(QString::fromStdString(family));
  // Qt rejects pixel sizes of zero or less, so a tiny board still asks for 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  return font;
}

void DrawCentredText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                     double opacity) {
  painter.save();
  painter.setOpacity(opacity);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
  painter.restore();
}

void PreparePainter(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::TextAntialiasing);
}

}  // namespace qz::drawing
