#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "record/tree/node_text_style.h"
#include "record/tree/step_node.h"
#include "record/tree/steps.h"
#include "record/tree/sub_steps.h"

// Readers of the record text. A node or tag they cannot read ends the reading of the line of
// play that holds it: the nodes read before it stay, the lines around it are read on, and the
// reader tells its caller where the first such damage lies. Variation blocks nest to any depth
// (the reader keeps its own stack). Drawing tags are looked up in the record's drawing-data
// buffer (which may be empty).
namespace qz {

// The most nodes one reading of a text adds, variations included. A game runs to a few hundred
// moves and the largest teaching and opening trees hold some tens of thousands of nodes, so no
// real record comes near it; it bounds what a record from outside can cost (a move takes some
// 550 bytes, so a record at the limit about 110 MB).
inline constexpr std::size_t kMostRecordMoves = 200000;

// Where the reading of a text stopped before the text's end, and why.
struct TTextCut {
  std::size_t offset = 0;  // byte offset in the text that was read
  int line = 1;            // 1-based line of that offset (lines end with LF)
  int column = 1;          // 1-based character of that line
  std::string reason;      // what was found there
  std::string excerpt;     // the text from there, at most a few characters
  std::string lost = "The moves from there to the end of their line were not read.";  // what was left unread
  std::string message;     // the whole user-facing text: what, where and what was lost
  bool overLimit = false;  // the text holds more moves than the reading takes (kMostRecordMoves)

  // Sets message for a text the user knows by textName ("The record text", ...).
  void Describe(std::string_view textName);
};

// What a reading gives: the last node read of the current line, and the first damage found.
struct TTextReading {
  TStepNode* last = nullptr;
  std::optional<TTextCut> cut;
};

// Reads a set text into set. A top-level set reads the top-level form, in which "<M …/M>" holds
// a main solution line and "<R …/R>" a reference line and the text outside them the main line:
// it replaces the set's lines by every line of the text, in text order, with the main line
// current. Any other text is one line, added to the right of the current line and made current.
// The reading stops at the node that would pass mostMoves, whose place the cut gives.
[[nodiscard]] TTextReading ReadSetText(TSubSteps& set, std::string_view text, std::string_view buffer,
                                       TNodeTextStyle style = TNodeTextStyle::Record,
                                       std::size_t mostMoves = kMostRecordMoves);

// Reads a line text into line, each node added after the line's current node; mostMoves as above.
[[nodiscard]] TTextReading ReadLineText(TSteps& line, std::string_view text, std::string_view buffer,
                                        TNodeTextStyle style = TNodeTextStyle::Record,
                                        std::size_t mostMoves = kMostRecordMoves);

// ReadSetText for callers that read texts they built themselves: the last node read of the
// current line, none when none was.
TStepNode* AddStep(TSubSteps& set, std::string_view inStep, std::string_view buffer,
                   TNodeTextStyle style = TNodeTextStyle::Record);

// ReadLineText likewise: the last node created, none when none was.
TStepNode* AddStep(TSteps& line, std::string_view inStep, std::string_view buffer,
                   TNodeTextStyle style = TNodeTextStyle::Record);

// Gives node the value of a tag that move nodes and the initial node read alike: C comment, G
// chosen points, T marks, A audio id and length, J emotion id, N analysis id. False for any
// other letter, which the caller reads in its own way.
[[nodiscard]] bool SetCommonNodeTag(TStepNode& node, char letter, std::string_view value);

// The place of offset in text as a cut with the given reason, its message naming the text as
// "The record text".
[[nodiscard]] TTextCut CutAt(std::string_view text, std::size_t offset, std::string reason);

}  // namespace qz
