#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qz::editor {

// A GIF that cannot be decoded; what() is the user-facing text.
class GifError : public std::runtime_error {
 public:
  explicit GifError(const std::string& message) : std::runtime_error(message) {}
};

// One decoded frame: the complete picture to show (logical screen size, ARGB, row by row).
struct TGifFrameItem {
  std::uint8_t disposalMethod = 0;  // of this frame's graphic control extension
  int left = 0;                     // the image's offset on the logical screen
  int top = 0;
  int timeMs = 0;  // the extension's delay (hundredths of a second) times 10
  int width = 0;   // the logical screen
  int height = 0;
  // The pixels from the screen's corner to the image's far corner ((left + width) x (top + height)),
  // which may pass the screen.
  std::size_t extentPixels = 0;
  std::vector<std::uint32_t> picture;
};

// The pixels decoding a frame takes: its complete picture, or its image's extent when that is
// larger. An image is decoded whole however little of it lies on the logical screen, and Qt's
// reader makes a screen of size 0 as large as the first image's extent.
[[nodiscard]] inline std::size_t DecodedPixels(const TGifFrameItem& frame) {
  return std::max(frame.picture.size(), frame.extentPixels);
}

enum class TGifVer { verUnknow, ver87a, ver89a };

// Decodes GIF87a/GIF89a files into complete frames. Disposal of the previous frame decides what
// a frame starts from: 0 or 1 the previous picture; 2 a picture cleared to the background
// colour; 3 the picture of the nearest earlier frame with disposal 2 (or the first frame); any
// other value an empty picture the image is not drawn on.
class TGifReader {
 public:
  // The largest total of frame pixels decoded from one file (a damaged or hostile size stops
  // the decoding with "GIF 损坏" instead of exhausting memory).
  static constexpr std::size_t kMaxTotalPixels = std::size_t{1} << 26;

  // True when the bytes start with "GIF87a" or "GIF89a".
  [[nodiscard]] static bool Check(std::string_view bytes);

  // Decodes into frames. A header of neither version raises "Unknown GIF image format" and
  // leaves frames as they were; otherwise frames is emptied first and each complete image
  // appends one frame. Damage raises GifError with the frames before it kept.
  void Read(std::string_view bytes, std::vector<TGifFrameItem>& frames);

  // The DecodedPixels of the first maxFrames frames Read would decode from the bytes, summed, told
  // by the block headers alone: nothing is decoded, so a picture can be refused for its size before
  // it costs anything. 0 for bytes of neither version.
  [[nodiscard]] static std::size_t DecodingPixels(std::string_view bytes,
                                                  std::size_t maxFrames = std::numeric_limits<std::size_t>::max());
  // The pixels of the box that holds both the logical screen and the first image, told by their
  // descriptors alone: the most any reader makes of the first frame (Qt's reader gives a side of
  // the screen that is 0 the length of the image's extent, and keeps the other). 0 for bytes of
  // neither version or without an image descriptor.
  [[nodiscard]] static std::size_t FirstCanvasPixels(std::string_view bytes);
  // The pixels of the logical screen, each frame's complete picture; 0 for bytes of neither version.
  [[nodiscard]] static std::size_t ScreenPixels(std::string_view bytes);

  // Read, with any error swallowed: the frames decoded before the damage stay.
  void ReadEx(std::string_view bytes, std::vector<TGifFrameItem>& frames) noexcept;

  [[nodiscard]] TGifVer Version() const { return version_; }

 private:
  TGifVer version_ = TGifVer::verUnknow;
};

}  // namespace qz::editor
