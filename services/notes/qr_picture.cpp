/*
 * Draws a text as a QR code and packs the picture into a PNG held in memory. libqrencode supplies
 * the grid of modules, which is enlarged to rows of grey pixels, deflated by zlib and wrapped in
 * chunks by the two helpers.
 */
#include "services/notes/qr_picture.h"

#include <qrencode.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace qz::notes {
namespace {

constexpr int kScale = 4;
constexpr int kMargin = 4;

// PNG wants the most significant byte first: 300 (0x12C) goes out as 00 00 01 2C.
void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  // The checksum covers type and data but not the length, so these two are joined first.
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutBigEndian(out, static_cast<uint32_t>(
                        crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

}  // namespace

std::string QrPng(const std::string& text) {
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!code) throw std::runtime_error("the text does not fit a QR code");
  // A code 21 modules wide gives (21 + 8) * 4 = 116 pixels.
  const int side = (code->width + 2 * kMargin) * kScale;

  std::vector<unsigned char> raw;  // one filter byte (0) then the grey values of each row
  raw.reserve(static_cast<size_t>(side) * (side + 1));
  for (int y = 0; y < side; ++y) {
    raw.push_back(0);
    const int module_y = y / kScale - kMargin;
    for (int x = 0; x < side; ++x) {
      // Pixels 0 to 15 give modules -4 to -1, the light margin; pixel 16 starts module 0.
      const int module_x = x / kScale - kMargin;
      const bool inside = module_x >= 0 && module_y >= 0 && module_x < code->width &&
                          module_y < code->width;
      const bool dark = inside && (code->data[module_y * code->width + module_x] & 1);
      raw.push_back(dark ? 0 : 255);
    }
  }
  // Goes in as the room available and comes back as the bytes used, hence the resize below.
  uLongf packed_size = compressBound(raw.size());
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, raw.data(), raw.size(),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("compressing the QR picture failed");
  }
  packed.resize(packed_size);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(side));
  PutBigEndian(header, static_cast<uint32_t>(side));
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace qz::notes
