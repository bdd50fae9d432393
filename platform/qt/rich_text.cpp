#include "platform/qt/rich_text.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QBuffer>
#include <QUrl>
#include <utility>

namespace qz {

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 max_bytes) {
  const QByteArray local = QFile::encodeName(path);
  if (local.isEmpty() || local.contains('\0')) return std::nullopt;
  struct stat named {};
  if (::lstat(local.constData(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_size > max_bytes) {
    return std::nullopt;
  }
  const int fd = ::open(local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<QByteArray> bytes;
  struct stat opened {};
  // The file may have been swapped for another between the look and the open.
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev &&
      opened.st_ino == named.st_ino && opened.st_size <= max_bytes) {
    QByteArray read(static_cast<qsizetype>(opened.st_size) + 1, '\0');
    qsizetype got = 0;
    while (got < read.size()) {
      const ssize_t n = ::read(fd, read.data() + got, static_cast<std::size_t>(read.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    // A file that grew past its size meanwhile is not read.
    if (got <= opened.st_size) {
      read.truncate(got);
      bytes = std::move(read);
    }
  }
  ::close(fd);
  return bytes;
}

QString BareFileName(const QUrl& name) {
  if (!name.isValid() || !name.scheme().isEmpty() || !name.host().isEmpty() || name.hasQuery() || name.hasFragment()) {
    return {};
  }
  const QString path = name.path(QUrl::FullyDecoded);
  if (path.isEmpty() || path == QLatin1String(".") || path == QLatin1String("..") || path.contains(u'/') ||
      path.contains(u'\\') || path.contains(QChar(u'\0'))) {
    return {};
  }
  return path;
}

TRichTextDocument::TRichTextDocument(Resolver resolver, QObject* parent)
    : QTextDocument(parent), resolver_(std::move(resolver)) {}

std::optional<HtmlLimit> TRichTextDocument::SetBoundedHtml(const QString& html) {
  GatedHtml gated = GateHtml(html);
  setHtml(gated.html);
  return gated.passed;
}

QVariant TRichTextDocument::loadResource(int type, const QUrl& name) {
  const QString path = resolver_ ? resolver_(type, name) : QString();
  QVariant loaded;
  if (type == QTextDocument::ImageResource) {
    loaded = LoadPicture(path);
  } else if (type == QTextDocument::StyleSheetResource) {
    const std::optional<QByteArray> sheet = path.isEmpty() ? std::nullopt : ReadRegularFile(path, kMaxResourceBytes);
    loaded = sheet ? GateStyleSheet(QString::fromUtf8(*sheet)) : QString();
  } else {
    return QString();  // a valid answer, so that Qt looks nowhere else
  }
  // Kept, so that each name is read once however often the text is laid out and drawn.
  addResource(type, name, loaded);
  return loaded;
}

namespace {

// Qt's reader, unless the picture's header tells more than maxPixels.
QImage DecodeWithin(QByteArray bytes, qint64 maxPixels) {
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > maxPixels) return {};
  return reader.read();
}

}  // namespace

QVariant TRichTextDocument::LoadPicture(const QString& path) {
  if (!path.isEmpty()) {
    if (std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxResourceBytes)) {
      const qint64 budget = kMaxPicturePixels - picturePixels_;
      const QImage picture = decoder_ ? decoder_(path, *bytes, budget) : DecodeWithin(*bytes, budget);
      const qint64 pixels = static_cast<qint64>(picture.width()) * picture.height();
      if (!picture.isNull() && pixels <= budget) {
        picturePixels_ += pixels;
        return picture;
      }
    }
  }
  // Without a picture the text layout would open the name as a file itself: an empty picture
  // keeps the name unread.
  QImage nothing(1, 1, QImage::Format_ARGB32);
  nothing.fill(Qt::transparent);
  return nothing;
}

}  // namespace qz
