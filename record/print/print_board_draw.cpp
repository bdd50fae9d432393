// The painting half of TPrintBoard: the diagram and its equal-hands list on a QPainter.
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <span>

#include "record/tree/board_common.h"
#include "record/print/print_board.h"
#include "record/print/print_fonts.h"
#include "record/print/print_glyphs.h"

namespace qz {
namespace {

constexpr int kLineWidth = 2;
constexpr int kLabelSize = 36;
constexpr int kListTextSize = 80;
// Only its measured width in the list font is used, as the space between items.
const QString kListGap = QStringLiteral("   ");

int Round(double value) { return static_cast<int>(std::lround(value)); }

struct StarPoint {
  int col;
  int row;
};

// Pairs count from 0, so {2, 2} is the third line from both edges.
constexpr StarPoint kStars9[] = {{2, 2}, {6, 2}, {4, 4}, {2, 6}, {6, 6}};
constexpr StarPoint kStars11[] = {{2, 2}, {8, 2}, {5, 5}, {2, 8}, {8, 8}};
constexpr StarPoint kStars13[] = {{3, 3}, {9, 3}, {6, 6}, {3, 9}, {9, 9}};
constexpr StarPoint kStars19[] = {{3, 3}, {9, 3}, {15, 3}, {3, 9}, {9, 9}, {15, 9}, {3, 15}, {9, 15}, {15, 15}};

// The star points (0-based line pairs) of a board size; none for sizes without a table.
std::span<const StarPoint> StarPoints(int size) {
  switch (size) {
    case 9: return kStars9;
    case 11: return kStars11;
    case 13: return kStars13;
    case 19: return kStars19;
    default: return {};
  }
}

// The geometry of a diagram drawn with a style: the cell and the centre of each point.
struct DiagramGeometry {
  // ShowStat adds one cell at the left and top for the labels, which shrinks every cell: 1900 wide
  // with 19 lines gives 100 without labels and 95 with them.
  DiagramGeometry(const TPrintStyle& style, int size)
      : style(style), size(size), margin(style.ShowStat ? 1 : 0), cell(double(style.BoardWidth) / (size + margin)) {}

  // Centre of the point in column i and row j counted from the top, both 1-based.
  [[nodiscard]] QPointF Centre(int i, int j) const {
    // A cell of 100 without margin puts column 4 at 100 * 3.5 = 350 from XPos. Rounding keeps
    // stones on whole units.
    return {double(Round(cell * (margin + i - 0.5)) + style.XPos), double(Round(cell * (margin + j - 0.5)) + style.YPos)};
  }
  // The square of the stone on point (i, j).
  [[nodiscard]] QRectF StoneSquare(int i, int j) const {
    // Slightly under half a cell, so neighbouring stones do not touch: a cell of 80 gives a radius
    // of 38 and a stone 76 wide.
    const int r = Round(0.475 * cell);
    const QPointF centre = Centre(i, j);
    return {centre.x() - r, centre.y() - r, 2.0 * r, 2.0 * r};
  }

