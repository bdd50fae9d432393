// libFuzzer target over the record printer's reading of print texts: the bytes are loaded as a
// print text (eleven header lines, then the moves) into the printer, which makes its diagram;
// then the first byte picks a board size (0 to 25, sizes a job may name beyond the record's) and
// the rest goes as moves through the mirroring, the removal of variation and marked blocks and
// the handicap setup. Messages go to a sink that drops them. Run it with ./dev fuzz print_move_text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "record/print/message_sink.h"
#include "record/print/print_move_text.h"
#include "record/print/print_qipu.h"

namespace {

class SilentSink : public qz::MessageSink {
 public:
  void ShowMessage(const QString&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SilentSink sink;
  qz::SetMessageSink(&sink);
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qz::TPrintQipu printer;
  printer.LoadQipu(text);
  printer.SetTotalStep(1000);
  (void)printer.PlanPages();
  const int boardSize = data[0] % 26;
  const std::string_view moves(reinterpret_cast<const char*>(data) + 1, size - 1);
  (void)qz::PrepareMoveText(moves, boardSize);
  (void)qz::reverseQipu(moves, boardSize);
  (void)qz::RemoveMarkedBlocks(moves, "<C", "/C>");
  (void)qz::HandicapSetupNode(boardSize % 10, boardSize);
  return 0;
}
