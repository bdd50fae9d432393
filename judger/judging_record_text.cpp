/*
 * Turns record nodes into SGF-style text and, for a whole path, replaces the first compact
 * handicap node with explicit black stones. GetToCurrentSGF hands GetCorStrWithColor to the path
 * writer as the node form, then edits the finished string, so the handicap step relies on the
 * exact "[zN];" shape written here.
 */
#include "judger/judging_record_text.h"

#include <array>
#include <string_view>

#include "record/tree/board_common.h"
#include "record/tree/node_text_style.h"
#include "record/text/path_text.h"
#include "record/text/record_text_writer.h"
#include "record/sgf/sgf_writer.h"

namespace qz {
namespace {

// The stones of 2 to 9 handicap stones, from index 0 for two stones.
constexpr std::array<std::string_view, 8> kHandicap19 = {
    "B[dd];B[pp];",
    "B[dd];B[pp];B[pd];",
    "B[dd];B[pp];B[pd];B[dp];",
    "B[dd];B[pp];B[pd];B[dp];B[jj];",
    "B[dd];B[pp];B[pd];B[dp];B[dj];B[pj];",
    "B[dd];B[pp];B[pd];B[dp];B[dj];B[pj];B[jj];",
    "B[dd];B[pp];B[pd];B[dp];B[dj];B[pj];B[jd];B[jp];",
    "B[dd];B[pp];B[pd];B[dp];B[dj];B[pj];B[jd];B[jp];B[jj];",
};
// Same order of points as the 19 x 19 table, with j in place of p and g in place of j. Entries
// replace a whole node, so each must keep its final semicolon.
constexpr std::array<std::string_view, 8> kHandicap13 = {
    "B[dd];B[jj];",
    "B[dd];B[jj];B[jd];",
    "B[dd];B[jj];B[jd];B[dj];",
    "B[dd];B[jj];B[jd];B[dj];B[gg];",
    "B[dd];B[jj];B[jd];B[dj];B[dg];B[jg];",
    "B[dd];B[jj];B[jd];B[dj];B[dg];B[jg];B[gg];",
    "B[dd];B[jj];B[jd];B[dj];B[dg];B[jg];B[gd];B[gj];",
    "B[dd];B[jj];B[jd];B[dj];B[dg];B[jg];B[gd];B[gj];B[gg];",
};

constexpr std::size_t kSetupItemLength = 3;

}  // namespace

std::string SgfPointLetter(int value) {
  const std::optional<char> letter = SgfLetterOfIndex(value);
  return letter ? std::string(1, *letter) : std::string();
}

// Colour 1 writes "B" and any other non-zero colour "W". A black stone at column 4, row 16 becomes
// "B[dp];". A coordinate without an SGF letter adds nothing between the brackets.
std::string GetCorStrWithColor(const TStepNode& node, bool isSGF) {
  if (!isSGF) return GetCorStrWithColor(node, TNodeTextStyle::Judging);
  std::string out;
  if (node.GetColor() == 0) return out;
  out += node.GetColor() == 1 ? 'B' : 'W';
  if (node.YValue() == kMarkerRowW) {
    out += "[]";
  } else if (node.YValue() == kHandicapRow) {
    out += "[z" + std::to_string(node.XValue()) + "]";
  } else {
    out += "[" + SgfPointLetter(node.XValue()) + SgfPointLetter(node.YValue()) + "];";
    const std::string_view shape = node.ShapeStr;
    // Setup stones are packed as a colour character and two board letters; an incomplete item at
    // the end is ignored.
    for (std::size_t i = 0; i + kSetupItemLength <= shape.size(); i += kSetupItemLength) {
      out += shape[i];
      out += "[" + SgfPointLetter(BoardLetterToIndex(shape[i + 1])) + SgfPointLetter(BoardLetterToIndex(shape[i + 2])) +
             "];";
    }
  }
  // The pass and handicap branches end at the bracket, while the stone branch has already written
  // its semicolon.
  if (out.back() != ';') out += ';';
  return out;
}

void ReplaceSgfHandicapGroup(std::string& text, int boardSize) {
  std::size_t open = text.find("[z");
  if (open == std::string::npos) open = text.find("[Z");
  if (open == std::string::npos || open == 0) return;
  // The group: colour letter, "[z", one digit, "]" and ";".
  const std::string_view group = std::string_view(text).substr(open - 1, 6);
  // The length test comes first because the indexing depends on it. "B[z4];" passes and picks
  // table index 2, the four-stone entry; "B[z12];" fails at the fifth character and stays as it
  // is.
  if (group.size() < 6 || group[3] < '2' || group[3] > '9' || group[4] != ']' || group[5] != ';') return;
  const auto* table = boardSize == 19 ? &kHandicap19 : boardSize == 13 ? &kHandicap13 : nullptr;
  if (!table) return;
  text.replace(open - 1, group.size(), (*table)[static_cast<std::size_t>(group[3] - '2')]);
}

std::string GetToCurrentSGF(const TAliasQipu& record, bool NotRecV) {
  const TStepNode* current = record.GetCurrentStep();
  if (!current) return {};
  const TNodeTextForm sgfForm = [](const TStepNode& node, TNodeTextStyle) { return GetCorStrWithColor(node, true); };
  std::string text = PathTextInForm(*current, NotRecV ? nullptr : current, sgfForm, record.TextStyle());
  if (!NotRecV && text.starts_with('{')) text = text.substr(1, text.size() - 2);
  ReplaceSgfHandicapGroup(text, record.BoardSize);
  return text;
}

}  // namespace qz
