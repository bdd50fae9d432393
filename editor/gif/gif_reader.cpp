#include "editor/gif/gif_reader.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

namespace qz::editor {

namespace {

using Palette = std::vector<std::uint32_t>;

// Reads the file's bytes with every length checked.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::uint8_t Byte() {
    if (AtEnd()) throw GifError("GIF 损坏");
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  std::string_view Take(std::size_t n) {
    if (bytes_.size() - pos_ < n) throw GifError("GIF 损坏");
    const std::string_view part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
  }
  // The data sub-blocks up to their terminator, joined.
  std::string SubBlocks() {
    std::string data;
    for (std::uint8_t size = Byte(); size != 0; size = Byte()) data.append(Take(size));
    return data;
  }
  void SkipSubBlocks() {
    for (std::uint8_t size = Byte(); size != 0; size = Byte()) Take(size);
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

Palette ReadPalette(ByteReader& in, int entries) {
  Palette palette(static_cast<std::size_t>(entries));
  for (std::uint32_t& colour : palette) {
    const std::uint32_t r = in.Byte(), g = in.Byte(), b = in.Byte();
    colour = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
  return palette;
}

// LZW-decodes an image's colour indices (-1 where the data ran out).
std::vector<std::int16_t> DecodeLzw(std::string_view data, int minCodeSize, std::size_t pixels) {
  if (minCodeSize < 2 || minCodeSize > 11) throw GifError("GIF 损坏");
  std::vector<std::int16_t> out;
  out.reserve(pixels);
  const int clear = 1 << minCodeSize, end = clear + 1;
  std::array<std::int16_t, 4096> prefix{};
  std::array<std::uint8_t, 4096> suffix{};
  std::array<std::uint8_t, 4097> stack{};
  int codeSize = minCodeSize + 1, next = clear + 2, previous = -1;
  std::uint8_t firstOfPrevious = 0;
  std::uint32_t bits = 0;
  int bitCount = 0;
  std::size_t pos = 0;
  while (out.size() < pixels) {
    while (bitCount < codeSize && pos < data.size()) {
      bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[pos++])) << bitCount;
      bitCount += 8;
    }
    if (bitCount < codeSize) break;
    const int code = static_cast<int>(bits & ((1u << codeSize) - 1));
    bits >>= codeSize;
    bitCount -= codeSize;
    if (code == clear) {
      codeSize = minCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) break;
    if (previous == -1) {
      if (code >= clear) throw GifError("GIF 损坏");
      out.push_back(static_cast<std::int16_t>(code));
      previous = code;
      firstOfPrevious = static_cast<std::uint8_t>(code);
      continue;
    }
    if (code > next) throw GifError("GIF 损坏");
    std::size_t depth = 0;
    int walk = code;
    if (code == next) {
      stack[depth++] = firstOfPrevious;
      walk = previous;
    }
    while (walk >= clear) {
      stack[depth++] = suffix[static_cast<std::size_t>(walk)];
      walk = prefix[static_cast<std::size_t>(walk)];
    }
    stack[depth++] = static_cast<std::uint8_t>(walk);
    const std::uint8_t first = static_cast<std::uint8_t>(walk);
    while (depth > 0 && out.size() < pixels) out.push_back(stack[--depth]);
    if (next < 4096) {
      prefix[static_cast<std::size_t>(next)] = static_cast<std::int16_t>(previous);
      suffix[static_cast<std::size_t>(next)] = first;
      ++next;
      if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    previous = code;
    firstOfPrevious = first;
  }
  out.resize(pixels, -1);
  return out;
}

// The row of the image that the n-th stored row is, for the four interlace passes.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  constexpr std::array<std::pair<int, int>, 4> kPasses = {{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
  for (const auto& [start, step] : kPasses) {
    for (int y = start; y < height; y += step) rows.push_back(y);
  }
  return rows;
}

struct ControlState {
  bool seen = false;
  int delay = 0;
  std::uint8_t disposal = 0;
  bool transparent = false;
  std::uint8_t transparentIndex = 0;
};

}  // namespace

bool TGifReader::Check(std::string_view bytes) {
  return bytes.size() >= 6 && bytes.substr(0, 3) == "GIF" &&
         (bytes.substr(3, 3) == "87a" || bytes.substr(3, 3) == "89a");
}

void TGifReader::Read(std::string_view bytes, std::vector<TGifFrameItem>& frames) {
  if (!Check(bytes)) {
    version_ = TGifVer::verUnknow;
    throw GifError("Unknown GIF image format");
  }
  version_ = bytes.substr(3, 3) == "87a" ? TGifVer::ver87a : TGifVer::ver89a;
  frames.clear();
  ByteReader in(bytes.substr(6));
  const int screenWidth = in.Word(), screenHeight = in.Word();
  const std::uint8_t packed = in.Byte();
  const std::uint8_t backgroundIndex = in.Byte();
  in.Byte();  // aspect ratio
  Palette global;
  if (packed & 0x80) global = ReadPalette(in, 2 << (packed & 7));
  const std::size_t screenPixels = static_cast<std::size_t>(screenWidth) * screenHeight;
  std::size_t totalPixels = 0;

  ControlState control;
  while (!in.AtEnd()) {
    const std::uint8_t introducer = in.Byte();
    if (introducer == 0x3B) break;  // trailer
    if (introducer == 0x21) {
      const std::uint8_t label = in.Byte();
      if (label != 0xF9) {
        in.SkipSubBlocks();  // comment, application and plain-text extensions
        continue;
      }
      const std::string block = in.SubBlocks();
      if (block.size() < 4) throw GifError("GIF 损坏");
      const auto flags = static_cast<std::uint8_t>(block[0]);
      control.seen = true;
      control.disposal = static_cast<std::uint8_t>((flags >> 2) & 7);
      control.transparent = (flags & 1) != 0;
      control.delay = static_cast<std::uint8_t>(block[1]) | (static_cast<std::uint8_t>(block[2]) << 8);
      control.transparentIndex = static_cast<std::uint8_t>(block[3]);
      continue;
    }
    if (introducer != 0x2C) throw GifError("GIF 损坏");

    const int left = in.Word(), top = in.Word(), width = in.Word(), height = in.Word();
    const std::uint8_t imagePacked = in.Byte();
    Palette palette = (imagePacked & 0x80) ? ReadPalette(in, 2 << (imagePacked & 7)) : global;
    const bool interlaced = (imagePacked & 0x40) != 0;
    const int minCodeSize = in.Byte();
    const std::string data = in.SubBlocks();

    std::optional<std::uint8_t> transparentIndex;
    if (control.seen) {
      if (control.transparent) transparentIndex = control.transparentIndex;
    } else if (backgroundIndex != 0) {
      transparentIndex = backgroundIndex;
    }
    if (transparentIndex && *transparentIndex < palette.size()) palette[*transparentIndex] &= 0x00FFFFFFu;
    const std::uint32_t background = backgroundIndex < palette.size() ? palette[backgroundIndex] : 0;

    const std::size_t imagePixels = static_cast<std::size_t>(width) * height;
    totalPixels += screenPixels + imagePixels;
    if (totalPixels > kMaxTotalPixels) throw GifError("GIF 损坏");
    const std::vector<std::int16_t> indices = DecodeLzw(data, minCodeSize, imagePixels);

    TGifFrameItem frame;
    frame.disposalMethod = control.disposal;
    frame.left = left;
    frame.top = top;
    frame.timeMs = control.delay * 10;
    frame.width = screenWidth;
    frame.height = screenHeight;
    bool draw = true;
    try {
      if (frames.empty()) {
        frame.picture.assign(screenPixels, background);
      } else {
        const std::uint8_t previousDisposal = frames.back().disposalMethod;
        if (previousDisposal <= 1) {
          frame.picture = frames.back().picture;
        } else if (previousDisposal == 2) {
          frame.picture.assign(screenPixels, background);
        } else if (previousDisposal == 3) {
          auto source = std::find_if(frames.rbegin(), frames.rend(),
                                     [](const TGifFrameItem& f) { return f.disposalMethod == 2; });
          frame.picture = source != frames.rend() ? source->picture : frames.front().picture;
        } else {
          frame.picture.assign(screenPixels, 0);
          draw = false;
        }
      }
    } catch (const std::bad_alloc&) {
      throw GifError("GIF 损坏");
    }
    if (draw) {
      const std::vector<int> rows = RowOrder(height, interlaced);
      for (int stored = 0; stored < height; ++stored) {
        const int y = top + rows[static_cast<std::size_t>(stored)];
        if (y >= screenHeight) continue;
        for (int x = 0; x < width && left + x < screenWidth; ++x) {
          const std::int16_t index = indices[static_cast<std::size_t>(stored) * width + x];
          if (index < 0 || static_cast<std::size_t>(index) >= palette.size()) continue;
          const std::uint32_t colour = palette[static_cast<std::size_t>(index)];
          if ((colour >> 24) == 0) continue;  // transparent pixels leave what is below
          frame.picture[static_cast<std::size_t>(y) * screenWidth + left + x] = colour;
        }
      }
    }
    frames.push_back(std::move(frame));
  }
}

void TGifReader::ReadEx(std::string_view bytes, std::vector<TGifFrameItem>& frames) noexcept {
  try {
    Read(bytes, frames);
  } catch (...) {
    // Damage ends the decoding; the frames before it stay.
  }
}

}  // namespace qz::editor
