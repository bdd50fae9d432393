#include "record/sgf/sgf_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz {
namespace {

// The tokens as one line: "(", ")", ";", identifiers bare and values in brackets.
std::string Tokens(std::string_view text) {
  std::vector<TSGFLexeme> lexemes;
  std::string error;
  LexSgf(text, lexemes, error);
  if (!error.empty()) return "error: " + error;
  std::string out;
  for (const TSGFLexeme& t : lexemes) {
    if (!out.empty()) out += ' ';
    switch (t.tokenType) {
      case SGFTokenType::tokenTypePropertyIdent:
        out += t.data;
        break;
      case SGFTokenType::tokenTypePropertyValue:
        out += "[" + t.data + "]";
        break;
      default:
        out += t.tokenType == SGFTokenType::tokenTypeGameTreeStart ? "(" : t.tokenType == SGFTokenType::tokenTypeGameTreeEnd ? ")" : ";";
    }
  }
  return out;
}

TEST(SgfLexer, TokensCarryTheLineAndPositionWhereTheyEnd) {
  std::vector<TSGFLexeme> lexemes{TSGFLexeme{}};  // cleared first
  std::string error = "stale";
  LexSgf("(;B[aa]\r\n;W[bb])", lexemes, error);
  EXPECT_EQ(error, "");
  const struct {
    SGFTokenType type;
    std::string data;
    int line, position;
  } expected[] = {
      {SGFTokenType::tokenTypeGameTreeStart, "", 0, 1}, {SGFTokenType::tokenTypeNode, "", 0, 2},
      {SGFTokenType::tokenTypePropertyIdent, "B", 0, 4}, {SGFTokenType::tokenTypePropertyValue, "aa", 0, 7},
      {SGFTokenType::tokenTypeNode, "", 2, 10},          {SGFTokenType::tokenTypePropertyIdent, "W", 2, 12},
      {SGFTokenType::tokenTypePropertyValue, "bb", 2, 15}, {SGFTokenType::tokenTypeGameTreeEnd, "", 2, 16},
  };
  ASSERT_EQ(lexemes.size(), std::size(expected));
  for (std::size_t i = 0; i < lexemes.size(); ++i) {
    EXPECT_EQ(lexemes[i].tokenType, expected[i].type) << i;
    EXPECT_EQ(lexemes[i].data, expected[i].data) << i;
    EXPECT_EQ(lexemes[i].line, expected[i].line) << i;
    EXPECT_EQ(lexemes[i].Position, expected[i].position) << i;
  }
}

TEST(SgfLexer, ErrorTextsNameTheCharacterLineAndPosition) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"(;sz[19])", "error: @2 Invalid character s @line:1, Position:3"},
      {"(;B[aa]1)", "error: @2 Invalid character 1 @line:1, Position:8"},
      {"(;B[aa]])", "error: @2 Invalid character ] @line:1, Position:8"},
      {"(;B[aa]\f)", "error: @2 Invalid character \f @line:1, Position:8"},
      // CR LF counts two lines; positions count UTF-16 code units over the whole text.
      {"(;B[aa]\r\n\xE4\xB8\xAD)", "error: @2 Invalid character \xE4\xB8\xAD @line:3, Position:10"},
      {"(;C[\xF0\x9F\x98\x80]x)", "error: @2 Invalid character x @line:1, Position:8"},
      // Line breaks inside values are not counted.
      {"(;C[abc", "error: value left open @line:1, position:7"},
      {"(;C[a\nb\r\nc", "error: value left open @line:1, position:10"},
      // Text before the first tree stays an error when no game tree follows it.
      {"junk;B[aa]", "error: @2 Invalid character j @line:1, Position:1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.error) << c.text;
}

TEST(SgfLexer, ValuesKeepTheirTextWithEscapesResolved) {
  const struct {
    std::string text;
    std::string tokens;
  } cases[] = {
      {R"((;C[a\]b]))", "( ; C [a]b] )"},
      {R"((;C[a\\b]))", R"(( ; C [a\b] ))"},
      {R"((;C[\:\x]))", "( ; C [:x] )"},
      {"(;C[( ; AB [ ])", "( ; C [( ; AB [ ] )"},
      // A backslash before a line break removes the break, also a two-character one.
      {"(;C[a\\\nb])", "( ; C [ab] )"},
      {"(;C[a\\\r\nb])", "( ; C [ab] )"},
      {"(;C[a\\\n\rb])", "( ; C [ab] )"},
      {"(;C[a\\\n\nb])", "( ; C [a\nb] )"},
      {"(;C[a\r\nb])", "( ; C [a\r\nb] )"},
      {"(;C[]B[])", "( ; C [] B [] )"},
      {"(;C[\xE5\x9B\xB4\xE6\xA3\x8B])", "( ; C [\xE5\x9B\xB4\xE6\xA3\x8B] )"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

// A value's end is looked for byte by byte at first and then in bulk: an escape that falls on
// either side of the switch, or across it, ends or continues the value all the same.
TEST(SgfLexer, EscapesAreHonouredAtAnyDistanceIntoTheValue) {
  for (std::size_t lead = 0; lead <= 40; ++lead) {
    const std::string x(lead, 'x');
    EXPECT_EQ(Tokens("(;C[" + x + "\\]y]B[aa])"), "( ; C [" + x + "]y] B [aa] )") << lead;
    EXPECT_EQ(Tokens("(;C[" + x + "\\\\]B[aa])"), "( ; C [" + x + "\\] B [aa] )") << lead;
    EXPECT_EQ(Tokens("(;C[" + x + "\\\r\ny]B[aa])"), "( ; C [" + x + "y] B [aa] )") << lead;
    // A value left open by a final backslash fails unless nothing of it would be kept.
    EXPECT_EQ(Tokens("(;C[" + x + "\\"),
              lead == 0 ? "( ; C" : "error: value left open @line:1, position:" + std::to_string(lead + 5))
        << lead;
  }
}

TEST(SgfLexer, ReadsValidSgfThatAStrictLexerRefuses) {
  const struct {
    std::string text;
    std::string tokens;
  } cases[] = {
      // White space between an identifier and its value.
      {"(;SZ [19])", "( ; SZ [19] )"},
      {"(;SZ\r\n\t[19] [x])", "( ; SZ [19] [x] )"},
      // Identifiers of FF[1] to FF[3] with lower-case letters count by their capitals.
      {"(;AddBlack[aa]CoPyright[x]Black[bb])", "( ; AB [aa] CP [x] B [bb] )"},
      // Text outside game trees: mail headers, descriptions, a trailing end-of-file mark.
      {"Subject: a game\n(;B[aa])", "( ; B [aa] )"},
      {"notes (x) (\n ;B[aa])\x1A", "( ; B [aa] )"},
      {"(;B[aa]) between (;W[bb]) after", "( ; B [aa] ) ( ; W [bb] )"},
      {"(;B[aa]))", "( ; B [aa] )"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(SgfLexer, TokenTypeOfCharacters) {
  EXPECT_EQ(SgfTokenTypeOf('('), SGFTokenType::tokenTypeGameTreeStart);
  EXPECT_EQ(SgfTokenTypeOf(')'), SGFTokenType::tokenTypeGameTreeEnd);
  EXPECT_EQ(SgfTokenTypeOf(';'), SGFTokenType::tokenTypeNode);
  EXPECT_EQ(SgfTokenTypeOf('['), SGFTokenType::tokenTypePropertyIdent);
  EXPECT_EQ(SgfTokenTypeOf('B'), SGFTokenType::tokenTypeUnknown);
}

}  // namespace
}  // namespace qz
