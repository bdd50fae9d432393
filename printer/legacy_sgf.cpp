#include "printer/legacy_sgf.h"

#include <array>
#include <vector>

#include "platform/ansi_codec.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "record/game/alias_qipu.h"
#include "record/sgf/sgf_writer.h"

namespace qz::legacy_sgf {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kHeaderLines = 11;
constexpr std::size_t kMoveTokenSize = 6;  // colour letter, "[", column, row, "]", ";"
constexpr char kNoLetter = '\0';

// The star points of a 19-line board for 2..9 handicap stones, in the order they are written.
constexpr std::array<std::array<std::string_view, 9>, 8> kLayouts{{
    {"pp", "dd"},
    {"pp", "dd", "pd"},
    {"pp", "dd", "pd", "dp"},
    {"pp", "dd", "pd", "dp", "jj"},
    {"pp", "dd", "pd", "dp", "dj", "pj"},
    {"pp", "dd", "pd", "dp", "dj", "pj", "jj"},
    {"pp", "dd", "pd", "dp", "dj", "pj", "jp", "jd"},
    {"pp", "dd", "pd", "dp", "dj", "pj", "jp", "jd", "jj"},
}};

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsColourLetter(char c) { return AsciiUpper(c) == 'B' || AsciiUpper(c) == 'W'; }

bool IsHandicapColumn(char c) { return AsciiUpper(c) == 'Z'; }

std::string Property(std::string_view name, std::string_view value) {
  return std::string(name) + "[" + EscapeSgfText(value) + "]";
}

// A player text "name[rank]" gives the name and the rank (its closing bracket dropped); a text
// without "[" is the name alone.
std::pair<std::string_view, std::string_view> SplitPlayer(std::string_view player) {
  const std::size_t open = player.find('[');
  if (open == std::string_view::npos) return {player, {}};
  std::string_view rank = player.substr(open + 1);
  if (rank.ends_with(']')) rank.remove_suffix(1);
  return {player.substr(0, open), rank};
}

// "HA[n]" with the layout's "AB" line for 2..9 stones; empty when the count is not a digit.
std::string HandicapText(char count) {
  if (count < '0' || count > '9') return {};
  std::string text = "HA[" + std::string(1, count) + "]";
  const std::span<const std::string_view> points = HandicapLayout(count - '0');
  if (points.empty()) return text;
  text += "AB";
  for (const std::string_view point : points) text.append("[").append(point).append("]");
  return text + ";";
}

// The SGF point of a column and row letter, or empty when either has no SGF letter.
std::string SgfPoint(char column, char row, int boardSize) {
  const char x = BoardLetterToSgf(column, kNoLetter);
  const char y = BoardRowLetterToSgf(row, boardSize);
  if (x == kNoLetter || y == kNoLetter) return {};
  return {x, y};
}

// The output line of one move-text token, or empty when the token gives none.
std::string TokenLine(std::string_view token, int boardSize) {
  if (token.size() == kMoveTokenSize && token[1] == '[' && token[4] == ']' && token[5] == ';') {
    if (IsHandicapColumn(token[2])) return HandicapText(token[3]);
    if (!IsColourLetter(token[0])) return {};
    const std::string point = SgfPoint(token[2], token[3], boardSize);
    return point.empty() ? std::string() : std::string(1, token[0]) + "[" + point + "];";
  }

  std::string upper(token);
  for (char& c : upper) c = AsciiUpper(c);
  const std::size_t open = upper.find("<C");
  if (open == std::string::npos || token.size() < 4 || token[1] != '[') return {};
  const std::size_t close = upper.find("/C>", open + 2);
  const std::string comment =
      close == std::string::npos ? std::string() : upper.substr(open + 2, close - open - 2);
  if (IsHandicapColumn(token[2])) {
    const std::string handicap = HandicapText(token[3]);
    return handicap.empty() ? std::string() : handicap + Property("C", comment) + ";";
  }
  if (!IsColourLetter(token[0])) return {};
  const std::string point = SgfPoint(token[2], token[3], boardSize);
  if (point.empty()) return {};
  return std::string(1, token[0]) + "[" + point + "]" + Property("C", comment) + ";";
}

// The move text of a print text's lines: the lines after the header, joined.
std::string MoveText(std::span<const std::string_view> lines) {
  std::string moves;
  for (std::size_t i = kHeaderLines; i < lines.size(); ++i) moves += lines[i];
  return StripLineBreaks(moves);
}

}  // namespace

char BoardLetterToSgf(char letter, char fallback) {
  // The columns of 20 and 21 lines are outside this writer's table: on such boards their
  // letters would meet the pass letter t.
  const char c = AsciiUpper(letter);
  if (c == 'U' || c == 'V') return fallback;
  return BoardLetterToSgfLetter(letter).value_or(fallback);
}

char BoardRowLetterToSgf(char letter, int /*boardSize*/) { return BoardLetterToSgf(letter, kNoLetter); }

std::string StripLineBreaks(std::string_view text) {
  std::string stripped;
  for (const char c : TrimView(text))
    if (c != '\r' && c != '\n') stripped += c;
  return stripped;
}

std::span<const std::string_view> HandicapLayout(int stones) {
  if (stones < 2 || stones > 9) return {};
  return std::span<const std::string_view>(kLayouts[stones - 2]).first(stones);
}

std::string SgfFromRecordText(std::string_view text, int boardSize) {
  const std::vector<std::string_view> lines = SplitLines(text);
  const auto line = [&](std::size_t number) { return number <= lines.size() ? lines[number - 1] : std::string_view(); };
  const auto [white, whiteRank] = SplitPlayer(line(3));
  const auto [black, blackRank] = SplitPlayer(line(4));

  std::vector<std::string> out{
      "(;" + Property("SZ", Trim(line(1))),
      Property("EV", line(6)),
      Property("DT", line(2)),
      Property("PW", white),
      Property("WR", whiteRank),
      Property("PB", black),
      Property("BR", blackRank),
      "KM[]",
      Property("RE", line(8)) + ";",
  };

  const std::string moves = MoveText(lines);
  std::string_view rest = moves;
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    const std::size_t length = end == std::string_view::npos ? rest.size() : end + 1;
    std::string produced = TokenLine(rest.substr(0, length), boardSize);
    if (!produced.empty()) out.push_back(std::move(produced));
    rest.remove_prefix(length);
  }
  out.emplace_back(")");

  std::string sgf;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i > 0) sgf += kLineEnd;
    sgf += out[i];
  }
  return sgf;
}

bool SaveToSgfFile(TAliasQipu& qipu, const std::filesystem::path& FileName) {
  const std::string text = qipu.SaveToString();
  if (MoveText(SplitLines(text)).empty()) return false;
  // SGF has no escape for a character the code page lacks: rather than lose it, the save fails
  // and names it (the encoder raises before anything is written).
  const std::string bytes = AnsiCodec::System().Encode(SgfFromRecordText(text, qipu.BoardSize) + std::string(kLineEnd));
  ReplaceFile(FileName, bytes);
  return true;
}

}  // namespace qz::legacy_sgf
