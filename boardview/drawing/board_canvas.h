#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <string>

#include "boardview/board_geometry.h"

class QPainter;

// What every drawing layer of the board view shares: the side of the square it draws in, the
// point layout, the background picture it copies back under labels, and the board's colours,
// fonts and rounding rules.
namespace qz::drawing {

inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlue(0, 0, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kGrey(128, 128, 128);

struct BoardCanvas {
  float side = 0;  // side of the square drawn in, in pixels
  int n = 19;      // lines
  bool showCor = true;
  const QImage* background = nullptr;  // the background alone, at the board picture's size

  [[nodiscard]] BoardGeometry Geometry() const { return {BoardGeometry::CellSize(side, side, n, showCor), showCor}; }
  [[nodiscard]] float Cell() const { return Geometry().cell; }
  [[nodiscard]] QPointF Centre(int c, int r) const { return Geometry().Centre(c, r); }
  [[nodiscard]] QRectF CellBox(int c, int r) const { return Geometry().CellBox(c, r); }
  // The square of side size centred on the point (c, r).
  [[nodiscard]] QRectF BoxOf(int c, int r, double size) const;
  // Pixel size of a move number: 19 / n * k * side / 800, k 22 below 10, 20 below 100, else 18.
  [[nodiscard]] double NumberFontSize(int number) const;
  // Copies the background back into box (nothing without one).
  void RestoreBackground(QPainter& painter, const QRectF& box) const;
};

// The rectangle with every edge at the nearest whole pixel, halves going to the even one.
[[nodiscard]] QRectF Snapped(const QRectF& box);

// Marks are white on a black stone, black on a white stone and blue on an empty point.
[[nodiscard]] QColor MarkColour(std::uint8_t stone);
// Numbers are white on black stones and black on white stones; none on empty points.
[[nodiscard]] bool NumberColour(std::uint8_t stone, QColor& colour);

// The board's family (its "Arial" stands for Liberation Sans, DejaVu Sans) at a pixel size.
[[nodiscard]] QFont BoardFont(const std::string& family, double pixelSize);

// Turns on what every board picture is drawn with: antialiased shapes and text, smooth scaling.
void PreparePainter(QPainter& painter);

// Text centred in box.
void DrawCentredText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                     double opacity = 1);

}  // namespace qz::drawing
