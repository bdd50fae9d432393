#pragma once
// What the document Qt's HTML reader built will take to lay out, told before any layout: how deep
// its tables nest and how tall it gets at most. Used by the HTML gate only.
#include <QSize>
#include <QString>
#include <QTextDocument>
#include <optional>

#include "platform/qt/html_gate.h"

namespace qz::html {

// How deep the document's tables (and other frames) nest.
[[nodiscard]] int TableNesting(const QTextDocument& document);

// The size Qt lays a picture out at: the width and the height the HTML gives it (each when it gives
// one), the other scaled from the picture's own size to keep its shape, or its own size (`own`;
// the empty 1 x 1 picture when it has none).
[[nodiscard]] QSize LaidOutSize(std::optional<double> width, std::optional<double> height, QSize own);

// The pixels a use of a picture at that size draws.
[[nodiscard]] qsizetype DrawnPixels(QSize size);

// a + b pixels, held at the largest count: pixels of pictures of any size may be added up.
[[nodiscard]] qsizetype AddedPixels(qsizetype a, qsizetype b);

// What laying the document out takes at most.
struct DocumentExtent {
  // The height in pixels when each character stands on a line of its own: every block's margins
  // and lines, every table's and cell's borders, paddings and spacing, each picture at the size
  // it is laid out at. Infinite when its tables hold more than four times the cells given.
  double height = 0;
  // The pixels of its pictures: each once at its own size (decoded), and each use at the size it
  // is laid out at.
  qsizetype picturePixels = 0;
};

// The extent of the document, with the pictures' own sizes from `sizes` (none: the empty picture).
[[nodiscard]] DocumentExtent MeasureExtent(const QTextDocument& document, qsizetype cells, const PictureSizes& sizes);

// The document's words as lines of plain text in a paragraph, cut at the last word that fits the
// budget: each character on a line of its own within its height, each escaped one within its bytes,
// the lines within its elements.
[[nodiscard]] QString PlainLines(const QTextDocument& document, const HtmlBudget& budget);

}  // namespace qz::html
