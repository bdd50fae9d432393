/*
 * Estimates how tall a QTextDocument is and how many picture pixels it takes without laying it
 * out, and reduces a document to plain text within a budget. MeasureExtent starts from the sum
 * FramesHeight makes of tables and frames, then walks the blocks and adds a generous line height
 * for each character. Picture sizes come from the caller's callback and pass through LaidOutSize
 * before they count towards height and pixels. PlainLines uses the same line height, so its cut
 * matches the way the height is estimated.
 */
#include "platform/qt/document_extent.h"

#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qz::html {
namespace {

// A frame without children gives 0, so a table inside a table of the root frame gives 2. Frames
// that are not tables count as well.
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

// Line spacing can raise a line but not lower it: a line of 32 stays 32 at 50 percent or at a
// fixed height of 20, and becomes 48 at 150 percent.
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

// Negative margins count as 0, so they cannot cancel height added elsewhere.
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
      // Checked before the loops below visit the cells. Infinity survives the additions of the
      // callers, so MeasureExtent then skips its walk over the blocks.
      if (cells > cellsLeft) return std::numeric_limits<double>::infinity();
      cellsLeft -= cells;
      const double perCell = 2 * Positive(tableFormat.cellPadding()) + Positive(tableFormat.cellSpacing()) +
                             2 * Positive(tableFormat.border());
      height += cells * perCell + Positive(tableFormat.cellSpacing());
      for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
          // cellAt returns a spanning cell for each place it covers, so its paddings count several
          // times, which only raises the sum.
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
  // toPreviousBoundary gives -1 when it finds nothing; 0 keeps the result usable as a length.
  return std::max<qsizetype>(finder.toPreviousBoundary(), 0);
}

}  // namespace

int TableNesting(const QTextDocument& document) { return FrameNesting(*document.rootFrame()); }

QSize LaidOutSize(std::optional<double> width, std::optional<double> height, QSize own) {
  // An unknown size becomes one pixel, which also keeps the ratios below from dividing by zero.
  if (own.isEmpty()) own = QSize(1, 1);
  // As Qt rounds them, held within what its integers take (a side that is no number draws nothing).
  const auto whole = [](double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::lround(std::clamp(value, -2e9, 2e9)));
  };
  if (width && height) return {whole(*width), whole(*height)};
  // The other side follows the side given, once rounded.
  if (width) {
    const int given = whole(*width);
    // A picture of 200 by 100 given a width of 50 comes out as 50 by 50 * (100 / 200) = 25.
    return {given, whole(given * (static_cast<double>(own.height()) / own.width()))};
  }
  if (height) {
    const int given = whole(*height);
    return {whole(given * (static_cast<double>(own.width()) / own.height())), given};
  }
  return own;
}

qsizetype DrawnPixels(QSize size) {
  // Widened before multiplying, since 100000 by 100000 does not fit a 32-bit int.
  return static_cast<qsizetype>(std::max(size.width(), 0)) * std::max(size.height(), 0);
}

qsizetype AddedPixels(qsizetype a, qsizetype b) {
  // Subtracting keeps the test itself from overflowing as long as a is not negative; a sum too
  // large stays at the maximum.
  return b > std::numeric_limits<qsizetype>::max() - a ? std::numeric_limits<qsizetype>::max() : a + b;
}

DocumentExtent MeasureExtent(const QTextDocument& document, qsizetype cells, const PictureSizes& sizes) {
  DocumentExtent extent;
  double& height = extent.height;
  QSet<QString> decoded;
  height = FramesHeight(*document.rootFrame(), static_cast<double>(cells) * 4 + 16);
  const QFont base = document.defaultFont();
  // Stops once the height passes 1e12, so both figures then cover only the blocks walked so far.
  for (QTextBlock block = document.begin(); block.isValid() && height <= 1e12; block = block.next()) {
    const QTextBlockFormat format = block.blockFormat();
    // The block's own line is added besides its fragments, so an empty paragraph has height too.
    height += Positive(format.topMargin()) + Positive(format.bottomMargin()) + LineIn(format, LineOf(block.charFormat(), base));
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat character = fragment.fragment().charFormat();
      double line = LineOf(character, base);
      if (character.isImageFormat()) {
        const QTextImageFormat picture = character.toImageFormat();
        const auto given = [&](QTextFormat::Property property) {
          // A side set to 0 is kept as 0; only a missing one is worked out from the other side or
          // the picture's own size.
          return picture.hasProperty(property) ? std::optional(picture.doubleProperty(property)) : std::nullopt;
        };
        const std::optional<double> width = given(QTextFormat::ImageWidth), tall = given(QTextFormat::ImageHeight);
        const QSize own = sizes ? sizes(picture.name()) : QSize();
        const QSize size = LaidOutSize(width, tall, own);
        line = std::max(line, static_cast<double>(size.height()));
        // Each name counts once at its own size and again at its laid-out size for each use: a 100
        // by 100 picture shown twice at 50 by 50 adds 10000 + 5000 pixels.
        if (!decoded.contains(picture.name())) {
          decoded.insert(picture.name());
          extent.picturePixels = AddedPixels(extent.picturePixels, DrawnPixels(LaidOutSize({}, {}, own)));
        }
        // Adjacent pictures of the same format share one fragment, whose length is their number.
        for (int use = 0; use < fragment.fragment().length(); ++use) {
          extent.picturePixels = AddedPixels(extent.picturePixels, DrawnPixels(size));
        }
      }
      height += LineIn(format, line) * fragment.fragment().length();
    }
  }
  return extent;
}

// The document's words as lines of plain text, cut at the last word that fits: each character on
// a line of its own within the height, each escaped one within the bytes.
QString PlainLines(const QTextDocument& document, const HtmlBudget& budget) {
  QString plain = document.toPlainText();
  plain.remove(QChar::ObjectReplacementCharacter);
  const double line = LineOf(QTextCharFormat(), document.defaultFont());
  // A quote grows to six characters when escaped and a line end to six as a break, so eight bytes
  // per character leave some over. A height of 32000 with lines of 32 allows 900 characters.
  const qsizetype room = std::min(static_cast<qsizetype>(budget.height * 0.9 / line), budget.bytes / 8);
  if (plain.size() > room) plain.truncate(LastBreak(plain, room));
  QStringList lines = plain.split(u'\n');
  const qsizetype most = std::max<qsizetype>(budget.elements / 2, 1);
  if (lines.size() > most) {
    // Surplus lines are joined, not dropped: with most at 3, five lines become the first two and
    // one holding the last three.
    const QString rest = lines.mid(most - 1).join(u' ');
    lines.resize(most - 1);
    lines.push_back(rest);
  }
  // Escaped only after the cut, which could otherwise split an entity.
  for (QString& text : lines) text = text.toHtmlEscaped();
  return QStringLiteral("<p>") + lines.join(QStringLiteral("<br />")) + QStringLiteral("</p>");
}

}  // namespace qz::html
