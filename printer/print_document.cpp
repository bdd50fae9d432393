#include "printer/print_document.h"

#include <QFile>
#include <QUrl>
#include <filesystem>
#include <system_error>

namespace qz {
namespace {

// Pictures of a result page are small; a larger file is not read.
constexpr std::uintmax_t kMaxImageBytes = 32u << 20;

// The picture name as the page wrote it: the URL parser encodes the "\" of the local form and
// splits a "?" or "#" of the path off.
QString NameAsWritten(const QUrl& url) {
  QString name = url.scheme() + QLatin1Char(':') + url.path(QUrl::FullyDecoded);
  if (url.hasQuery()) name += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
  if (url.hasFragment()) name += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
  return name;
}

}  // namespace

QImage LoadLocalImage(const QString& name) {
  const QString prefix = QString::fromUtf8(kLocalImagePrefix);
  if (!name.startsWith(prefix, Qt::CaseInsensitive)) return {};
  QString path = name.mid(prefix.size());
  // Pages are written with Windows paths; "\" separates folders here as "/" does.
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (path.isEmpty()) return {};

  // Only regular files: a device or a pipe named by the page must not be read.
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxImageBytes) return {};
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return {};
  return QImage::fromData(in.read(static_cast<qint64>(kMaxImageBytes)));
}

TPrintDocument::TPrintDocument(QObject* parent) : QTextDocument(parent) {}

QVariant TPrintDocument::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource) return {};
  const QImage image = LoadLocalImage(NameAsWritten(name));
  if (!image.isNull()) return image;
  // Without an answer the text layout would open the name as a file path itself; an empty
  // picture keeps every other name unread.
  QImage nothing(1, 1, QImage::Format_ARGB32);
  nothing.fill(Qt::transparent);
  return nothing;
}

}  // namespace qz
