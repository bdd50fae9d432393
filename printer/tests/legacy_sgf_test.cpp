/*
 * Checks the conversion of a record print text to SGF, without touching any file. Most tests build
 * a print text from a default or altered header and a move string, convert it and compare the
 * result line by line; Lines splits the SGF and MoveLines strips the header and the closing
 * bracket. The letter table, the handicap layouts and the line-break stripping are also tested
 * directly, so a failure there points at the helper and not at the whole conversion.
 */
#include "printer/legacy_sgf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/print/tests/print_test_support.h"

namespace qz::legacy_sgf {
namespace {

using test::PrintHeader;
using test::PrintText;

// A print text of the default header and these moves.
std::string PrintText(const std::string& moves) { return PrintText(PrintHeader{}, moves); }

std::vector<std::string> Lines(const std::string& sgf) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = sgf.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(sgf.substr(start, end - start));
  // What follows the last CR LF is kept even when empty, so a text ending in a line break would
  // yield one more, empty line.
  lines.push_back(sgf.substr(start));
  return lines;
}

// The lines after the nine header lines, without the closing ")".
std::vector<std::string> MoveLines(const std::string& sgf) {
  std::vector<std::string> lines = Lines(sgf);
  EXPECT_GE(lines.size(), 10u);
  EXPECT_EQ(lines.back(), ")");
  // Ten lines, nine of header plus the closing one, give an empty range, which is what the cases
  // with dropped tokens expect.
  return {lines.begin() + 9, lines.end() - 1};
}

// Nine header lines, one move and the closing bracket make eleven. The semicolon that ends the
// header sits on the RE line.
TEST(LegacySgf, OneBlackMoveGivesElevenLines) {
  const std::vector<std::string> expected{
      "(;SZ[19]", "EV[Computer Olympiad]", "DT[2006-05-30]", "PW[GNU Go]", "WR[]", "PB[Crazy Stone]",
      "BR[]",     "KM[]",                  "RE[W+];",        "B[pd];",     ")",
  };
  EXPECT_EQ(Lines(SgfFromRecordText(PrintText("B[QD];"), 19)), expected);
}

// The rank is what follows the opening bracket in the name. It is found even when the closing
// bracket is absent, as in "Lee[9p".
TEST(LegacySgf, PlayerRanksGoToWrAndBr) {
  const std::vector<std::string> lines = Lines(SgfFromRecordText(PrintText({.white = "柯洁[9段]", .black = "Lee[9p"}, "B[QD];"), 19));
  EXPECT_EQ(lines[3], "PW[柯洁]");
  EXPECT_EQ(lines[4], "WR[9段]");
  EXPECT_EQ(lines[5], "PB[Lee]");
  EXPECT_EQ(lines[6], "BR[9p]");
}

// The name is cut at "[", so the "]" in "w]x[3d]" stays in the name and has to be escaped. The
// blank after "<C" is kept as the first character of the comment.
TEST(LegacySgf, EveryValueIsEscapedAndClosed) {
  const std::string text =
      PrintText({.white = "w]x[3d]", .black = "back\\slash", .result = "B+R]"}, "B[QD]<C a]b\\c/C>;");
  const std::vector<std::string> lines = Lines(SgfFromRecordText(text, 19));
  EXPECT_EQ(lines[3], "PW[w\\]x]");
  EXPECT_EQ(lines[4], "WR[3d]");
  EXPECT_EQ(lines[5], "PB[back\\\\slash]");
  EXPECT_EQ(lines[6], "BR[]");
  EXPECT_EQ(lines[8], "RE[B+R\\]];");
  EXPECT_EQ(lines[9], "B[pd]C[ A\\]B\\\\C];");
}

TEST(LegacySgf, MoveTokens) {
  struct Case {
    std::string moves;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases{
      {"B[QD];W[DC];", {"B[pd];", "W[dc];"}},
      {"W[WW];", {"W[tt];"}},                                     // a pass
      {"b[qd];w[aT];", {"b[pd];", "w[as];"}},                     // letters of either case
      {"B[QD];W[DC]", {"B[pd];"}},                                // a last token without ";"
      {"B[QD];\r\nW[DC];", {"B[pd];", "W[dc];"}},                 // line breaks inside the move text
      {"B[QD]<C hello World/C>;", {"B[pd]C[ HELLO WORLD];"}},     // comments are upper-cased
      {"b[qd]<c lower/c>;", {"b[pd]C[ LOWER];"}},                 // colour letter kept as written
      {"W[DC]<C no end;B[QD];", {"W[dc]C[];", "B[pd];"}},         // comment without "/C>" is empty
      {"B[QD]<C 对/C>;", {"B[pd]C[ 对];"}},                       // only ASCII letters change case
      // Tokens the writer does not understand are dropped.
      {"B[QDBAA];B[0]<T x/T>;B[QD]", {}},
      {"X[QD];B(QD);", {}},
      // Points outside the table (I, U, V, 0) have no SGF letter: never written as NUL bytes.
      {"B[ID];B[UA];B[AV];W[00];B[QD]<C x/C>;B[UD]<C y/C>;", {"B[pd]C[ X];"}},
  };
  for (const Case& c : cases) {
    const std::string sgf = SgfFromRecordText(PrintText(c.moves), 19);
    EXPECT_EQ(MoveLines(sgf), c.lines) << c.moves;
    EXPECT_EQ(sgf.find('\0'), std::string::npos) << c.moves;
  }
}

// The order of the points is part of the expected text. Five, seven and nine stones are the
// layouts of four, six and eight with the centre point jj added at the end.
TEST(LegacySgf, HandicapLayouts) {
  const std::vector<std::string> expected{
      "HA[2]AB[pp][dd];",
      "HA[3]AB[pp][dd][pd];",
      "HA[4]AB[pp][dd][pd][dp];",
      "HA[5]AB[pp][dd][pd][dp][jj];",
      "HA[6]AB[pp][dd][pd][dp][dj][pj];",
      "HA[7]AB[pp][dd][pd][dp][dj][pj][jj];",
      "HA[8]AB[pp][dd][pd][dp][dj][pj][jp][jd];",
      "HA[9]AB[pp][dd][pd][dp][dj][pj][jp][jd][jj];",
  };
  for (int n = 2; n <= 9; ++n) {
    const std::string token = "B[Z" + std::to_string(n) + "];";
    // The table starts at two stones, so the entry for n is at n - 2; Z5 is compared with
    // expected[3].
    EXPECT_EQ(MoveLines(SgfFromRecordText(PrintText(token), 19)), std::vector<std::string>{expected[n - 2]});
  }
  EXPECT_TRUE(HandicapLayout(1).empty());
  EXPECT_TRUE(HandicapLayout(10).empty());
}

TEST(LegacySgf, HandicapTokens) {
  struct Case {
    std::string moves;
    std::string size;
    std::vector<std::string> lines;
  };
  // A comment on a handicap token follows the layout's semicolon as a part of its own. Without a
  // layout it directly follows the HA value, as in "HA[0]C[ X];".
  const std::vector<Case> cases{
      {"B[Z2];W[CG];", "9", {"HA[2]AB[pp][dd];", "W[cg];"}},  // 19-line points on any board
      {"B[z3];", "19", {"HA[3]AB[pp][dd][pd];"}},
      {"B[Z4]<C four/C>;", "19", {"HA[4]AB[pp][dd][pd][dp];C[ FOUR];"}},
      {"B[Z1];W[QD];", "19", {"HA[1]", "W[pd];"}},  // no layout: the HA text alone
      {"B[Z0]<C x/C>;", "19", {"HA[0]C[ X];"}},
      {"B[ZX];B[ZX]<C x/C>;", "19", {}},  // no stone count
  };
  for (const Case& c : cases)
    EXPECT_EQ(MoveLines(SgfFromRecordText(PrintText({.boardSize = c.size}, c.moves), 19)), c.lines) << c.moves;
}

// Both strings run in parallel, so index 8 pairs J with i and index 19 pairs W with t.
TEST(LegacySgf, LetterTable) {
  const std::string record = "ABCDEFGHJKLMNOPQRSTW";
  const std::string sgf = "abcdefghijklmnopqrst";
  for (std::size_t i = 0; i < record.size(); ++i) {
    const char lower = static_cast<char>(record[i] - 'A' + 'a');
    EXPECT_EQ(BoardLetterToSgf(record[i], '?'), sgf[i]) << record[i];
    EXPECT_EQ(BoardLetterToSgf(lower, '?'), sgf[i]) << lower;
    EXPECT_EQ(BoardRowLetterToSgf(record[i], 9), sgf[i]) << record[i];
  }
  // The second argument is what comes back for a letter outside the table. The last byte is the
  // start of a multi-byte UTF-8 character, which is negative where char is signed and must not
  // index the table wrongly.
  for (const char outside : std::string("IiUuVvXYZ0 [\xC3"))
    EXPECT_EQ(BoardLetterToSgf(outside, '?'), '?') << outside;
  // A larger board does not widen the table: U has no row letter even at size 21.
  EXPECT_EQ(BoardRowLetterToSgf('U', 21), '\0');
}

TEST(LegacySgf, StripLineBreaks) {
  // Line breaks go wherever they stand, while blanks are shown to go at the two ends.
  EXPECT_EQ(StripLineBreaks("  B[QD];\r\nW[\rDC];\n "), "B[QD];W[DC];");
  EXPECT_EQ(StripLineBreaks("\r\n"), "");
}

TEST(LegacySgf, ShortOrEmptyTexts) {
  // The header is always written; missing lines give empty values.
  const std::vector<std::string> lines = Lines(SgfFromRecordText("13\r\n", 13));
  // Nine header lines and the closing bracket, with no move between them.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "(;SZ[13]");
  EXPECT_EQ(lines[3], "PW[]");
  EXPECT_EQ(lines[9], ")");
}

}  // namespace
}  // namespace qz::legacy_sgf
