#include "record/sgf/sgf_import.h"

#include <exception>
#include <filesystem>
#include <vector>

#include "platform/ansi_codec.h"
#include "platform/file_io.h"
#include "record/tree/board_common.h"
#include "record/sgf/sgf_charset.h"
#include "record/sgf/sgf_convert.h"
#include "record/sgf/sgf_lexer.h"
#include "record/sgf/sgf_parser.h"

namespace qz {
namespace {

// Runs the import into result; returns the error message, empty on success.
std::string Import(std::string_view text, SgfImportResult& result) {
  std::vector<TSGFLexeme> lexemes;
  std::string error;
  LexSgf(text, lexemes, error);
  if (!error.empty()) return error;
  TSGFGameTreeList trees;
  ParseSgf(lexemes, trees, error);
  if (!error.empty()) return error;
  if (trees.empty()) return "the file is null";
  const int size = SgfBoardSizeOf(trees);
  // The record and its board hold at most 21 lines; a larger board cannot be shown.
  if (size > kMaxBoardSize) return "board size " + std::to_string(size) + " is not supported";
  result.recordText = trees.front()->SaveToCTNString(size, result.startText);
  result.boardSize = size;
  return {};
}

// Runs run and turns every failure, reported or raised, into a result holding only the error.
template <typename Run>
SgfImportResult Guarded(Run run) {
  SgfImportResult result;
  try {
    result.error = run(result);
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  if (!result.error.empty()) result = SgfImportResult{{}, {}, 0, std::move(result.error)};
  return result;
}

}  // namespace

SgfImportResult ImportSgfText(std::string_view text) {
  return Guarded([&](SgfImportResult& result) { return Import(text, result); });
}

SgfImportResult ImportSgfFile(const std::string& fileName) {
  return Guarded([&](SgfImportResult& result) -> std::string {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return "can not find the File";
    std::string bytes;
    try {
      bytes = ReadWholeFile(fileName);
    } catch (const std::exception&) {
      return "can not find the File";
    }
    return Import(DecodeSgfBytes(bytes, AnsiCodec::System()), result);
  });
}

void SgfFileToRecordText(const std::string& FileName, std::string& recordText, int& boardSize, std::string& error) {
  SgfImportResult result = ImportSgfFile(FileName);
  recordText = std::move(result.recordText);
  boardSize = result.boardSize;
  error = std::move(result.error);
}

}  // namespace qz
