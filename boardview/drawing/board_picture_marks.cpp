/*
 * Draws the fixed marks of a board picture, star points and coordinate labels, from the line count
 * and cell size alone; both routines restore the painter's state.
 */
#include "boardview/drawing/board_picture_marks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "boardview/board_geometry.h"
#include "boardview/drawing/board_canvas.h"
#include "record/tree/board_common.h"

namespace qz::drawing {

std::vector<QPoint> StarPoints(int n) {
  switch (n) {
    case 9: return {{3, 3}, {7, 3}, {5, 5}, {3, 7}, {7, 7}};
    case 11: return {{3, 3}, {9, 3}, {6, 6}, {3, 9}, {9, 9}};
    case 13: return {{4, 4}, {10, 4}, {7, 7}, {4, 10}, {10, 10}};
    case 15: case 17: case 19: {
      // Fourth line from either edge and the middle one: 4, 10, 16 for 19 lines and 4, 8, 12 for
      // 15, combined into nine points.
      const int lines[] = {4, (n + 1) / 2, n - 3};
      std::vector<QPoint> points;
      for (int c : lines)
        for (int r : lines) points.emplace_back(c, r);
      return points;
    }
    default: return {};
  }
}

void DrawCoordinateLabels(QPainter& painter, QPaintDevice& device, int n, double cell, const QFont& font) {
  // Measured for the target device, because the text height in pixels depends on its resolution.
  const QFontMetricsF metrics(font, &device);
  painter.save();
  painter.setFont(font);
  painter.setPen(kBlack);
  for (int i = 1; i <= n; ++i) {
    QRectF letter(i * cell - cell / 6, 2, cell / 3, cell / 3);
    // Text taller than a third of a cell would run down towards the grid, so the box gives up its
    // 2 pixel margin.
    if (cell / 3 < metrics.height()) letter = QRectF(letter.left(), 0, cell / 3, metrics.height());
    painter.drawText(letter, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromStdString(BoardIndexToLetter(i)));
    QRectF number(2, i * cell - cell / 6, cell / 3, cell / 3);
    number.setHeight(std::max(number.height(), metrics.height()));
    // The common minimum width of "99" keeps one-digit and two-digit numbers centred on the same
    // vertical line.
    number.setWidth(std::max(number.width(), metrics.horizontalAdvance(QStringLiteral("99"))));
    painter.drawText(number, Qt::AlignCenter | Qt::TextDontClip, QString::number(i));
  }
  painter.restore();
}

void DrawStarPoints(QPainter& painter, int n, double cell, bool showCor) {
  painter.save();
  painter.setPen(kBlack);
  painter.setBrush(kBlack);
  const BoardGeometry geometry{static_cast<float>(cell), showCor};
  for (const QPoint& star : StarPoints(n)) painter.drawEllipse(geometry.Centre(star.x(), star.y()), cell / 6, cell / 6);
  painter.restore();
}

}  // namespace qz::drawing
