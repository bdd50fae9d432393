/*
 * Picks the next letter label from a mark text and finds the stored drawing under a pixel. The hit
 * search scales each pair of points to pixels, tests it by the drawing's kind and stops at the
 * first match, so earlier drawings win where several overlap.
 */
#include "boardview/tool_rules.h"

#include <QLineF>
#include <algorithm>

namespace qz::tools {
namespace {

bool IsLabel(char c) { return c >= 'a' && c <= 'z'; }

bool InsideEllipse(QPointF a, QPointF b, QPointF p) {
  const QPointF centre = (a + b) / 2;
  const double rx = std::abs(b.x() - a.x()) / 2;
  const double ry = std::abs(b.y() - a.y()) / 2;
  // A box without width or height has no inside, and would divide by zero below.
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (p.x() - centre.x()) / rx;
  const double dy = (p.y() - centre.y()) / ry;
  return dx * dx + dy * dy < 1;
}

bool InsideBox(QPointF a, QPointF b, QPointF p) {
  return std::min(a.x(), b.x()) < p.x() && p.x() < std::max(a.x(), b.x()) && std::min(a.y(), b.y()) < p.y() &&
         p.y() < std::max(a.y(), b.y());
}

bool Hits(TDrawingType kind, QPointF a, QPointF b, QPointF p) {
  switch (kind) {
    case TDrawingType::tdLine:
      // With A (0,0) and B (10,0), P (5,2) gives 10.77 against 11 and hits; P (5,3) gives 11.66
      // and misses.
      return QLineF(a, b).length() + 1 >= QLineF(a, p).length() + QLineF(p, b).length();
    case TDrawingType::tdCircle:
      return InsideEllipse(a, b, p);
    case TDrawingType::tdRectangle:
      return InsideBox(a, b, p);
    default:
      return false;
  }
}

}  // namespace

std::string NextFreeLetter(std::string_view marks, bool wrapAfterZ) {
  char last = 0;
  for (std::size_t i = 0; i < marks.size(); i += 3) {
    // The last label in text order counts, not the highest: "c" followed by "a" yields "b".
    if (IsLabel(marks[i])) last = marks[i];
  }
  if (last == 0) return "a";
  if (last == 'z') return wrapAfterZ ? "a" : "/";
  return std::string(1, static_cast<char>(last + 1));
}

std::optional<DrawingHit> HitDrawing(const std::vector<TDrawPoint>& drawings, double width, QPointF p) {
  for (std::size_t entry = 0; entry < drawings.size(); ++entry) {
    const TDrawPoint& drawing = drawings[entry];
    const auto& points = drawing.Data;
    // Writing k + 1 on the left keeps an empty list from wrapping below zero.
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
      const QPointF a(points[k].x * width, points[k].y * width);
      const QPointF b(points[k + 1].x * width, points[k + 1].y * width);
      if (Hits(drawing.DrawMethod, a, b, p)) {
        return DrawingHit{static_cast<int>(drawing.DrawMethod), TDrawingSelection{entry, k}};
      }
    }
  }
  return std::nullopt;
}

}  // namespace qz::tools
