/*
 * Builds a GIF in memory as a byte string, so that a test can describe pictures in plain structs
 * and hand the bytes to a decoder. MakeFile, MakeImage and Pattern help to fill a GifFile;
 * WriteGif then writes the header and palette, followed by the images in order. The pixels go
 * through EncodeIndices or CompressIndices, as the file's compress flag says, and both wrap their
 * codes with Blocks. Sizes and index counts are written as given, so the caller has to keep them
 * consistent.
 */
#pragma once
// Writes small GIF files for the tests: a global palette, and per frame an optional graphic
// control extension, offset, size, interlace and the colour indices. The LZW data uses 9-bit
// codes and a clear code every 250 indices, which every decoder reads.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qz::editor::testing {

struct GifImage {
  int left = 0, top = 0, width = 0, height = 0;
  // Needs width * height entries, because WriteGif copies whole rows by these sizes when the image
  // is interlaced.
  std::vector<std::uint8_t> indices;  // row by row, in display order
  bool interlaced = false;
  // When false, delay, disposal and transparent are not written.
  bool control = true;  // write a graphic control extension
  int delay = 0;        // hundredths of a second
  int disposal = 0;
  std::optional<std::uint8_t> transparent;
};

struct GifFile {
  int width = 0, height = 0;
  std::vector<std::uint32_t> palette;  // RGB; padded to a power of two
  std::uint8_t background = 0;
  std::vector<GifImage> images;
  std::string version = "89a";
  bool compress = false;  // real LZW with growing code widths instead of 9-bit literals
};

// Low byte first: 320 (0x140) becomes 0x40 0x01. Bits above the sixteenth are dropped.
inline void PutWord(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// A length byte holds at most 255, so the data is cut up: 600 bytes become chunks of 255, 255 and
// 90. The zero length at the end tells the decoder to stop.
inline std::string Blocks(int minCodeSize, const std::string& packed) {
  std::string blocks;
  blocks += static_cast<char>(minCodeSize);
  for (std::size_t pos = 0; pos < packed.size(); pos += 255) {
    const std::string part = packed.substr(pos, 255);
    blocks += static_cast<char>(part.size());
    blocks += part;
  }
  blocks += '\0';
  return blocks;
}

// A decoder adds one table entry per code from the second code after a clear. 250 literals
// therefore take its next free code from 258 to 507, still below 512, where it would start to read
// 10-bit codes.
inline std::string EncodeIndices(const std::vector<std::uint8_t>& indices) {
  std::string packed;
  std::uint32_t bits = 0;
  int count = 0;
  const auto put = [&](int code) {
    // Codes are packed from the low bit up. Code 256 first gives the byte 0x00 and leaves one bit,
    // 1; a following 5 makes 1 | 5 << 1 = 0x0B and leaves two bits.
    bits |= static_cast<std::uint32_t>(code) << count;
    count += 9;
    while (count >= 8) {
      packed += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i % 250 == 0) put(256);
    put(indices[i]);
  }
  put(257);
  if (count > 0) packed += static_cast<char>(bits & 0xFF);
  return Blocks(8, packed);
}

// Standard LZW: the dictionary grows to 4096 codes, then a clear code starts it again.
inline std::string CompressIndices(const std::vector<std::uint8_t>& indices, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  std::string packed;
  std::uint32_t bits = 0;
  // Codes below clear are single indices, then come the clear and end codes, so new strings start
  // at clear + 2: 258 for a minCodeSize of 8.
  int count = 0, width = minCodeSize + 1, next = clear + 2;
  const auto put = [&](int code) {
    bits |= static_cast<std::uint32_t>(code) << count;
    count += width;
    while (count >= 8) {
      packed += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  // Key: the code of a known string and the index after it. Value: the code of the longer string.
  std::map<std::pair<int, int>, int> table;
  put(clear);
  int current = -1;
  for (const std::uint8_t index : indices) {
    if (current < 0) {
      current = index;
      continue;
    }
    const auto found = table.find({current, index});
    if (found != table.end()) {
      current = found->second;
      continue;
    }
    put(current);
    if (next < 4096) {
      table[{current, index}] = next++;
      // The decoder adds an entry one code later than this side, so the width grows when next
      // passes 1 << width, not when it reaches it: from 9 to 10 bits at 513.
      if (next > (1 << width) && width < 12) ++width;
    } else {
      // The clear code still goes out at the old width; the decoder resets after reading it.
      put(clear);
      table.clear();
      width = minCodeSize + 1;
      next = clear + 2;
    }
    current = index;
  }
  if (current >= 0) put(current);
  put(clear + 1);
  if (count > 0) packed += static_cast<char>(bits & 0xFF);
  return Blocks(minCodeSize, packed);
}

inline std::string WriteGif(const GifFile& file) {
  std::string out = "GIF" + file.version;
  PutWord(out, file.width);
  PutWord(out, file.height);
  // Finds the smallest power of two that holds the palette: 5 colours give bitsMinus1 = 2, 8
  // entries and a flag byte of 0xA2.
  int bitsMinus1 = 0;
  while ((2u << bitsMinus1) < file.palette.size()) ++bitsMinus1;
  out += static_cast<char>(0x80 | (bitsMinus1 << 4) | bitsMinus1);
  out += static_cast<char>(file.background);
  out += '\0';
  for (std::size_t i = 0; i < (2u << bitsMinus1); ++i) {
    const std::uint32_t c = i < file.palette.size() ? file.palette[i] : 0;
    out += static_cast<char>((c >> 16) & 0xFF);
    out += static_cast<char>((c >> 8) & 0xFF);
    out += static_cast<char>(c & 0xFF);
  }
  for (const GifImage& image : file.images) {
    if (image.control) {
      out += "\x21\xF9\x04";
      out += static_cast<char>((image.disposal << 2) | (image.transparent ? 1 : 0));
      PutWord(out, image.delay);
      out += static_cast<char>(image.transparent.value_or(0));
      out += '\0';
    }
    out += '\x2C';
    PutWord(out, image.left);
    PutWord(out, image.top);
    PutWord(out, image.width);
    PutWord(out, image.height);
    out += static_cast<char>(image.interlaced ? 0x40 : 0);
    std::vector<std::uint8_t> stored;
    if (image.interlaced) {
      // The four interlace passes: a height of 5 stores the rows in the order 0, 4, 2, 1, 3.
      for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = start; y < image.height; y += step) {
          stored.insert(stored.end(), image.indices.begin() + y * image.width,
                        image.indices.begin() + (y + 1) * image.width);
        }
      }
    } else {
      stored = image.indices;
    }
    // GIF allows no minimum code size below 2, so a two-colour palette still uses 2.
    out += file.compress ? CompressIndices(stored, bitsMinus1 + 1 < 2 ? 2 : bitsMinus1 + 1)
                         : EncodeIndices(stored);
  }
  out += '\x3B';
  return out;
}

inline GifImage MakeImage(int left, int top, int width, int height, std::vector<std::uint8_t> indices) {
  GifImage image;
  image.left = left;
  image.top = top;
  image.width = width;
  image.height = height;
  image.indices = std::move(indices);
  return image;
}

inline GifFile MakeFile(int width, int height, std::vector<std::uint32_t> palette, std::uint8_t background) {
  GifFile file;
  file.width = width;
  file.height = height;
  file.palette = std::move(palette);
  file.background = background;
  return file;
}

// A width x height block of indices from a function of the position.
template <typename F>
std::vector<std::uint8_t> Pattern(int width, int height, F f) {
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) indices.push_back(static_cast<std::uint8_t>(f(x, y)));
  }
  return indices;
}

}  // namespace qz::editor::testing
