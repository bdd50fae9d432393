#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <string>

// Picture file bytes written by Qt's own writer, for the decoder's tests and fuzz seeds.
namespace qz::editor::testing {

// picture in a format ("JPG", "PNG", …) with a quality (-1 the default), progressive scans and
// an orientation mark; empty when Qt cannot write it.
inline std::string WrittenPicture(const QImage& picture, const char* format, int quality, bool progressive = false,
                                  QImageIOHandler::Transformations transform = QImageIOHandler::TransformationNone) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  writer.setProgressiveScanWrite(progressive);
  writer.setTransformation(transform);
  if (!writer.write(picture)) return {};
  return bytes.toStdString();
}

}  // namespace qz::editor::testing
