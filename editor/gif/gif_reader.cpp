/*
 * Turns GIF bytes into full-screen ARGB frames, and can also work out from the block headers how
 * many pixels that would take. Decoding checks the six header bytes, reads the screen, then
 * repeats: find the next image, read its palette and data, decode the indices and draw them over a
 * picture chosen by the previous frame's disposal. One ByteReader cursor is shared by all steps,
 * so blocks must be consumed in file order. Damage surfaces as GifError, which Read passes on and
 * the size queries turn into the result known so far or 0.
 */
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
  // Keeps a view, not a copy, so the caller's bytes must outlive the reader.
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::uint8_t Byte() {
    if (AtEnd()) throw GifError("GIF 损坏");
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  std::uint16_t Word() {
    // The low byte is read in its own statement because the operands of | have no fixed evaluation
    // order. Bytes 0x10 0x01 give 0x0110, which is 272.
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  std::string_view Take(std::size_t n) {
    // Compares with what is left instead of adding n to pos_, so a huge n cannot overflow. The
    // subtraction cannot wrap, since pos_ never passes the size.
    if (bytes_.size() - pos_ < n) throw GifError("GIF 损坏");
    const std::string_view part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
  }
  // The data sub-blocks up to their terminator, joined.
  std::string SubBlocks() {
    std::string data;
    // Each block is a length byte and that many bytes, and a length of 0 ends the list: 2 A B 1 C
    // 0 gives "ABC". If the terminator is absent, Byte or Take throws.
    for (std::uint8_t size = Byte(); size != 0; size = Byte()) data.append(Take(size));
    return data;
  }
  // Moves the cursor exactly as SubBlocks does and throws at the same damage, but copies nothing.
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
    // Declarators in one statement are evaluated from left to right, so the bytes are taken in
    // file order.
    const std::uint32_t r = in.Byte(), g = in.Byte(), b = in.Byte();
    // Every entry starts opaque; Read later clears the alpha of the transparent one.
    colour = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
  return palette;
}

// LZW-decodes an image's colour indices (-1 where the data ran out).
std::vector<std::int16_t> DecodeLzw(std::string_view data, int minCodeSize, std::size_t pixels) {
  // The upper limit keeps the first code width at 12 bits or less, so that a code is always a
  // valid index into the 4096-entry tables.
  if (minCodeSize < 2 || minCodeSize > 11) throw GifError("GIF 损坏");
  std::vector<std::int16_t> out;
  out.reserve(pixels);
  // For a minimum code size of 2, indices are 0 to 3, clear is 4, end is 5, the first free table
  // entry is 6 and codes start 3 bits wide.
  const int clear = 1 << minCodeSize, end = clear + 1;
  std::array<std::int16_t, 4096> prefix{};
  std::array<std::uint8_t, 4096> suffix{};
  // One more than the tables hold, for the extra index pushed when a code refers to the entry
  // still being made.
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
    // Codes are packed from the lowest bit up. With 3-bit codes, byte 0x4C gives 4 (clear), then
    // 1, and leaves two bits to wait for the next byte.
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
    // The first code at the start or after a clear must be a plain index, as there is no earlier
    // string to extend; it adds no table entry.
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
    // The code names the entry about to be added: the previous string followed by its own first
    // index. With clear at 4, codes 1 and 6 decode to 1, then 1 1.
    if (code == next) {
      stack[depth++] = firstOfPrevious;
      walk = previous;
    }
    // Entries store the string backwards, so the walk pushes its last index first and the stack is
    // then emptied in reverse. It ends because an entry's prefix is always a smaller code.
    while (walk >= clear) {
      stack[depth++] = suffix[static_cast<std::size_t>(walk)];
      walk = prefix[static_cast<std::size_t>(walk)];
    }
    stack[depth++] = static_cast<std::uint8_t>(walk);
    const std::uint8_t first = static_cast<std::uint8_t>(walk);
    while (depth > 0 && out.size() < pixels) out.push_back(stack[--depth]);
    // Once the table is full, no entry is added and codes stay 12 bits wide until a clear.
    if (next < 4096) {
      prefix[static_cast<std::size_t>(next)] = static_cast<std::int16_t>(previous);
      suffix[static_cast<std::size_t>(next)] = first;
      ++next;
      // The width grows as soon as the next entry needs it: at 8 entries, from 3 to 4 bits.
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
  // For a height of 10 the stored rows are 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. Each row
  // appears once, so the result always has height entries.
  for (const auto& [start, step] : kPasses) {
    for (int y = start; y < height; y += step) rows.push_back(y);
  }
  return rows;
}

// Values of the latest graphic control extension. The caller keeps one across the whole file, so
// an image without its own extension uses the last values read.
struct ControlState {
  bool seen = false;
  int delay = 0;
  std::uint8_t disposal = 0;
  bool transparent = false;
  std::uint8_t transparentIndex = 0;
};

// global stays empty when the file has no global table. Widening before the multiplication
// matters, since 65535 x 65535 does not fit an int.
struct Screen {
  int width = 0;
  int height = 0;
  std::uint8_t backgroundIndex = 0;
  Palette global;
  [[nodiscard]] std::size_t Pixels() const { return static_cast<std::size_t>(width) * height; }
};

// The logical screen descriptor and the global colour table, after the six bytes of the header.
Screen ReadScreen(ByteReader& in) {
  Screen screen;
  screen.width = in.Word();
  screen.height = in.Word();
  const std::uint8_t packed = in.Byte();
  screen.backgroundIndex = in.Byte();
  in.Byte();  // aspect ratio
  // The low three bits give the table size: 0 means 2 entries, 7 means 256.
  if (packed & 0x80) screen.global = ReadPalette(in, 2 << (packed & 7));
  return screen;
}

// In packed, 0x80 announces a local palette, 0x40 interlaced rows, and the low three bits the
// palette size.
struct ImageDescriptor {
  int left = 0, top = 0, width = 0, height = 0;
  std::uint8_t packed = 0;
  [[nodiscard]] std::size_t Pixels() const { return static_cast<std::size_t>(width) * height; }
  [[nodiscard]] std::size_t ExtentPixels() const { return static_cast<std::size_t>(left + width) * (top + height); }
};

// Reads the blocks up to the next image descriptor: a graphic control extension sets control, the
// other extensions are skipped. Nothing at the trailer or the end of the bytes.
std::optional<ImageDescriptor> NextImage(ByteReader& in, ControlState& control) {
  // On return with an image, the cursor stands right behind its descriptor. The caller must
  // consume the local palette, the code size and the data blocks before calling again, or they
  // would be read as block introducers.
  while (!in.AtEnd()) {
    const std::uint8_t introducer = in.Byte();
    if (introducer == 0x3B) return std::nullopt;  // trailer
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
      // Flags of 0x09, for example, give disposal 2 with a transparent colour.
      control.disposal = static_cast<std::uint8_t>((flags >> 2) & 7);
      control.transparent = (flags & 1) != 0;
      control.delay = static_cast<std::uint8_t>(block[1]) | (static_cast<std::uint8_t>(block[2]) << 8);
      control.transparentIndex = static_cast<std::uint8_t>(block[3]);
      continue;
    }
    if (introducer != 0x2C) throw GifError("GIF 损坏");
    ImageDescriptor image;
    image.left = in.Word();
    image.top = in.Word();
    image.width = in.Word();
    image.height = in.Word();
    image.packed = in.Byte();
    return image;
  }
  return std::nullopt;
}

// What Read counts against kMaxTotalPixels for a frame: its complete picture and its image.
std::size_t ReadingPixels(const Screen& screen, const ImageDescriptor& image) {
  // The sum, not the larger of the two, because both buffers exist at once: a 40 x 30 image on a 1
  // x 1 screen counts 1201.
  return screen.Pixels() + image.Pixels();
}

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
  // Emptied before anything that can fail on damage, so what remains after an error is from this
  // file.
  frames.clear();
  ByteReader in(bytes.substr(6));
  const Screen screen = ReadScreen(in);
  const int screenWidth = screen.width, screenHeight = screen.height;
  const std::size_t screenPixels = screen.Pixels();
  std::size_t totalPixels = 0;

  ControlState control;
  while (const std::optional<ImageDescriptor> image = NextImage(in, control)) {
    const int left = image->left, top = image->top, width = image->width, height = image->height;
    // A copy, because the transparent entry is changed below and the global palette must stay
    // opaque for later images.
    Palette palette = (image->packed & 0x80) ? ReadPalette(in, 2 << (image->packed & 7)) : screen.global;
    const bool interlaced = (image->packed & 0x40) != 0;
    const int minCodeSize = in.Byte();
    // Joined before decoding, since a code may span two sub-blocks.
    const std::string data = in.SubBlocks();

    std::optional<std::uint8_t> transparentIndex;
    // Once an extension has been seen, it alone decides about transparency. Before that, a
    // background index other than 0 is taken as the transparent one.
    if (control.seen) {
      if (control.transparent) transparentIndex = control.transparentIndex;
    } else if (screen.backgroundIndex != 0) {
      transparentIndex = screen.backgroundIndex;
    }
    if (transparentIndex && *transparentIndex < palette.size()) palette[*transparentIndex] &= 0x00FFFFFFu;
    // Read after the alpha was cleared, so a background that is also the transparent colour fills
    // with transparent pixels. Without a matching palette entry the fill is 0.
    const std::uint32_t background = screen.backgroundIndex < palette.size() ? palette[screen.backgroundIndex] : 0;

    const std::size_t imagePixels = image->Pixels();
    totalPixels += ReadingPixels(screen, *image);
    // Checked before the index and picture buffers are allocated; a screen of 65535 x 65535 stops
    // here at its first image.
    if (totalPixels > kMaxTotalPixels) throw GifError("GIF 损坏");
    const std::vector<std::int16_t> indices = DecodeLzw(data, minCodeSize, imagePixels);

    TGifFrameItem frame;
    frame.disposalMethod = control.disposal;
    frame.left = left;
    frame.top = top;
    frame.timeMs = control.delay * 10;
    frame.width = screenWidth;
    frame.height = screenHeight;
    frame.extentPixels = image->ExtentPixels();
    bool draw = true;
    try {
      if (frames.empty()) {
        frame.picture.assign(screenPixels, background);
      } else {
        // A frame's disposal takes effect on its successor, so the previous frame's value decides
        // here and this frame's own is only stored.
        const std::uint8_t previousDisposal = frames.back().disposalMethod;
        if (previousDisposal <= 1) {
          frame.picture = frames.back().picture;
        } else if (previousDisposal == 2) {
          // The whole screen is cleared, not just the previous image's rectangle.
          frame.picture.assign(screenPixels, background);
        } else if (previousDisposal == 3) {
          // Searches backwards for the nearest match, and takes that frame's picture with its
          // image already drawn.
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
        // Skips the row instead of ending the loop, because with interlacing a later stored row
        // can lie higher up.
        if (y >= screenHeight) continue;
        for (int x = 0; x < width && left + x < screenWidth; ++x) {
          // The indices are in stored order, so the row is stored and not y.
          const std::int16_t index = indices[static_cast<std::size_t>(stored) * width + x];
          // Indices of -1, where the data ran out, and those beyond the palette leave the pixel
          // below unchanged.
          if (index < 0 || static_cast<std::size_t>(index) >= palette.size()) continue;
          const std::uint32_t colour = palette[static_cast<std::size_t>(index)];
          if ((colour >> 24) == 0) continue;  // transparent pixels leave what is below
          frame.picture[static_cast<std::size_t>(y) * screenWidth + left + x] = colour;
        }
      }
    }
    // Appended last, so an error in any earlier step leaves no half-made frame behind.
    frames.push_back(std::move(frame));
  }
}

std::size_t TGifReader::DecodingPixels(std::string_view bytes, std::size_t maxFrames) {
  std::size_t pixels = 0;
  if (!Check(bytes)) return pixels;
  try {
    ByteReader in(bytes.substr(6));
    const Screen screen = ReadScreen(in);
    ControlState control;
    std::size_t read = 0;
    for (std::size_t frame = 0; frame < maxFrames; ++frame) {
      const std::optional<ImageDescriptor> image = NextImage(in, control);
      if (!image) break;
      // Three bytes for each palette entry; Take throws if the table is cut short, as reading it
      // would.
      if (image->packed & 0x80) in.Take(3 * (std::size_t{2} << (image->packed & 7)));  // local colour table
      in.Byte();                                                                        // LZW code size
      in.SkipSubBlocks();
      // Counted only after the data blocks proved complete, because Read adds no frame for an
      // image cut off earlier. Damage inside the compressed data goes unnoticed, so the result can
      // exceed what Read decodes.
      read += ReadingPixels(screen, *image);
      if (read > kMaxTotalPixels) break;  // where Read stops
      pixels += std::max(screen.Pixels(), image->ExtentPixels());
    }
  } catch (const GifError&) {
    // Read stops at the same damage.
  }
  return pixels;
}

std::size_t TGifReader::FirstCanvasPixels(std::string_view bytes) {
  if (!Check(bytes)) return 0;
  try {
    ByteReader in(bytes.substr(6));
    const Screen screen = ReadScreen(in);
    ControlState control;
    const std::optional<ImageDescriptor> image = NextImage(in, control);
    if (!image) return 0;
    // Each side takes its own maximum: a 100 x 10 screen with an image reaching to (40, 30) gives
    // 100 x 30, more than either alone.
    return static_cast<std::size_t>(std::max(screen.width, image->left + image->width)) *
           static_cast<std::size_t>(std::max(screen.height, image->top + image->height));
  } catch (const GifError&) {
    return 0;
  }
}

std::size_t TGifReader::ScreenPixels(std::string_view bytes) {
  if (!Check(bytes)) return 0;
  try {
    ByteReader in(bytes.substr(6));
    // ReadScreen also reads the global palette, so a file cut off inside that table gives 0.
    return ReadScreen(in).Pixels();
  } catch (const GifError&) {
    return 0;
  }
}

// A wrong header leaves the caller's old frames in place, so pass an empty vector if leftovers
// would be mistaken for a result.
void TGifReader::ReadEx(std::string_view bytes, std::vector<TGifFrameItem>& frames) noexcept {
  try {
    Read(bytes, frames);
  } catch (...) {
    // Damage ends the decoding; the frames before it stay.
  }
}

}  // namespace qz::editor
