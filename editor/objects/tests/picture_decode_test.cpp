// Pictures decoded for pages: colour JPEGs straight into 32-bit pixels, the same pixels Qt's own
// reader gives for every kind of JPEG; other pictures and damaged bytes as Qt's reader reads them.
// The pixels a header tells, asked before decoding, are never fewer than decoding gives.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

#include "editor/objects/picture_decode.h"
#include "editor/objects/tests/written_picture.h"

namespace qz::editor {
namespace {

using testing::WrittenPicture;

// A picture with smooth colour changes and sharp edges, so that every sampling shows.
QImage Pattern(int width, int height, QImage::Format format = QImage::Format_RGB32) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool edge = (x / 7 + y / 5) % 2 == 0;
      picture.setPixel(x, y, qRgb((x * 3) % 256, edge ? 250 : (y * 5) % 256, (x * y) % 256));
    }
  }
  return picture.convertToFormat(format);
}

QImage ReadByQt(const std::string& bytes) {
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return reader.read();
}

TEST(PictureDecodeTest, GivesThePixelsOfQtsReaderForEveryKindOfPicture) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string photo = WrittenPicture(Pattern(333, 217), "JPG", 85);
  ASSERT_FALSE(photo.empty());
  // The photo's frame header made to claim 6000 x 6000 pixels: 137 MiB, beyond Qt's allocation
  // limit, with the data of the small picture behind it.
  std::string huge = photo;
  const std::size_t frame = huge.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  huge.replace(frame + 5, 4, std::string("\x17\x70\x17\x70", 4));
  const std::vector<Case> cases = {
      {"colour JPEG", photo},
      {"low quality", WrittenPicture(Pattern(64, 48), "JPG", 10)},
      {"top quality", WrittenPicture(Pattern(101, 99), "JPG", 100)},
      {"progressive", WrittenPicture(Pattern(250, 180), "JPG", 75, true)},
      {"orientation mark", WrittenPicture(Pattern(120, 80), "JPG", 85, false, QImageIOHandler::TransformationRotate90)},
      {"one pixel", WrittenPicture(Pattern(1, 1), "JPG", 90)},
      {"grey JPEG", WrittenPicture(Pattern(90, 70, QImage::Format_Grayscale8), "JPG", 85)},
      {"cut short", photo.substr(0, photo.size() / 2)},
      {"beyond the allocation limit", huge},
      {"PNG", WrittenPicture(Pattern(40, 30, QImage::Format_ARGB32), "PNG", -1)},
      {"BMP", WrittenPicture(Pattern(40, 30), "BMP", -1)},
      // A logical screen 0 wide and 91 high, an image at left 12844 and top 44 whose data is cut
      // short: Qt's reader makes a first frame of 12844 x 91.
      {"GIF on a screen 0 wide", std::string("GIF87a\0\0\x5B\0\x35\0\x2C\x2C\x2C\x32\x2C", 17) + std::string(14, '\0')},
      {"JPEG mark, then garbage", std::string("\xFF\xD8\xFF", 3) + std::string(500, '\x11')},
      {"JPEG mark alone", std::string("\xFF\xD8\xFF", 3)},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage expected = ReadByQt(c.bytes);
    const QImage decoded = DecodePicture(c.bytes);
    EXPECT_EQ(decoded.format(), expected.format());
    EXPECT_EQ(decoded.size(), expected.size());
    EXPECT_TRUE(decoded == expected);
    EXPECT_EQ(decoded.dotsPerMeterX(), expected.dotsPerMeterX());
    if (const std::uint64_t told = HeaderPixels(c.bytes); told != 0) {
      EXPECT_LE(std::uint64_t(decoded.width()) * std::uint64_t(decoded.height()), told);
    }
  }
}

}  // namespace
}  // namespace qz::editor
