#include "record/game/ctn_text.h"

#include <charconv>
#include <optional>

#include "platform/text.h"
#include "record/record_error.h"

namespace qz {
namespace {

constexpr std::size_t kNpos = std::string_view::npos;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kCDataOpen = "<![CDATA[";
constexpr std::string_view kCDataStart = "[CDATA[";
constexpr std::string_view kCDataEnd = "]]>";
constexpr std::string_view kFullWidthQuote = "＂";
constexpr std::string_view kFullWidthGreater = "＞";

// An attribute value made safe: a double quote would end the value and "/>" the element, so the
// quote is written full-width, and so is a ">" after "/".
std::string SafeAttributeValue(std::string_view value) {
  std::string safe;
  for (char ch : value) {
    if (ch == '"') safe += kFullWidthQuote;
    else if (ch == '>' && safe.ends_with('/')) safe += kFullWidthGreater;
    else safe += ch;
  }
  return safe;
}

using Attribute = std::pair<std::string_view, std::string>;

// Lines of one element: the first carries the element's opening, the last its "/>".
void AppendElement(std::string& out, std::string_view element, const std::vector<Attribute>& attributes) {
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (i == 0) out += "<" + std::string(element) + " ";
    out += std::string(attributes[i].first) + "=\"" + SafeAttributeValue(attributes[i].second) + "\" ";
    if (i + 1 == attributes.size()) out += "/>";
    out += kLineEnd;
  }
}

std::vector<Attribute> BasicInfo(const TCtnHeader& h, TCtnHeaderForm form) {
  std::vector<Attribute> lines = {{"CopyRight", h.CopyRight},
                                  {"CommentBy", h.CommentBy},
                                  {"MainVersion", std::to_string(h.MainVersion)},
                                  {"MinorVersion", std::to_string(h.MinorVersion)}};
  switch (form) {
    case TCtnHeaderForm::Full:
      lines.insert(lines.end(), {{"BlackPlayer", h.BPlayer}, {"WhitePlayer", h.WPlayer}, {"MatchName", h.MatchName}});
      break;
    case TCtnHeaderForm::WithoutPlayers: lines.emplace_back("MatchName", h.MatchName); break;
    case TCtnHeaderForm::CurrentOrder:
      lines.insert(lines.end(), {{"MatchName", h.MatchName}, {"WhitePlayer", h.WPlayer}, {"BlackPlayer", h.BPlayer}});
      break;
  }
  lines.insert(lines.end(),
               {{"MatchResult", h.MatchResult}, {"MatchLocation", h.MatchLocation}, {"MatchTime", h.MatchTime}});
  return lines;
}

void AppendCData(std::string& out, std::string_view element, std::string_view content) {
  out += "<" + std::string(element) + "> <![CDATA[";
  out += kLineEnd;
  out += content;
  out += kLineEnd;
  out += "]]>";
  out += kLineEnd;
  out += "</" + std::string(element) + ">";
  out += kLineEnd;
}

// A cursor over the text that takes tokens and delimited runs.
class CtnCursor {
 public:
  explicit CtnCursor(std::string_view text) : text_(text) {}

  // The next token after blanks, tabs and line breaks: one of "!/<>[" alone, or a word; empty at
  // the end of the text.
  std::string_view Token() {
    pos_ = std::min(text_.size(), text_.find_first_not_of(" \t\r\n", pos_));
    if (pos_ == text_.size()) return {};
    const std::size_t start = pos_;
    if (std::string_view("!/<>[").find(text_[pos_]) != kNpos) {
      ++pos_;
    } else {
      pos_ = std::min(text_.size(), text_.find_first_of(std::string_view("\0\t\r\n /<>", 9), pos_));
    }
    return text_.substr(start, pos_ - start);
  }

  // The text before the delimiter's next occurrence, the cursor moving past the delimiter; empty
  // with the cursor staying when it does not occur.
  std::string_view UpTo(std::string_view delimiter) {
    const std::size_t at = text_.find(delimiter, pos_);
    if (at == kNpos) return {};
    const std::string_view taken = text_.substr(pos_, at - pos_);
    pos_ = at + delimiter.size();
    return taken;
  }

  // The CDATA section of an Init or Steps element, the cursor moving past its closing name.
  struct Section {
    std::optional<std::string_view> content;  // none when the element holds no complete section
    std::string_view raw;                     // the element's text after its ">", for reports
  };

