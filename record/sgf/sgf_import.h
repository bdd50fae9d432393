#pragma once
#include <string>
#include <string_view>

namespace qz {

// What an SGF import gives: the record text of the file's first game tree and its board size;
// startText holds the start position (an initial node text, "I[00]" and tags) when the file
// has comments or marks but no move or setup stone to hold them. On failure error holds the
// message, everything else is empty and boardSize 0.
struct SgfImportResult {
  std::string recordText;
  std::string startText;
  int boardSize = 0;
  std::string error;
  bool overLimit = false;  // the error is that the file holds more moves than a record may hold
};

// Imports an SGF file: its charset resolved (sgf_charset.h), lexed, parsed and its first game
// tree converted. Raises nothing.
[[nodiscard]] SgfImportResult ImportSgfFile(const std::string& fileName);

// The same for SGF text already decoded to UTF-8.
[[nodiscard]] SgfImportResult ImportSgfText(std::string_view text);

// The same through the whole syntax tree of the file, which ImportSgfText builds only for the
// files it cannot convert as it reads them; gives what ImportSgfText gives.
[[nodiscard]] SgfImportResult ImportSgfTextThroughTree(std::string_view text);

// The import in the form the library uses: record text and board size, or the error message
// with an empty text and size 0.
void SgfFileToRecordText(const std::string& FileName, std::string& recordText, int& boardSize, std::string& error);

}  // namespace qz
