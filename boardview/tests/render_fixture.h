#pragma once
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "boardview/board_view.h"
#include "boardview/drawing/board_renderer.h"

// A board view drawn by its renderer with plain colour pictures, and pixel probes, for tests
// that look at what the view draws.
namespace qz::test {

inline const QColor kWood(200, 160, 100);
inline const QColor kPureBlue(0, 0, 255);

// Text needs a GUI application; one lives for the whole test program.
inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "boardview_tests";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

inline QImage Plain(const QColor& colour, int side = 40) {
  QImage picture(side, side, QImage::Format_ARGB32);
  picture.fill(colour);
  return picture;
}

// A view of an n-line board, width pixels square, with wood-coloured background and stones
// that fill their cell squares in pure black and white.
struct RenderFixture {
  explicit RenderFixture(int n, float width = 400) : view(width, width) {
    EnsureApplication();
    view.DefineResMode = true;
    view.SetBoardBackgroud(Plain(kWood, 100));
    view.SetBlackQiziBackground(Plain(Qt::black));
    view.SetWhiteQiziBackground(Plain(Qt::white));
    record.BoardSize = n;
    view.SetBoardSize(n);
    view.pu = &record;
  }
  QImage Render() { return renderer.Snapshot(); }
  // The pixel at the centre of the point (c, r), moved by (dx, dy).
  [[nodiscard]] QPoint Centre(int c, int r, int dx = 0, int dy = 0) const {
    const QPointF p = view.Geometry().Centre(c, r);
    return {static_cast<int>(std::floor(p.x())) + dx, static_cast<int>(std::floor(p.y())) + dy};
  }
  [[nodiscard]] QRectF CellBox(int c, int r) const { return view.Geometry().CellBox(c, r); }

  TAliasQipu record;
  vg_board::TvgWQBoard view;
  drawing::BoardRenderer renderer{view};
};

inline bool Near(QColor a, QColor b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether any pixel of the box has a colour near colour.
inline bool Holds(const QImage& image, const QRectF& box, QColor colour, int tolerance = 30) {
  const QRect r = box.toAlignedRect().intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (Near(image.pixelColor(x, y), colour, tolerance)) return true;
  return false;
}

}  // namespace qz::test
