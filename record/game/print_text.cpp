// The print text the record printer reads: the header and the bare moves of the main line.
#include "record/game/alias_qipu.h"
#include "record/text/path_text.h"
#include "record/text/record_text_writer.h"

namespace qz {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The current top-level line when it is the main line, else the nearest main line to its left.
const TSteps* PrintedLine(const TSubSteps& content) {
  for (const TSteps* line = content.CurrentSub(); line; line = line->Left())
    if (line->selfType == TListType::tlMain) return line;
  return nullptr;
}

}  // namespace

std::string TAliasQipu::SaveToString_EX() {
  const TSteps* line = PrintedLine(*Content_);
  return line ? StripTagBlocks(SGFStr(*line, style_)) : std::string();
}

std::string TAliasQipu::SaveToString() {
  std::string header;
  for (const std::string& value :
       {std::to_string(BoardSize), MatchTime, WPlayer, BPlayer, MatchLocation, MatchName, CommentBy, MatchResult,
        std::to_string(MainVersion), std::to_string(MinorVersion), CopyRight}) {
    header += value;
    header += kLineEnd;
  }
  if (!Content_->CurrentSub()) return header;
  const std::string moves = SaveToString_EX();
  return moves.empty() ? std::string() : header + moves;
}

}  // namespace qz
