// libFuzzer target over the judging library's exports: the first byte picks the board size
// (its value as the size argument, so most sizes are refused) and the export; the other bytes are
// the moves (move triplets, UTF-8 move text or UTF-16 record text) and, for the summary export,
// the ownership floats that follow them. Every export must answer without a crash, a read past
// its input or an exception. Run it with ./dev fuzz judge.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "qzjudger.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The text exports write the shape tables into the current folder.
  char folder[] = "/tmp/judge_fuzz_XXXXXX";
  if (mkdtemp(folder) != nullptr && chdir(folder) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint32_t boardSize = data[0] % 24;
  const int which = data[1] % 3;
  const std::vector<std::uint8_t> moves(data + 2, data + size);  // exactly the bytes given
  const auto length = static_cast<std::int32_t>(moves.size());
  switch (which) {
    case 0:
      static_cast<void>(DoAJudgeWithoutAI(moves.data(), length, boardSize));
      break;
    case 1: {
      std::u16string text;
      for (std::size_t i = 0; i + 1 < moves.size(); i += 2)
        text += static_cast<char16_t>(moves[i] | (moves[i + 1] << 8));
      for (char16_t& ch : text)
        if (ch == 0) ch = u' ';
      static_cast<void>(DoJudgeForCocos(text.c_str(), boardSize));
      break;
    }
    default: {
      // The moves are the first half; the ownership floats fill a square of the given size.
      const std::size_t half = moves.size() / 2;
      std::vector<float> ownership(boardSize * boardSize, 0.0F);
      const std::size_t copied = std::min(ownership.size() * sizeof(float), moves.size() - half);
      if (copied > 0) std::memcpy(ownership.data(), moves.data() + half, copied);
      char* text = DoAJudgeWithOwnershipData_New(moves.data(), static_cast<std::int32_t>(half), ownership.data(),
                                                 static_cast<std::int32_t>(boardSize));
      std::free(text);
      break;
    }
  }
  return 0;
}
