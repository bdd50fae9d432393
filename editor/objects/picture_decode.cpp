#include "editor/objects/picture_decode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "editor/gif/gif_reader.h"

namespace qz::editor {
namespace {

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void LeaveDecoding(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

bool IsJpeg(std::string_view bytes) {
  return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// The colour JPEG decoded into image; false (image untouched or null) for anything else, which
// the caller hands to QImageReader. No C++ object is made between the jump point and a jump.
bool DecodeColourJpeg(std::string_view bytes, QImage& image) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = LeaveDecoding;
  error.manager.output_message = IgnoreMessage;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&info);
    image = QImage();
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // A picture beyond Qt's allocation limit goes to QImageReader, which refuses it.
  const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (info.num_components != 3 || (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_RGB) ||
      (limit > 0 && qint64(info.image_width) * info.image_height * 4 > limit)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_BGRX;  // the bytes of a little-endian 0xffRRGGBB
  jpeg_start_decompress(&info);
  image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
  if (image.isNull()) longjmp(error.jump, 1);
  while (info.output_scanline < info.output_height) {
    JSAMPROW line = image.scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &line, 1);
  }
  // The resolution Qt's reader takes from the JFIF header.
  if (info.density_unit == 1) {
    image.setDotsPerMeterX(static_cast<int>(100. * info.X_density / 2.54));
    image.setDotsPerMeterY(static_cast<int>(100. * info.Y_density / 2.54));
  } else if (info.density_unit == 2) {
    image.setDotsPerMeterX(static_cast<int>(100. * info.X_density));
    image.setDotsPerMeterY(static_cast<int>(100. * info.Y_density));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Reads a picture's bytes with Qt's readers, which find the format by the bytes.
template <typename Use>
auto WithReader(std::string_view bytes, Use use) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return use(reader);
}

}  // namespace

QImage DecodePicture(std::string_view bytes) {
  QImage image;
  if (IsJpeg(bytes) && DecodeColourJpeg(bytes, image)) return image;
  return WithReader(bytes, [](QImageReader& reader) { return reader.read(); });
}

std::uint64_t HeaderPixels(std::string_view bytes) {
  // Qt's reader decodes a GIF's first frame on a canvas that holds the logical screen and the
  // image whole, even when the image's data is cut short.
  if (TGifReader::Check(bytes)) return TGifReader::FirstCanvasPixels(bytes);
  const QSize size = WithReader(bytes, [](QImageReader& reader) { return reader.size(); });
  const std::uint64_t pixels = size.isValid() ? std::uint64_t(size.width()) * std::uint64_t(size.height()) : 0;
  const std::uint64_t limit = std::uint64_t(QImageReader::allocationLimit()) * 1024 * 1024 / 4;
  return limit == 0 || pixels <= limit ? pixels : 0;
}

BudgetedPicture DecodePictureWithin(std::string_view bytes, const std::shared_ptr<HandoutBudget>& budget) {
  const std::uint64_t told = HeaderPixels(bytes);
  HandoutBudget::Check(budget, HandoutBudget::Kind::Pixels, told);
  BudgetedPicture decoded{DecodePicture(bytes), {}};
  const auto pixels = std::uint64_t(decoded.picture.width()) * std::uint64_t(decoded.picture.height());
  decoded.share = HandoutBudget::Take(budget, HandoutBudget::Kind::Pixels, decoded.picture.isNull() ? 0 : std::max(told, pixels));
  return decoded;
}

}  // namespace qz::editor
