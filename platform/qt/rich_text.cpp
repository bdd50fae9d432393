#include "platform/qt/rich_text.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QBuffer>
#include <QTextFormat>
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

GatedHtml TRichTextDocument::SetBoundedHtml(const QString& html, const HtmlBudget& budget) {
  GatedHtml gated = GateHtml(html, budget);
  // The pictures and style sheets read for the HTML before go with it (clear() drops the
  // resources kept; setHtml alone keeps them).
  clear();
  picturePixels_ = 0;
  asked_.clear();
  sheetBudget_ = budget;
  sheetBudget_.fonts -= (gated.cost.fonts - budget.namedFonts).size();
  sheetBudget_.namedFonts.unite(gated.cost.fonts);
  sheetFonts_ = &gated.cost.fonts;
  setHtml(gated.html);  // reads the style sheet files
  sheetFonts_ = nullptr;
  sheetBudget_ = {};
  return gated;
}

QSet<QString> TRichTextDocument::FileNames() const {
  QSet<QString> names = asked_;
  // Qt's layout asks for a picture, and drawing for a background picture, by the URL its format
  // names.
  for (const QTextFormat& format : allFormats()) {
    for (const QString& url : {format.isImageFormat() ? format.toImageFormat().name() : QString(),
                               format.stringProperty(QTextFormat::BackgroundImageUrl)}) {
      if (const QString file = BareFileName(QUrl(url)); !file.isEmpty()) names.insert(file);
    }
  }
  return names;
}

QVariant TRichTextDocument::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource) {
    return QString();  // a valid answer, so that Qt looks nowhere else
  }
  if (const QString file = BareFileName(name); !file.isEmpty()) asked_.insert(file);
  const QString path = resolver_ ? resolver_(type, name) : QString();
  const QVariant loaded = type == QTextDocument::ImageResource ? LoadPicture(path) : QVariant(LoadStyleSheet(path));
  // Kept, so that each name is read once however often the text is laid out and drawn.
  addResource(type, name, loaded);
  return loaded;
}

QString TRichTextDocument::LoadStyleSheet(const QString& path) {
  const std::optional<QByteArray> sheet = path.isEmpty() ? std::nullopt : ReadRegularFile(path, kMaxResourceBytes);
  if (!sheet) return {};
  QSet<QString> fonts;
  QString kept = GateStyleSheet(QString::fromUtf8(*sheet), sheetBudget_, &fonts);
  sheetBudget_.fonts -= (fonts - sheetBudget_.namedFonts).size();
  sheetBudget_.namedFonts.unite(fonts);
  if (sheetFonts_ != nullptr) sheetFonts_->unite(fonts);
  return kept;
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
