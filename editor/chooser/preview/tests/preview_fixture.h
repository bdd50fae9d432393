#pragma once
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/chooser/preview/preview_board.h"

// A preview board set up as the chooser sets up a thumbnail, with stones that fill their cells in
// pure black and white, and pixel probes at the points' centres.
namespace qz::testing {

// Text needs a GUI application; one lives for the whole test program.
inline void EnsurePreviewApplication() {
  static int argc = 1;
  static char name[] = "chooser_preview_tests";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

inline QImage PlainStone(Qt::GlobalColor colour) {
  QImage picture(40, 40, QImage::Format_ARGB32);
  picture.fill(colour);
  return picture;
}

inline bool Near(QColor a, QColor b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels of the box are near colour.
inline int CountNear(const QImage& image, const QRectF& box, QColor colour, int tolerance = 40) {
  const QRect r = box.toAlignedRect().intersected(image.rect());
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) count += Near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
  return count;
}

struct PreviewFixture {
  // An n-line board of width x width pixels showing record; messages are collected.
  explicit PreviewFixture(int n, float width = 400, vg_boards_fordead::PreviewServices services = {})
      : board((EnsurePreviewApplication(), WithMessages(std::move(services)))) {
    board.SetQiBuffer(&white, &black);
    board.OnSendOut = [this](std::string& command) { sent.push_back(command); };
    board.Clear();
    record.BoardSize = n;
    board.SetBoardSize(n);
    board.pu = &record;
    board.SetControlSize(width, width);
  }

  // Loads moves as record text and shows them as a thumbnail does: numbers across the path,
  // counted from 1 after the first move, at the end of the line.
  void Show(const std::string& moves, int countStart = 1) {
    record.LoadFromString(moves);
    board.SetWriteCount(true);
    board.SetContinueCount(true);
    board.CountStart = countStart;
    board.GotoStep(-4);
    board.GotoStep(-5);
  }

  [[nodiscard]] const QImage& Image() const { return board.BoardBackGround(); }
  [[nodiscard]] QColor At(int c, int r, double dx = 0, double dy = 0) const {
    const QPointF p = board.Geometry().Centre(c, r);
    return Image().pixelColor(static_cast<int>(std::floor(p.x() + dx)), static_cast<int>(std::floor(p.y() + dy)));
  }
  [[nodiscard]] QRectF Cell(int c, int r) const { return board.Geometry().CellBox(c, r); }

  vg_boards_fordead::PreviewServices WithMessages(vg_boards_fordead::PreviewServices services) {
    if (!services.showMessage) services.showMessage = [this](const std::string& m) { messages.push_back(m); };
    return services;
  }

  std::vector<std::string> messages;
  std::vector<std::string> sent;
  QImage black = PlainStone(Qt::black);
  QImage white = PlainStone(Qt::white);
  TAliasQipu record;
  vg_boards_fordead::TvgWQBoard board;
};

}  // namespace qz::testing
