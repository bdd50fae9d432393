#include "printer/print_document.h"

#include <QUrl>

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

TPrintDocument::TPrintDocument(QObject* parent) : TRichTextDocument(LocalImagePath, parent) {
  setUndoRedoEnabled(false);
}

}  // namespace qz
