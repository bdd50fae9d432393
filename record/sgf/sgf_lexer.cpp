#include "record/sgf/sgf_lexer.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"

namespace qz {
namespace sgf_lexing {

// The UTF-16 code units of UTF-8 bytes: one for each byte that starts a character, two for a
// character beyond the BMP. A loop without branches, so that the compiler vectorises it.
int Utf16Units(std::string_view bytes) {
  int units = 0;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    units += static_cast<int>((byte & 0xC0) != 0x80) + static_cast<int>(byte >= 0xF0);
  }
  return units;
}

// The offset of the next "(" that opens a game tree ("(" then blanks then ";") at or after from.
std::size_t NextGameTreeStart(std::string_view text, std::size_t from) {
  for (std::size_t p = text.find('(', from); p != std::string_view::npos; p = text.find('(', p + 1)) {
    std::size_t q = p + 1;
    while (q < text.size() && IsBlank(text[q])) ++q;
    if (q < text.size() && text[q] == ';') return p;
  }
  return std::string_view::npos;
}

// The end of the value that starts at from: the offset of its closing "]" (text.size() when
// it is left open); escapes tells whether a "\" occurs before it.
std::size_t ValueEnd(std::string_view text, std::size_t from, bool& escapes) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  escapes = false;
  // Most values are points or numbers: their first bytes are looked at one by one, and only a
  // longer value (a comment) is searched with memchr.
  std::size_t at = from;
  for (const std::size_t shortEnd = std::min(size, from + 16); at < shortEnd; ++at) {
    if (data[at] == ']') return at;
    if (data[at] == '\\') {
      escapes = true;
      ++at;  // past the escaped character, whatever it is
    }
  }
  for (;;) {
    if (at >= size) return size;
    const auto* close = static_cast<const char*>(std::memchr(data + at, ']', size - at));
    const std::size_t end = close != nullptr ? static_cast<std::size_t>(close - data) : size;
    const auto* escape = static_cast<const char*>(std::memchr(data + at, '\\', end - at));
    if (escape == nullptr) return end;
    escapes = true;
    at = static_cast<std::size_t>(escape - data) + 2;  // past the escaped character, whatever it is
  }
}

// A value's text with its escapes resolved into value: "\" takes the next character as it is,
// except that an escaped line break disappears (a CR LF or LF CR pair whole).
void Unescape(std::string_view raw, std::string& value) {
  value.clear();
  value.reserve(raw.size());
  bool escaped = false;
  char breakPartner = 0;
  for (const char ch : raw) {
    if (breakPartner != 0) {
      const char partner = breakPartner;
      breakPartner = 0;
      if (ch == partner) continue;  // the second character of an escaped CR LF or LF CR
    }
    if (escaped) {
      escaped = false;
      if (ch == '\r' || ch == '\n')
        breakPartner = ch == '\r' ? '\n' : '\r';
      else
        value += ch;
    } else if (ch == '\\') {
      escaped = true;
    } else {
      value += ch;
    }
  }
}

std::string InvalidCharacterError(const char* code, std::string_view text, std::size_t at, int line, int position) {
  const char32_t cp = NextCodePoint(text, at);
  std::string shown;
  AppendUtf8(shown, cp);
  return std::string(code) + " Invalid character " + shown + " @line:" + std::to_string(line) +
         ", Position:" + std::to_string(position);
}

std::string ValueLeftOpenError(int line, int position) {
  return "value left open @line:" + std::to_string(line) + ", position:" + std::to_string(position);
}

}  // namespace sgf_lexing

namespace {

// Collects the tokens into a list.
class TokenList {
 public:
  explicit TokenList(std::vector<TSGFLexeme>& lexemes) : lexemes_(lexemes) {}
  void Token(SGFTokenType type, std::string_view data, int line, int position) {
    lexemes_.push_back(TSGFLexeme{type, std::string(data), line, position});
  }

 private:
  std::vector<TSGFLexeme>& lexemes_;
};

}  // namespace

SGFTokenType SgfTokenTypeOf(char ch) {
  switch (ch) {
    case '(':
      return SGFTokenType::tokenTypeGameTreeStart;
    case ')':
      return SGFTokenType::tokenTypeGameTreeEnd;
    case ';':
      return SGFTokenType::tokenTypeNode;
    case '[':
      return SGFTokenType::tokenTypePropertyIdent;
    default:
      return SGFTokenType::tokenTypeUnknown;
  }
}

void LexSgf(std::string_view text, std::vector<TSGFLexeme>& lexemes, std::string& error) {
  lexemes.clear();
  lexemes.reserve(text.size() / 4);  // a move node ";B[dd]" is six bytes and three tokens
  TokenList list(lexemes);
  error = LexSgfInto(text, list);
}

}  // namespace qz
