#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// The printing program's flat SGF export: the record's print text (eleven header lines, then
// the main line's moves) becomes one SGF node per line, with handicap stones and comments.
namespace qz {
class TAliasQipu;
}

namespace qz::legacy_sgf {

// The SGF letter of a record point letter: A..H, J..T of either case give a..s, and W (a
// pass) gives t; any other character gives fallback.
[[nodiscard]] char BoardLetterToSgf(char letter, char fallback);

// The SGF letter of a record row letter, the same for every board size; the character of code
// 0 for a letter outside the table (which the writer never writes).
[[nodiscard]] char BoardRowLetterToSgf(char letter, int boardSize);

// The text trimmed, with every CR and LF removed.
[[nodiscard]] std::string StripLineBreaks(std::string_view text);

// The star points of a 19-line board that n handicap stones take (n 2..9), in SGF letters;
// empty for any other n.
[[nodiscard]] std::span<const std::string_view> HandicapLayout(int stones);

// Converts a print text to SGF lines joined by CR LF: the header (SZ, EV, DT, PW, WR, PB, BR,
// KM, RE), one line per move, handicap or commented move, and ")". Tokens the writer does not
// understand, or whose points have no SGF letter, are left out.
[[nodiscard]] std::string SgfFromRecordText(std::string_view text, int boardSize);

// Writes the record's print text as legacy SGF to FileName, replacing the file, in the ANSI code
// page. A record without moves writes no file. Returns whether a file was written; PlatformError
// when it cannot be written or holds a character the code page lacks (the old file stays).
bool SaveToSgfFile(TAliasQipu& qipu, const std::filesystem::path& FileName);

}  // namespace qz::legacy_sgf
