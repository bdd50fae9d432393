// libFuzzer target over the SGF reader: arbitrary bytes go through the charset resolution and
// the import, and raw bytes (possibly not UTF-8) straight into the import; every record text
// imported is then read back and its main line replayed on the rules board, and the record is
// written as SGF and imported again. The one-pass
// reader must fail exactly as lexing into a token list and parsing it do, and the import that
// converts nodes as it reads them must give exactly what the import through the tree gives. Built with
// -DQZ_FUZZ=ON under clang; run it with ./dev fuzz sgf [seconds].
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ansi_codec.h"
#include "record/game/alias_qipu.h"
#include "record/tree/board_common.h"
#include "record/rules/main_line_replay.h"
#include "record/sgf/sgf_charset.h"
#include "record/sgf/sgf_import.h"
#include "record/sgf/sgf_lexer.h"
#include "record/sgf/sgf_parser.h"

namespace {

// An import either fails with nothing but its message or succeeds with a board the record
// holds and a record text whose main line the record text reader finds. The record it gives,
// written as SGF again, imports again on the same board.
void Check(const qz::SgfImportResult& result) {
  if (!result.error.empty()) {
    if (!result.recordText.empty() || !result.startText.empty() || result.boardSize != 0) __builtin_trap();
    return;
  }
  if (result.boardSize < 1 || result.boardSize > qz::kMaxBoardSize) __builtin_trap();
  const qz::MainLineEnd end = qz::PlayMainLine(result.recordText, result.boardSize);
  if (!result.recordText.empty() && end.nodes == 0) __builtin_trap();
  qz::TAliasQipu record;
  record.BoardSize = result.boardSize;
  record.LoadFromString(result.recordText);
  const qz::SgfImportResult again = qz::ImportSgfText(record.SaveToSGFString());
  if (!again.error.empty() || again.boardSize != result.boardSize) __builtin_trap();
}

// ReadSgf against LexSgf then ParseSgf: the same error and the same number of trees.
void CheckOnePass(std::string_view text) {
  std::vector<qz::TSGFLexeme> lexemes;
  std::string twoPassError;
  qz::TSGFGameTreeList twoPass;
  qz::LexSgf(text, lexemes, twoPassError);
  if (twoPassError.empty()) qz::ParseSgf(lexemes, twoPass, twoPassError);
  qz::TSGFGameTreeList onePass;
  std::string onePassError;
  qz::ReadSgf(text, onePass, onePassError);
  if (onePassError != twoPassError) __builtin_trap();
  if (twoPassError.empty() && onePass.size() != twoPass.size()) __builtin_trap();
}

// The import converting as it reads against the import through the tree.
void CheckDirect(std::string_view text, const qz::SgfImportResult& direct) {
  const qz::SgfImportResult tree = qz::ImportSgfTextThroughTree(text);
  if (direct.error != tree.error || direct.recordText != tree.recordText || direct.startText != tree.startText ||
      direct.boardSize != tree.boardSize)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const qz::AnsiCodec ansi("CP936");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(qz::ImportSgfText(qz::DecodeSgfBytes(std::string(bytes), [&]() -> const qz::AnsiCodec& { return ansi; })));
  const qz::SgfImportResult raw = qz::ImportSgfText(bytes);
  Check(raw);
  CheckDirect(bytes, raw);
  CheckOnePass(bytes);
  return 0;
}
