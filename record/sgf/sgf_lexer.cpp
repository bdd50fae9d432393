#include "record/sgf/sgf_lexer.h"

#include "platform/text.h"

namespace qz {
namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\r'; }

// The offset of the next "(" that opens a game tree ("(" then blanks then ";") at or after from.
std::size_t NextGameTreeStart(std::string_view text, std::size_t from) {
  for (std::size_t p = text.find('(', from); p != std::string_view::npos; p = text.find('(', p + 1)) {
    std::size_t q = p + 1;
    while (q < text.size() && IsBlank(text[q])) ++q;
    if (q < text.size() && text[q] == ';') return p;
  }
  return std::string_view::npos;
}

class SgfLexer {
 public:
  SgfLexer(std::string_view text, std::vector<TSGFLexeme>& lexemes) : text_(text), lexemes_(lexemes) {}

  // Runs over the whole text; returns the error message, empty on success.
  std::string Run() {
    while (at_ < text_.size()) {
      if (!inValue_ && depth_ == 0 && !SkipOutsideGameTrees()) break;
      const char ch = text_[at_];
      Count(ch);
      std::string error = inValue_ ? ValueCharacter(ch) : StructureCharacter(ch);
      if (!error.empty()) return error;
      ++at_;
    }
    if (identifier_.empty() && value_.empty()) return {};
    if (inValue_)
      return "value left open @line:" + std::to_string(line_) + ", position:" + std::to_string(position_);
    Emit(SGFTokenType::tokenTypePropertyIdent, identifier_);
    return {};
  }

 private:
  // Outside every game tree: skips to the next game tree start when there is one. Text before
  // the first tree is lexed as it is when no tree follows (so that it fails as malformed); text
  // after the last tree is ignored. Returns false when lexing should stop.
  bool SkipOutsideGameTrees() {
    if (noTreeFollows_) return !seenTree_;
    const std::size_t start = NextGameTreeStart(text_, at_);
    if (start == std::string_view::npos) {
      noTreeFollows_ = true;
      return !seenTree_;
    }
    for (; at_ < start; ++at_) Count(text_[at_]);
    return true;
  }

  // Line and position bookkeeping; positions count UTF-16 code units like the editor does.
  void Count(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte & 0xC0) != 0x80) ++position_;
    if (byte >= 0xF0) ++position_;  // a character beyond the BMP takes two code units
    if (!inValue_ && (ch == '\n' || ch == '\r')) ++line_;
  }

  std::string InvalidCharacter(const char* code) const {
    std::size_t end = at_;
    const char32_t cp = NextCodePoint(text_, end);
    std::string shown;
    AppendUtf8(shown, cp);
    return std::string(code) + " Invalid character " + shown + " @line:" + std::to_string(line_) +
           ", Position:" + std::to_string(position_);
  }

  std::string StructureCharacter(char ch) {
    if (IsBlank(ch)) {
      // A blank ends the identifier; FF[4] allows white space before the value.
      EmitIdentifier();
      return {};
    }
    switch (ch) {
      case '(':
      case ')':
      case ';':
        EmitIdentifier();
        Emit(SgfTokenTypeOf(ch), {});
        if (ch == '(') {
          ++depth_;
          seenTree_ = true;
        } else if (ch == ')' && depth_ > 0) {
          --depth_;
        }
        return {};
      case '[':
        EmitIdentifier();
        inValue_ = true;
        return {};
      default:
        break;
    }
    if (ch >= 'A' && ch <= 'Z') {
      identifier_ += ch;
      return {};
    }
    // Old files (FF[1] to FF[3]) write identifiers such as "AddBlack"; only the upper-case
    // letters count. An identifier cannot start with a lower-case letter.
    if (ch >= 'a' && ch <= 'z' && !identifier_.empty()) return {};
    return InvalidCharacter("@2");
  }

  std::string ValueCharacter(char ch) {
    if (breakPartner_ != 0) {
      const char partner = breakPartner_;
      breakPartner_ = 0;
      if (ch == partner) return {};  // the second character of an escaped CR LF or LF CR
    }
    if (escaped_) {
      escaped_ = false;
      if (ch == '\r' || ch == '\n') {
        // A soft line break: the escaped break disappears, a two-character one whole.
        breakPartner_ = ch == '\r' ? '\n' : '\r';
        return {};
      }
      value_ += ch;
      return {};
    }
    if (ch == '\\') {
      escaped_ = true;
    } else if (ch == ']') {
      Emit(SGFTokenType::tokenTypePropertyValue, std::move(value_));
      value_.clear();
      inValue_ = false;
    } else {
      value_ += ch;
    }
    return {};
  }

  void EmitIdentifier() {
    if (identifier_.empty()) return;
    Emit(SGFTokenType::tokenTypePropertyIdent, std::move(identifier_));
    identifier_.clear();
  }

  void Emit(SGFTokenType type, std::string data) {
    lexemes_.push_back(TSGFLexeme{type, std::move(data), line_, position_});
  }

  std::string_view text_;
  std::vector<TSGFLexeme>& lexemes_;
  std::size_t at_ = 0;
  int line_ = 0;
  int position_ = 0;
  std::string identifier_;
  std::string value_;
  bool inValue_ = false;
  bool escaped_ = false;
  char breakPartner_ = 0;
  int depth_ = 0;
  bool seenTree_ = false;
  bool noTreeFollows_ = false;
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
  error = SgfLexer(text, lexemes).Run();
}

}  // namespace qz
