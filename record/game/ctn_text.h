#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The CTN text: the small tagged document inside a record file that carries the header, the
// initial node's record text and the record text of the tree. Writing it follows a fixed line
// layout; reading it walks tokens and takes what it knows.
namespace qz {

// Which attribute lines the Basic_info element carries, and in which order.
enum class TCtnHeaderForm : std::uint8_t {
  Full,            // CopyRight CommentBy MainVersion MinorVersion BlackPlayer WhitePlayer MatchName MatchResult MatchLocation MatchTime
  WithoutPlayers,  // as Full without BlackPlayer and WhitePlayer (version-2000 files)
  CurrentOrder,    // CopyRight CommentBy MainVersion MinorVersion MatchName WhitePlayer BlackPlayer MatchResult MatchLocation MatchTime
};

// The header values a CTN text carries.
struct TCtnHeader {
  std::string CopyRight, CommentBy, BPlayer, WPlayer, MatchName, MatchResult, MatchLocation, MatchTime;
  std::uint8_t MainVersion = 0;
  std::uint8_t MinorVersion = 0;
  int BoardSize = 0;
  std::uint8_t QipuType = 0;
  std::string RefDataURL;
};

// The CTN text: 21 lines each ended by CR LF. Attribute values have no escaping in this format,
// so a double quote in a value is written as the full-width "＂" and the ">" of a "/>" as "＞": a
// value can then never end its attribute or its element early.
[[nodiscard]] std::string FormatCtnText(const TCtnHeader& header, TCtnHeaderForm form, std::string_view initText,
                                        std::string_view stepsText);

// One piece of a read CTN text, in text order.
struct TCtnItem {
  enum class Kind : std::uint8_t { Attribute, Init, Steps };
  Kind kind = Kind::Attribute;
  std::string element;  // Basic_info, Board or RefDataURI (attributes only)
  std::string name;     // the attribute name (attributes only)
  std::string value;    // the attribute value, or the trimmed initial-node or tree text
  bool noSection = false;  // Steps only: no complete CDATA section; value is the element's raw text
};

// Reads a CTN text into its pieces. The reading ends at the Steps element: with its tree text as
// the last piece (none for an empty tree text), or with the element's raw text marked noSection
// when it holds no complete CDATA section. Never fails; what it cannot read it passes over.
[[nodiscard]] std::vector<TCtnItem> ParseCtnText(std::string_view text);

// The tags of an initial node's record text ("I[00" setup stones "]" then tag blocks).
struct TInitNodeText {
  bool read = false;   // false when the text is no initial-node text
  std::string shape;   // the setup stones
  std::vector<std::pair<char, std::string>> tags;  // letter and value, in text order
  bool cut = false;    // a tag block without its closing marker ended the text
  std::size_t cutAt = 0;  // where that block's "<" lies in the text
};

// Reads an initial node's text; the comment keeps its blanks (one blank after the letter is the
// separator), every other value is trimmed.
[[nodiscard]] TInitNodeText ParseInitNodeText(std::string_view text);

// A header number of the text: a decimal value in [low, high]; RecordError naming the attribute
// otherwise.
[[nodiscard]] int CtnNumber(std::string_view name, std::string_view value, int low, int high);

}  // namespace qz