  // In the layout writers produce the section follows the element's ">" directly and runs to its
  // "]]>", so a closing name quoted inside a comment cannot cut it; otherwise the element runs up
  // to its closing name (or the end of the text) and the content lies between "[CDATA[" and
  // "]]>" inside it.
  Section CData(std::string_view closingName) {
    Section section;
    std::size_t at = text_.find_first_not_of(" \t\r\n", pos_);
    if (at != kNpos && text_[at] == '>') at = text_.find_first_not_of(" \t\r\n", at + 1);
    const std::size_t rawStart = std::min(at, text_.size());
    section.raw = text_.substr(rawStart, std::min(text_.find(closingName, rawStart), text_.size()) - rawStart);
    if (at != kNpos && text_.substr(at).starts_with(kCDataOpen)) {
      const std::size_t start = at + kCDataOpen.size();
      const std::size_t end = text_.find(kCDataEnd, start);
      if (end != kNpos) {
        pos_ = end + kCDataEnd.size();
        UpTo(closingName);
        section.content = text_.substr(start, end - start);
        return section;
      }
    }
    const std::string_view element = UpTo(closingName);
    const std::size_t start = element.find(kCDataStart);
    if (start == kNpos) return section;
    const std::size_t end = element.find(kCDataEnd, start);
    if (end == kNpos) return section;
    section.content = element.substr(start + kCDataStart.size(), end - start - kCDataStart.size());
    return section;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

void ReadAttributes(std::string_view element, std::string_view text, std::vector<TCtnItem>& items) {
  for (std::size_t eq = text.find('='); eq != kNpos; eq = text.find('=')) {
    const std::size_t open = text.find('"', eq + 1);
    const std::size_t close = open == kNpos ? kNpos : text.find('"', open + 1);
    if (close == kNpos) return;
    items.push_back({TCtnItem::Kind::Attribute, std::string(element), Trim(text.substr(0, eq)),
                     Trim(text.substr(open + 1, close - open - 1))});
    text.remove_prefix(close + 1);
  }
}

}  // namespace

std::string FormatCtnText(const TCtnHeader& header, TCtnHeaderForm form, std::string_view initText,
                          std::string_view stepsText) {
  std::string out;
  AppendElement(out, "Basic_info", BasicInfo(header, form));
  AppendElement(out, "Board", {{"size", std::to_string(header.BoardSize)}, {"type", std::to_string(header.QipuType)}});
  AppendElement(out, "RefDataURI", {{"link", header.RefDataURL}});
  AppendCData(out, "Init", initText);
  AppendCData(out, "Steps", stepsText);
  return out;
}

std::vector<TCtnItem> ParseCtnText(std::string_view text) {
  std::vector<TCtnItem> items;
  CtnCursor cursor(text);
  for (std::string_view token = cursor.Token(); !token.empty(); token = cursor.Token()) {
    if (token != "<") continue;
    const std::string_view name = cursor.Token();
    if (name == "Basic_info" || name == "Board" || name == "RefDataURI") {
      ReadAttributes(name, cursor.UpTo("/>"), items);
    } else if (name == "Init") {
      const std::string_view init = cursor.CData("/Init").content.value_or(std::string_view());
      if (!init.empty()) items.push_back({TCtnItem::Kind::Init, {}, {}, Trim(init)});
    } else if (name == "Steps") {
      const CtnCursor::Section section = cursor.CData("/Steps");
      if (!section.content) {
        items.push_back({TCtnItem::Kind::Steps, {}, {}, std::string(section.raw), true});
      } else if (std::string steps = Trim(*section.content); !steps.empty()) {
        items.push_back({TCtnItem::Kind::Steps, {}, {}, std::move(steps)});
      }
      break;
    }
  }
  return items;
}

TInitNodeText ParseInitNodeText(std::string_view text) {
  const std::string_view whole = text;
  TInitNodeText init;
  const std::size_t close = text.find(']');
  if (!text.starts_with("I[") || close == kNpos) return init;
  constexpr std::size_t kShapeStart = 4;  // after "I[00"
  init.read = true;
  if (close > kShapeStart) init.shape = text.substr(kShapeStart, close - kShapeStart);
  text.remove_prefix(close + 1);
  for (std::size_t open = text.find('<'); open != kNpos; open = text.find('<')) {
    text.remove_prefix(open + 1);
    const char letter = text.empty() ? '\0' : text[0];
    // Sized, not NUL-terminated: a NUL letter must not shorten the marker to "/".
    const std::string closing = {'/', letter, '>'};
    const std::size_t end = text.empty() ? kNpos : text.find(closing, 1);
    if (end == kNpos) {
      init.cut = true;
      init.cutAt = static_cast<std::size_t>(text.data() - whole.data()) - 1;
      break;
    }
    std::string_view value = text.substr(1, end - 1);
    if (letter == 'C') {
      if (value.starts_with(' ')) value.remove_prefix(1);
      init.tags.emplace_back(letter, std::string(value));
    } else {
      init.tags.emplace_back(letter, Trim(value));
    }
    text.remove_prefix(end + 3);
  }
  return init;
}

int CtnNumber(std::string_view name, std::string_view value, int low, int high) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || number < low || number > high)
    throw RecordError("The record file is damaged: " + std::string(name) + " \"" + std::string(value) +
                      "\" is not a number from " + std::to_string(low) + " to " + std::to_string(high));
  return number;
}

}  // namespace qz
