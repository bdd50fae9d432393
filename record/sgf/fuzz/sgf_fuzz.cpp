// libFuzzer target over the SGF reader: arbitrary bytes go through the charset resolution and
// the import, and raw bytes (possibly not UTF-8) straight into the import; every record text
// imported is then read back and its main line replayed on the rules board. Built with
// -DQZ_FUZZ=ON under clang; run it with ./dev fuzz sgf [seconds].
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ansi_codec.h"
#include "record/tree/board_common.h"
#include "record/rules/main_line_replay.h"
#include "record/sgf/sgf_charset.h"
#include "record/sgf/sgf_import.h"

namespace {

// An import either fails with nothing but its message or succeeds with a board the record
// holds and a record text whose main line the record text reader finds.
void Check(const qz::SgfImportResult& result) {
  if (!result.error.empty()) {
    if (!result.recordText.empty() || !result.startText.empty() || result.boardSize != 0) __builtin_trap();
    return;
  }
  if (result.boardSize < 1 || result.boardSize > qz::kMaxBoardSize) __builtin_trap();
  const qz::MainLineEnd end = qz::PlayMainLine(result.recordText, result.boardSize);
  if (!result.recordText.empty() && end.moves == 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const qz::AnsiCodec ansi("CP936");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(qz::ImportSgfText(qz::DecodeSgfBytes(bytes, ansi)));
  Check(qz::ImportSgfText(bytes));
  return 0;
}
