#pragma once
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// The pieces a print diagram is made of: stones, the numbers on them and the mark symbols that
// stand for moves a diagram does not number.
namespace qz {

enum class TMarkSymbol { Triangle, Square, Circle, Plus, Cross };

// The mark symbols in the order the equal-hands list hands them out.
inline constexpr TMarkSymbol kMarkSequence[] = {TMarkSymbol::Triangle, TMarkSymbol::Square, TMarkSymbol::Circle,
                                                TMarkSymbol::Plus, TMarkSymbol::Cross};

// Draws a stone filling the square: black, or white with a black outline 2 units wide.
void DrawPrintStone(QPainter& canvas, const QRectF& square, bool black);

// The font size for a printed number: 80 for one digit, 72 for two, 64 for three or more.
[[nodiscard]] int HandNumberSize(int number);

// Prints number on the stone in square, in family, centred on the stone by the ink of its digits
// and shrunk only when it would not fit inside the stone; white on black, black on white.
void DrawHandNumber(QPainter& canvas, const QRectF& square, int number, bool onBlack, const QString& family);

// Draws a mark symbol of size s centred at centre in colour, outline 2 units wide.
void DrawMarkSymbol(QPainter& canvas, TMarkSymbol symbol, int s, QPointF centre, const QColor& colour);

}  // namespace qz
