// libFuzzer target over the frame reader: arbitrary bytes are read as a frame with every
// appended block, and shown by a voice-lesson view replaying frames. A frame is either refused
// with FrameError, leaving the view as it was, or read within its bytes. Built with -DQZ_FUZZ=ON
// under clang; run it with ./dev fuzz frames [seconds].
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "boardview/board_view.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qz::TAliasQipu record;
  record.BoardSize = 19;
  qz::vg_board::TvgWQBoard view(400, 400);
  view.pu = &record;
  view.BoardForYuyin = true;
  view.JustReadStream = true;
  try {
    if (view.ReadFrameImageFromStream(bytes, false) > size) __builtin_trap();
  } catch (const qz::frames::FrameError&) {
    if (view.FShownFrame || view.BoardSize() != 19) __builtin_trap();
  }
  return 0;
}
