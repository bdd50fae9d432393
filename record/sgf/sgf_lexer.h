#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "record/sgf/sgf_tree.h"

namespace qz {

// The token type a character opens: "(" 0, ")" 1, ";" 2, "[" 3, anything else 5.
[[nodiscard]] inline SGFTokenType SgfTokenTypeOf(char ch) {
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

// The lexer's parts; LexSgfInto below is its entry.
namespace sgf_lexing {

inline bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\r'; }
inline bool IsUpper(char ch) { return ch >= 'A' && ch <= 'Z'; }
inline bool IsLower(char ch) { return ch >= 'a' && ch <= 'z'; }

// The UTF-16 code units of UTF-8 bytes: one for each byte that starts a character, two for a
// character beyond the BMP. A loop without branches, so that the compiler vectorises it.
inline int Utf16Units(std::string_view bytes) {
  int units = 0;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    units += static_cast<int>((byte & 0xC0) != 0x80) + static_cast<int>(byte >= 0xF0);
  }
  return units;
}

// The offset of the next "(" that opens a game tree ("(" then blanks then ";") at or after from.
[[nodiscard]] std::size_t NextGameTreeStart(std::string_view text, std::size_t from);
// The end of the value that starts at from: the offset of its closing "]" (text.size() when
// it is left open); escapes tells whether a "\" occurs before it.
inline std::size_t ValueEnd(std::string_view text, std::size_t from, bool& escapes) {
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

// A value's text with its escapes resolved into value.
void Unescape(std::string_view raw, std::string& value);
// The error texts of a character no token can start with (at text[at]) and of a value left open;
// line is the lexer's own count from 0, the text names the line from 1.
[[nodiscard]] std::string InvalidCharacterError(const char* code, std::string_view text, std::size_t at, int line,
                                                int position);
[[nodiscard]] std::string ValueLeftOpenError(int line, int position);

// Walks the text once: structure characters one by one, identifiers and values as whole spans
// (a value becomes its token's text in one piece). Positions count UTF-16 code units over the
// whole text like the editor does; lines count the line breaks outside values.
template <typename Sink>
class SgfLexer {
 public:
  SgfLexer(std::string_view text, Sink& sink) : text_(text), sink_(sink) {}

  // Runs over the whole text; returns the error message, empty on success.
  std::string Run() {
    while (at_ < text_.size()) {
      if (depth_ == 0 && !SkipOutsideGameTrees()) break;
      const char ch = text_[at_];
      if (ch == '[') {
        if (!Value()) return std::move(error_);
      } else if (IsUpper(ch)) {
        Identifier();
      } else if (!StructureCharacter(ch)) {
        return std::move(error_);
      }
    }
    EmitIdentifier();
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
    const std::string_view skipped = text_.substr(at_, start - at_);
    for (const char ch : skipped) line_ += static_cast<int>(ch == '\n' || ch == '\r');
    position_ += Utf16Units(skipped);
    at_ = start;
    return true;
  }

  // One character outside values and identifiers; false (with error_ set) when no token can
  // start with it.
  bool StructureCharacter(char ch) {
    if (IsBlank(ch)) {
      ++position_;
      // A blank ends the identifier; FF[4] allows white space before the value.
      if (ch == '\n' || ch == '\r') ++line_;
      EmitIdentifier();
      ++at_;
      return true;
    }
    if (ch == '(' || ch == ')' || ch == ';') {
      ++position_;
      EmitIdentifier();
      Emit(SgfTokenTypeOf(ch), {});
      if (ch == '(') {
        ++depth_;
        seenTree_ = true;
      } else if (ch == ')' && depth_ > 0) {
        --depth_;
      }
      ++at_;
      return true;
    }
    // Identifiers start with an upper-case letter (Identifier takes those).
    position_ += Utf16Units(text_.substr(at_, 1));
    error_ = InvalidCharacterError("@2", text_, at_, line_, position_);
    return false;
  }

  // An identifier: upper-case letters, with the lower-case letters of old files (FF[1] to
  // FF[3] write "AddBlack") dropped. It is handed on when the character after it is read.
  void Identifier() {
    const std::size_t start = at_;
    bool lower = false;
    while (at_ < text_.size() && (IsUpper(text_[at_]) || IsLower(text_[at_]))) {
      lower = lower || IsLower(text_[at_]);
      ++at_;
    }
    const std::string_view letters = text_.substr(start, at_ - start);
    position_ += static_cast<int>(letters.size());
    if (!lower) {
      identifier_ = letters;
    } else {
      upperLetters_.clear();
      for (const char ch : letters)
        if (IsUpper(ch)) upperLetters_ += ch;
      identifier_ = upperLetters_;
    }
  }

  // A value from its "[" to its "]", handed on in one piece; false (with error_ set) when it is
  // left open with something in it.
  bool Value() {
    ++position_;  // the "["
    EmitIdentifier();
    const std::size_t start = at_ + 1;
    bool escapes = false;
    const std::size_t end = ValueEnd(text_, start, escapes);
    const std::string_view raw = text_.substr(start, end - start);
    if (end == text_.size()) {
      position_ += Utf16Units(raw);
      at_ = end;
      // A value left open is an error unless nothing of it would be kept.
      Unescape(raw, unescaped_);
      if (unescaped_.empty()) return true;
      error_ = ValueLeftOpenError(line_, position_);
      return false;
    }
    position_ += Utf16Units(raw) + 1;  // and the "]"
    if (escapes) Unescape(raw, unescaped_);
    Emit(SGFTokenType::tokenTypePropertyValue, escapes ? std::string_view(unescaped_) : raw);
    at_ = end + 1;
    return true;
  }

  void EmitIdentifier() {
    if (identifier_.empty()) return;
    Emit(SGFTokenType::tokenTypePropertyIdent, identifier_);
    identifier_ = {};
  }

  void Emit(SGFTokenType type, std::string_view data) { sink_.Token(type, data, line_, position_); }

  std::string_view text_;
  Sink& sink_;
  std::size_t at_ = 0;
  int line_ = 0;
  int position_ = 0;
  std::string_view identifier_;  // the identifier waiting for the character after it
  std::string upperLetters_;     // its letters when lower-case ones were dropped
  std::string unescaped_;        // the last value that had escapes, resolved
  std::string error_;            // why lexing stopped
  int depth_ = 0;
  bool seenTree_ = false;
  bool noTreeFollows_ = false;
};

}  // namespace sgf_lexing

// Cuts SGF text (UTF-8) into tokens and hands each to sink as soon as it is complete, through
// sink.Token(SGFTokenType type, std::string_view data, int line, int position): data is valid
// only during the call, line and position are where the token ended, as in TSGFLexeme. Returns
// empty on success and the message of the first bad character otherwise (the tokens before it
// have been handed on). Text outside game trees is skipped when a game tree follows it;
// identifiers may be followed by blanks before their value and may carry the lower-case letters
// of old files, which are dropped. A template, so that each token reaches the sink without an
// indirect call.
template <typename Sink>
[[nodiscard]] std::string LexSgfInto(std::string_view text, Sink& sink) {
  return sgf_lexing::SgfLexer<Sink>(text, sink).Run();
}

// The same into a token list, which is cleared first; error is empty on success.
void LexSgf(std::string_view text, std::vector<TSGFLexeme>& lexemes, std::string& error);

}  // namespace qz
