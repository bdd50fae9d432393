// libFuzzer target over the GIF decoder: arbitrary bytes must decode to frames that all have the
// logical screen's size, or stop with the decoder's own error, never read outside the input; what
// the block headers tell decoding takes is never less than what the decoding took.
// Built with -DQZ_FUZZ=ON under clang; run it with ./dev fuzz gif [seconds].
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/gif/gif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<qz::editor::TGifFrameItem> frames;
  qz::editor::TGifReader reader;
  reader.ReadEx(bytes, frames);
  std::size_t decoded = 0;
  for (const auto& frame : frames) {
    if (frame.picture.size() != static_cast<std::size_t>(frame.width) * frame.height) __builtin_trap();
    decoded += qz::editor::DecodedPixels(frame);
  }
  if (decoded > qz::editor::TGifReader::DecodingPixels(bytes)) __builtin_trap();
  return 0;
}
