#include "record/sgf/sgf_lexer.h"

#include "platform/text.h"

namespace qz {
namespace sgf_lexing {

// The offset of the next "(" that opens a game tree ("(" then blanks then ";") at or after from.
std::size_t NextGameTreeStart(std::string_view text, std::size_t from) {
  for (std::size_t p = text.find('(', from); p != std::string_view::npos; p = text.find('(', p + 1)) {
    std::size_t q = p + 1;
    while (q < text.size() && IsBlank(text[q])) ++q;
    if (q < text.size() && text[q] == ';') return p;
  }
  return std::string_view::npos;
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

// The line a message names counts from 1, as editors show it; the lexer counts from 0.
std::string InvalidCharacterError(const char* code, std::string_view text, std::size_t at, int line, int position) {
  const char32_t cp = NextCodePoint(text, at);
  std::string shown;
  AppendUtf8(shown, cp);
  return std::string(code) + " Invalid character " + shown + " @line:" + std::to_string(line + 1) +
         ", Position:" + std::to_string(position);
}

std::string ValueLeftOpenError(int line, int position) {
  return "value left open @line:" + std::to_string(line + 1) + ", position:" + std::to_string(position);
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

void LexSgf(std::string_view text, std::vector<TSGFLexeme>& lexemes, std::string& error) {
  lexemes.clear();
  lexemes.reserve(text.size() / 4);  // a move node ";B[dd]" is six bytes and three tokens
  TokenList list(lexemes);
  error = LexSgfInto(text, list);
}

}  // namespace qz
