#include "printer/print_document.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QUrl>
#include <vector>

namespace qz {
namespace {

// The picture name as the page wrote it: the URL parser encodes the "\" of the local form and
// splits a "?" or "#" of the path off.
QString NameAsWritten(const QUrl& url) {
  QString name = url.scheme() + QLatin1Char(':') + url.path(QUrl::FullyDecoded);
  if (url.hasQuery()) name += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
  if (url.hasFragment()) name += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
  return name;
}

}  // namespace

QString LocalImagePath(int type, const QUrl& url) {
  const QString prefix = QString::fromUtf8(kLocalImagePrefix);
  const QString name = NameAsWritten(url);
  if (type != QTextDocument::ImageResource || !name.startsWith(prefix, Qt::CaseInsensitive)) return {};
  QString path = name.mid(prefix.size());
  // Pages are written with Windows paths; "\" separates folders here as "/" does.
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

namespace {

// The line-break opportunities of a paragraph's text, its end included.
std::vector<qsizetype> LineBreaks(const QString& text) {
  std::vector<qsizetype> breaks;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) breaks.push_back(next);
  return breaks;
}

void BreakLongRuns(QTextCursor& cursor, const QTextBlock& block) {
  const QString text = block.text();
  std::vector<qsizetype> inserts;
  qsizetype previous = 0;
  for (const qsizetype next : LineBreaks(text)) {
    for (qsizetype at = previous + kLongestUnbrokenRun; at < next; at += kLongestUnbrokenRun) {
      if (text.at(at).isLowSurrogate()) ++at;  // never between the halves of a character
      if (at < next) inserts.push_back(at);
    }
    previous = next;
  }
  // From the end, so that the positions before each insertion stay where they were.
  for (auto at = inserts.rbegin(); at != inserts.rend(); ++at) {
    cursor.setPosition(block.position() + static_cast<int>(*at));
    cursor.insertText(QString(QChar(0x200B)));
  }
}

void SplitLongParagraph(QTextCursor& cursor, const QTextBlock& block) {
  std::vector<qsizetype> splits;
  qsizetype start = 0;
  qsizetype previous = 0;
  for (const qsizetype next : LineBreaks(block.text())) {
    if (next - start > kLongestParagraph && previous > start) {
      splits.push_back(previous);
      start = previous;
    }
    previous = next;
  }
  for (auto at = splits.rbegin(); at != splits.rend(); ++at) {
    cursor.setPosition(block.position() + static_cast<int>(*at));
    QTextBlockFormat before = cursor.blockFormat();
    QTextBlockFormat after = before;
    before.setBottomMargin(0);
    cursor.setBlockFormat(before);
    after.setTopMargin(0);
    after.setTextIndent(0);
    cursor.insertBlock(after);
  }
}

}  // namespace

void BoundLineBreaking(QTextDocument& document) {
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.length() <= kLongestUnbrokenRun) continue;
    BreakLongRuns(cursor, block);
    if (block.length() > kLongestParagraph && block.textList() == nullptr) SplitLongParagraph(cursor, block);
  }
  cursor.endEditBlock();
}

TPrintDocument::TPrintDocument(QObject* parent) : TRichTextDocument(LocalImagePath, parent) {
  setUndoRedoEnabled(false);
}

}  // namespace qz
