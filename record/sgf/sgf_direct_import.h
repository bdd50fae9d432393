#pragma once
#include <string>
#include <string_view>

namespace qz {

// What the import of SGF text straight into record text, without the syntax tree, decided.
struct SgfDirectImport {
  // False when the file needs the import through the tree: its board size is not settled by
  // an SZ in the first node (a later SZ, a size the record cannot hold), or a node follows a
  // sub-tree in its game tree. Everything else is then left empty.
  bool decided = false;
  std::string error;  // the reader's error; the file has no game tree: "the file is null"
  std::string recordText;
  std::string startText;
  int boardSize = 0;
};

// Lexes, parses and converts the first game tree of SGF text (UTF-8) in one pass, each node
// turned into its record text as soon as it is complete. Where it decides, it gives what the
// import through the tree gives: SgfOverLimit for a tree of more record nodes than a record may
// hold, which is then read to its end without converting more.
[[nodiscard]] SgfDirectImport ImportSgfDirect(std::string_view text);

}  // namespace qz
