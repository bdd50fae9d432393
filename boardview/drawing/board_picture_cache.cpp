#include "boardview/drawing/board_picture_cache.h"

#include <QPainter>
#include <QPixmap>
#include <map>
#include <tuple>

#include "boardview/drawing/board_canvas.h"
#include "boardview/drawing/board_picture_marks.h"

namespace qz::drawing {
namespace {

// A picture wider than this fills the board picture stretched; narrower ones are tiled.
constexpr int kStretchAbove = 159;
// What a cache keeps: a few sizes of a few looks. A board dragged through many sizes fills it,
// and a full cache starts over.
constexpr std::size_t kKeptPictures = 16;
constexpr qsizetype kKeptBytes = qsizetype(32) << 20;

template <typename Key>
QImage Cached(std::map<Key, QImage>& cache, const Key& key, const auto& make) {
  if (const auto known = cache.find(key); known != cache.end()) return known->second;
  QImage made = make();
  qsizetype bytes = made.sizeInBytes();
  for (const auto& [other, picture] : cache) bytes += picture.sizeInBytes();
  if (cache.size() >= kKeptPictures || bytes > kKeptBytes) cache.clear();
  return cache.emplace(key, std::move(made)).first->second;
}

}  // namespace

QImage FilledBoardPicture(const QImage& fill, QSize size, BoardFill rule, QRectF area) {
  if (fill.isNull() || size.isEmpty()) return {};
  using Key = std::tuple<qint64, int, int, int, qreal, qreal, qreal, qreal>;
  thread_local std::map<Key, QImage> cache;
  const Key key{fill.cacheKey(), size.width(), size.height(), static_cast<int>(rule),
                area.x(),        area.y(),     area.width(),  area.height()};
  return Cached(cache, key, [&] {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);  // a stretch over a fractional area leaves an edge uncovered
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (rule == BoardFill::Stretch) {
      painter.drawImage(area, fill);
    } else if (fill.width() > kStretchAbove) {
      painter.drawImage(QRectF(0, 0, size.width(), size.height()), fill);
    } else {
      painter.drawTiledPixmap(QRectF(0, 0, size.width(), size.height()), QPixmap::fromImage(fill));
    }
    return picture;
  });
}

QImage MarkedBoardPicture(const QImage& picture, const BoardMarks& marks) {
  if (picture.isNull()) return picture;
  using Key = std::tuple<qint64, int, double, bool, QString>;
  thread_local std::map<Key, QImage> cache;
  const Key key{picture.cacheKey(), marks.n, marks.cell, marks.showCor, marks.fontFamily};
  return Cached(cache, key, [&] {
    QImage marked = picture.copy();
    QPainter painter(&marked);
    PreparePainter(painter);
    if (marks.showCor) {
      DrawCoordinateLabels(painter, marked, marks.n, marks.cell,
                           BoardFont(marks.fontFamily.toStdString(), marks.cell / 3));
    }
    DrawStarPoints(painter, marks.n, marks.cell, marks.showCor);
    return marked;
  });
}

}  // namespace qz::drawing
