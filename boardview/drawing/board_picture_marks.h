#pragma once
#include <QFont>
#include <QPoint>
#include <vector>

class QPainter;
class QPaintDevice;

// What every board picture carries over its background, the same in each view that draws one:
// the star points and, with coordinates shown, the column letters along the top and the row
// numbers down the left edge.
namespace qz::drawing {

// The star points of an n-line board (column, row); none for sizes without them.
[[nodiscard]] std::vector<QPoint> StarPoints(int n);

// Draws the coordinate labels of an n-line board with cell size cell in font (black): letter f
// centred at the top of a box from f * cell - cell / 6, s/3 wide, 2 pixels down (at the top when
// the text is higher than s/3); number f centred in a box 2 pixels from the left edge at the
// same height, at least as wide as "99" and as high as the text.
void DrawCoordinateLabels(QPainter& painter, QPaintDevice& device, int n, double cell, const QFont& font);

// Draws the star points as black discs of diameter cell / 3 at the centres of geometry.
void DrawStarPoints(QPainter& painter, int n, double cell, bool showCor);

}  // namespace qz::drawing
