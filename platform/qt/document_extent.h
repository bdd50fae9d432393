#pragma once
// What the document Qt's HTML reader built will take to lay out, told before any layout: how deep
// its tables nest and how tall it gets at most. Used by the HTML gate only.
#include <QString>
#include <QTextDocument>

#include "platform/qt/html_gate.h"

namespace qz::html {

// How deep the document's tables (and other frames) nest.
[[nodiscard]] int TableNesting(const QTextDocument& document);

// The height in pixels the document takes at most when each character stands on a line of its
// own: every block's margins and lines, every table's and cell's borders, paddings and spacing,
// pictures at their given sizes. Infinite when its tables hold more than four times `cells`.
[[nodiscard]] double TallestHeight(const QTextDocument& document, qsizetype cells);

// The document's words as lines of plain text in a paragraph, cut at the last word that fits the
// budget: each character on a line of its own within its height, each escaped one within its bytes,
// the lines within its elements.
[[nodiscard]] QString PlainLines(const QTextDocument& document, const HtmlBudget& budget);

}  // namespace qz::html