  // Held by reference, so the style must outlive the geometry.
  const TPrintStyle& style;
  int size;
  // Must stay declared before cell, whose initialiser reads it.
  int margin;
  double cell;
};

void DrawGrid(QPainter& canvas, const DiagramGeometry& g) {
  const TPrintStyle& st = g.style;
  const double c = g.cell;
  const int h = g.margin;
  canvas.setPen(QPen(Qt::black, kLineWidth, Qt::SolidLine, Qt::SquareCap));
  for (int k = 1; k <= g.size; ++k) {
    const double along = c * (h + k - 1) + c / 2;
    // Lines end at the centres of the outermost points, not at the cell edges: 19 cells of 100
    // without margin run from 50 to 1850.
    const double from = c * h + c / 2;
    const double to = c * (h + g.size) - c / 2;
    canvas.drawLine(QPointF(st.XPos + from, st.YPos + along), QPointF(st.XPos + to, st.YPos + along));
    canvas.drawLine(QPointF(st.XPos + along, st.YPos + from), QPointF(st.XPos + along, st.YPos + to));
  }
}

// Row numbers (1 at the top) in the left margin cell and column letters in the top one, each
// centred on its line.
void DrawCoordinates(QPainter& canvas, const DiagramGeometry& g) {
  const TPrintStyle& st = g.style;
  const double c = g.cell;
  canvas.save();
  canvas.setFont(PrintFont(kTimesFamily, kLabelSize, true));
  canvas.setPen(Qt::black);
  for (int k = 1; k <= g.size; ++k) {
    // The margin cell is already counted in k, so this agrees with Centre only when ShowStat is
    // set, the one case in which Draw calls this.
    const double line = c * k + c / 2;
    canvas.drawText(QRectF(st.XPos + c / 4, st.YPos + line - c / 2, c * 3 / 4, c), Qt::AlignCenter,
                    QString::number(k));
    canvas.drawText(QRectF(st.XPos + line - c / 2, st.YPos + c / 4, c, c * 3 / 4), Qt::AlignCenter,
                    QString::fromStdString(BoardIndexToLetter(k)));
  }
  canvas.restore();
}

void DrawStarPoints(QPainter& canvas, const DiagramGeometry& g) {
  const TPrintStyle& st = g.style;
  const int radius = st.BoardWidth / 150;
  const QRectF diagram(st.XPos, st.YPos, st.BoardWidth, st.BoardWidth);
  canvas.save();
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(Qt::black);
  for (const StarPoint& star : StarPoints(g.size)) {
    const QPointF centre(st.XPos + Round(g.cell * (g.margin + star.col + 0.5)),
                         st.YPos + Round(g.cell * (g.margin + star.row + 0.5)));
    const QRectF dot(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius);
    // A dot that would stick out of the board square is left out whole.
    if (diagram.contains(dot)) canvas.drawEllipse(dot);
  }
  canvas.restore();
}

// The largest size at which half the diagonal of "888" stays within half a stone.
float NumberSizeForCell(const QPainter& canvas, double cell) {
  const double limit = Round(0.95 * cell) / 2.0;
  QFont font = canvas.font();
  auto halfDiagonal = [&](int size) {
    font.setPixelSize(size);
    // Measured for the canvas device, so the result suits the resolution it is painted at.
    const QFontMetricsF metrics(font, canvas.device());
    return std::hypot(metrics.horizontalAdvance(QStringLiteral("888")), metrics.height()) / 2;
  };
  int size = 36;
  while (size < 1000 && halfDiagonal(size) < limit) ++size;
  // The loop stops at the first size that reaches the limit; an overshoot is taken back by one
  // step, an exact fit is kept.
  if (size > 1 && halfDiagonal(size) > limit) --size;
  return float(size);
}

}  // namespace

// Paints from back to front: the background must come first and the stones last, as they cover the
// grid and star points. The caller's painter state is restored at the end.
void TPrintBoard::Draw(QPainter& InCanvas, const TPrintStyle& PStyle) {
  InstallPrintFonts();
  const DiagramGeometry g(PStyle, boardSize_);
  InCanvas.save();
  InCanvas.setRenderHint(QPainter::Antialiasing);
  InCanvas.fillRect(QRect(PStyle.XPos, PStyle.YPos, PStyle.BoardWidth, PStyle.BoardWidth), PStyle.BoardColor);
  if (PStyle.ShowSide) {
    InCanvas.setPen(QPen(Qt::black, kLineWidth));
    InCanvas.setBrush(Qt::NoBrush);
    // Moved in by 1 so that the pen, 2 wide and centred on the outline, stays inside the board
    // square.
    InCanvas.drawRect(QRectF(PStyle.XPos + 1, PStyle.YPos + 1, PStyle.BoardWidth - 2, PStyle.BoardWidth - 2));
  }
  DrawGrid(InCanvas, g);
  if (PStyle.ShowStat) DrawCoordinates(InCanvas, g);
  DrawStarPoints(InCanvas, g);
  HandNumSize = NumberSizeForCell(InCanvas, g.cell);

  // DrawCoordinates restores the font it sets, so this is still the caller's family.
  const QString family = InCanvas.font().family();
  for (int i = 1; i <= boardSize_; ++i) {
    for (int j = 1; j <= boardSize_; ++j) {
      // j counts rows from the top but Board counts y from the bottom: on 19 lines row 16 is y =
      // 4, on 13 lines row 1 is y = 13.
      const int v = Board[static_cast<std::size_t>(BoardArrayIndex(i, boardSize_ - j + 1))];
      // -1 means no upper limit. Setup stones are negative, so a limit of 0 or more leaves them
      // visible.
      if (v == 0 || (PStyle.ShowToHand != -1 && v > PStyle.ShowToHand)) continue;
      const QRectF square = g.StoneSquare(i, j);
      const bool black = IsBlackHand(v);
      DrawPrintStone(InCanvas, square, black);
      if (PStyle.ShowHandNum && v >= PStyle.StartHand) {
        // With StartHand 51 and StartShowHand 1, move 53 prints as 3. After a setup node, with
        // both at 1, move 2 prints as 1.
        DrawHandNumber(InCanvas, square, v + PStyle.StartShowHand - PStyle.StartHand - IsHandi, black, family);
      }
    }
  }
  InCanvas.restore();
}

namespace {

// The cell of a 19-line diagram whatever the board size, so list stones do not grow on smaller
// boards.
double ListCell(const TPrintStyle& style) { return style.BoardWidth / (style.ShowStat ? 20.0 : 19.0); }

// The one area of a list drawn in a single column: as wide as the board, downwards without end.
QRectF ListColumn(const TPrintStyle& style) {
  return {double(style.XPos), double(style.YPos), double(style.BoardWidth), 1e9};
}

}  // namespace

// Paints nothing; the canvas supplies the font family and device for measuring. The count matches
// DrawJie only if both get the same ones, since the gap width depends on them.
int TPrintBoard::GetJieLineCount(QPainter& InCanvas, const TPrintStyle& PStyle) const {
  InstallPrintFonts();
  const QFont font = PrintFont(InCanvas.font().family(), kListTextSize);
  const double gap = QFontMetricsF(font, InCanvas.device()).horizontalAdvance(kListGap);
  const QRectF column = ListColumn(PStyle);
  return static_cast<int>(LayoutJieLines(JieItems(PStyle), ListCell(PStyle), gap, {&column, 1}).size());
}

void TPrintBoard::DrawJie(QPainter& InCanvas, const TPrintStyle& PStyle, const TPrintStyle& DiagramStyle) const {
  const QRectF column = ListColumn(PStyle);
  DrawJie(InCanvas, PStyle, DiagramStyle, {&column, 1});
}

// Draw the diagram before calling this: marks are also painted on its stones, and a later Draw
// would cover them.
void TPrintBoard::DrawJie(QPainter& InCanvas, const TPrintStyle& PStyle, const TPrintStyle& DiagramStyle,
                          std::span<const QRectF> areas) const {
  const std::vector<TJieItem> items = JieItems(PStyle);
  if (items.empty()) return;
  InstallPrintFonts();
  InCanvas.save();
  InCanvas.setRenderHint(QPainter::Antialiasing);
  const QString family = InCanvas.font().family();
  const QFont font = PrintFont(family, kListTextSize);
  const double gap = QFontMetricsF(font, InCanvas.device()).horizontalAdvance(kListGap);
  const double l = ListCell(PStyle);
  const DiagramGeometry diagram(DiagramStyle, boardSize_);
  // Runs on through the whole list, so marks are handed out in printed order and not reused.
  std::size_t nextSymbol = 0;

  auto drawHand = [&](int hand, double x, double y) {
    const double d = Round(0.95 * l);
    const QRectF square(x, y, d, d);
    const bool black = IsBlackHand(hand);
    DrawPrintStone(InCanvas, square, black);
    // Later moves below StartHand were already dropped by JieItems, so only a shown move gets past
    // this block and uses up a symbol.
    if (hand >= PStyle.StartHand) {
      DrawHandNumber(InCanvas, square, hand + PStyle.StartShowHand - PStyle.StartHand - IsHandi, black, family);
      return;
    }
    // With the symbols used up, the stone stays unmarked.
    if (nextSymbol >= std::size(kMarkSequence)) return;
    const TMarkSymbol symbol = kMarkSequence[nextSymbol++];
    const QColor ink = black ? Qt::white : Qt::black;
    DrawMarkSymbol(InCanvas, symbol, Round(l), square.center(), ink);
    int px = 0;
    int py = 0;
    // A stone beyond the drawn size is not on the diagram, so it gets its mark in the list only.
    if (FindHand(hand, px, py) && px <= boardSize_ && py <= boardSize_) {
      // Flips y to a row from the top, as Draw does, and scales the mark to the diagram's cell
      // instead of the list's.
      DrawMarkSymbol(InCanvas, symbol, Round(diagram.cell), diagram.Centre(px, boardSize_ - py + 1), ink);
    }
  };

  for (const TJieLine& line : LayoutJieLines(items, l, gap, areas)) {
    InCanvas.fillRect(line.Band, Qt::white);
    const double top = line.Band.top();
    double x = line.Band.left();
    for (const TJieItem& item : line.Items) {
      for (const int hide : item.HideHands) {
        drawHand(hide, x, top);
        x += l;
      }
      // Set for each item, so the sign does not depend on the state that stone drawing leaves
      // behind.
      InCanvas.setFont(font);
      InCanvas.setPen(Qt::black);
      InCanvas.drawText(QRectF(x, top, l, l), Qt::AlignCenter, QStringLiteral("="));
      x += Round(l);
      drawHand(item.ShowHand, x, top);
      // The steps add up to the width LayoutJieLines reserved, l for each stone and the sign plus
      // the gap, apart from rounding of at most one unit an item.
      x += l + Round(gap);
    }
  }
  InCanvas.restore();
}

}  // namespace qz
