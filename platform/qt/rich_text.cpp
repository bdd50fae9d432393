#include "platform/qt/rich_text.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QBuffer>
#include <QPixmap>
#include <QTextFormat>
#include <QThread>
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

GatedHtml TRichTextDocument::SetBoundedHtml(const QString& html, const HtmlBudget& given) {
  headerSizes_.clear();
  HtmlBudget budget = given;
  if (!budget.pictureSizes) budget.pictureSizes = [this](const QString& name) { return PictureSize(name); };
  ScannedHtml scanned = ScanHtml(html, budget);
  // The pictures and style sheets read for the HTML before go with it (clear() drops the
  // resources kept; setHtml alone keeps them).
  clear();
  picturePixels_ = 0;
  asked_.clear();
  const QSet<QString>& fonts = scanned.gated.cost.fonts;
  sheetBudget_ = budget;
  sheetBudget_.fonts -= (fonts - budget.namedFonts).size();
  sheetBudget_.namedFonts.unite(fonts);
  sheetFonts_ = &scanned.gated.cost.fonts;
  setHtml(scanned.gated.html);  // reads the style sheet files and background pictures
  sheetFonts_ = nullptr;
  sheetBudget_ = {};
  return SettleHtml(*this, std::move(scanned), budget);
}

QString TRichTextDocument::PicturePath(const QString& name) const {
  // The name as Qt's layout asks for the picture.
  const QUrl url(name.startsWith(QLatin1String(":/")) ? QLatin1String("qrc") + name : name);
  return resolver_ ? resolver_(QTextDocument::ImageResource, url) : QString();
}

QSize TRichTextDocument::PictureSize(const QString& name) {
  const QString path = PicturePath(name);
  return path.isEmpty() ? QSize() : HeaderSize(path);
}

QSize TRichTextDocument::HeaderSize(const QString& path) {
  if (const auto known = headerSizes_.constFind(path); known != headerSizes_.constEnd()) return *known;
  QSize size;
  if (std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxResourceBytes)) {
    QBuffer buffer(&*bytes);
    size = QImageReader(&buffer).size();
  }
  headerSizes_.insert(path, size);
  return size;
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
      QImage picture = decoder_ ? decoder_(path, *bytes, budget) : DecodeWithin(*bytes, budget);
      const qint64 pixels = static_cast<qint64>(picture.width()) * picture.height();
      // The HTML gate counted the picture at the size its header told: never more is laid out.
      const QSize told = HeaderSize(path).expandedTo(QSize(1, 1));
      if (!picture.isNull() && pixels <= budget && picture.width() <= told.width() && picture.height() <= told.height()) {
        picturePixels_ += pixels;
        // Qt draws a picture of the text as a pixmap, which it would make anew from an image at
        // every use (for an image each time it is laid out and drawn, for a background once per
        // element): the picture kept as a pixmap is made once and shared by every use. Only the
        // thread of the application has pixmaps.
        if (QThread::currentThread() != qApp->thread()) return picture;
        return QPixmap::fromImage(std::move(picture));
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
