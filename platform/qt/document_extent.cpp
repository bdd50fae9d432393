#include "platform/qt/document_extent.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <limits>

namespace qz::html {
namespace {

int FrameNesting(const QTextFrame& frame) {
  int deepest = 0;
  for (const QTextFrame* child : frame.childFrames()) deepest = std::max(deepest, 1 + FrameNesting(*child));
  return deepest;
}

// A line of text in that format: twice the font's pixel size, more than any font's line spacing.
double LineOf(const QTextCharFormat& format, const QFont& base) {
  const QFont font = format.font().resolve(base);
  const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
  return 2 * std::max(pixels, 1.0);
}

double LineIn(const QTextBlockFormat& block, double line) {
  const double value = std::max(block.lineHeight(), 0.0);
  switch (block.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: return line * std::max(value / 100, 1.0);
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight: return std::max(line, value);
    case QTextBlockFormat::LineDistanceHeight: return line + value;
    default: return line;
  }
}

double Positive(double value) { return std::max(value, 0.0); }

// What the tables and frames add: their margins, borders and paddings, and each cell's.
double FramesHeight(const QTextFrame& frame, double cellsLeft) {
  double height = 0;
  for (QTextFrame* child : frame.childFrames()) {
    const QTextFrameFormat format = child->frameFormat();
    height += Positive(format.topMargin()) + Positive(format.bottomMargin()) + 2 * Positive(format.border()) +
              2 * Positive(format.padding());
    if (format.height().type() == QTextLength::FixedLength) height += Positive(format.height().rawValue());
    if (const auto* table = qobject_cast<const QTextTable*>(child)) {
      const QTextTableFormat tableFormat = table->format();
      const double cells = static_cast<double>(table->rows()) * table->columns();
      if (cells > cellsLeft) return std::numeric_limits<double>::infinity();
      cellsLeft -= cells;
      const double perCell = 2 * Positive(tableFormat.cellPadding()) + Positive(tableFormat.cellSpacing()) +
                             2 * Positive(tableFormat.border());
      height += cells * perCell + Positive(tableFormat.cellSpacing());
      for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
          const QTextTableCellFormat cell = table->cellAt(row, column).format().toTableCellFormat();
          height += Positive(cell.topPadding()) + Positive(cell.bottomPadding()) + Positive(cell.topBorder()) +
                    Positive(cell.bottomBorder());
        }
      }
    }
    height += FramesHeight(*child, cellsLeft);
  }
  return height;
}

// The last line-break opportunity at or before `limit`.
qsizetype LastBreak(const QString& text, qsizetype limit) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  finder.setPosition(limit);
  if (finder.isAtBoundary()) return limit;
  return std::max<qsizetype>(finder.toPreviousBoundary(), 0);
}

}  // namespace

int TableNesting(const QTextDocument& document) { return FrameNesting(*document.rootFrame()); }

// The height the document takes at most when each character stands on its own line.
double TallestHeight(const QTextDocument& document, qsizetype cells) {
  double height = FramesHeight(*document.rootFrame(), static_cast<double>(cells) * 4 + 16);
  const QFont base = document.defaultFont();
  for (QTextBlock block = document.begin(); block.isValid() && height <= 1e12; block = block.next()) {
    const QTextBlockFormat format = block.blockFormat();
    height += Positive(format.topMargin()) + Positive(format.bottomMargin()) + LineIn(format, LineOf(block.charFormat(), base));
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat character = fragment.fragment().charFormat();
      double line = LineOf(character, base);
      if (character.isImageFormat()) {
        const QTextImageFormat picture = character.toImageFormat();
        line = std::max(line, picture.height() > 0 ? picture.height() : Positive(picture.width()));
      }
      height += LineIn(format, line) * fragment.fragment().length();
    }
  }
  return height;
}

// The document's words as lines of plain text, cut at the last word that fits: each character on
// a line of its own within the height, each escaped one within the bytes.
QString PlainLines(const QTextDocument& document, const HtmlBudget& budget) {
  QString plain = document.toPlainText();
  plain.remove(QChar::ObjectReplacementCharacter);
  const double line = LineOf(QTextCharFormat(), document.defaultFont());
  const qsizetype room = std::min(static_cast<qsizetype>(budget.height * 0.9 / line), budget.bytes / 8);
  if (plain.size() > room) plain.truncate(LastBreak(plain, room));
  QStringList lines = plain.split(u'\n');
  const qsizetype most = std::max<qsizetype>(budget.elements / 2, 1);
  if (lines.size() > most) {
    const QString rest = lines.mid(most - 1).join(u' ');
    lines.resize(most - 1);
    lines.push_back(rest);
  }
  for (QString& text : lines) text = text.toHtmlEscaped();
  return QStringLiteral("<p>") + lines.join(QStringLiteral("<br />")) + QStringLiteral("</p>");
}

}  // namespace qz::html
