// The core's positions set up from path texts (the play-back drawing of both views) with its
// one-entry position memo, and the area display.
#include <exception>
#include <string>

#include "boardview/board_core.h"
#include "record/text/path_text.h"

namespace qz {
namespace {

constexpr std::string_view kPlayFailed = "error form the putstep on i is :";
// Moves before a late "{" are whole "B[DD];" texts.
constexpr std::size_t kMoveTextLength = 6;

// Where a "{" after the first character opens a numbered run of moves: it follows a ";" and a
// colour letter follows it. npos when there is none.
std::size_t LateNumberedOpen(std::string_view s) {
  const std::size_t open = s.find('{', 1);
  if (open == std::string_view::npos || s[open - 1] != ';' || open + 1 >= s.size()) return std::string_view::npos;
  return s[open + 1] == 'B' || s[open + 1] == 'W' ? open : std::string_view::npos;
}

// The text between the first "{" and the first "}"; empty when either is missing.
std::string NumberedPart(std::string_view s) {
  const std::size_t open = s.find('{');
  const std::size_t close = s.find('}');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
  return std::string(s.substr(open + 1, close - open - 1));
}

}  // namespace

TMemImageNode* BoardCore::PositionMemo(std::string_view key) {
  TSqureBoard position;
  selfBoard->CopyOutBoard(position);
  for (TMemImageNode& node : AllImages) {
    // A position of another board size is never laid on this one.
    if (node.selfBZ != FBoardSize || !node.makeNode(key, FBoardSize, position)) continue;
    selfBoard->AssignPosition(position);
    return &node;
  }
  return nullptr;
}

bool BoardCore::SetUpFromPathText(std::string_view Ps) {
  std::string s = StripTagBlocks(Ps);
  const std::size_t lateOpen = LateNumberedOpen(s);
  if (lateOpen != std::string::npos && lateOpen % kMoveTextLength != 0) return false;

  // The numbering state belongs to the host: it comes back whatever happens here.
  struct KeepNumbering {
    BoardCore& view;
    bool writeCount = view.FWriteCount;
    int countStart = view.CountStart;
    ~KeepNumbering() {
      view.FWriteCount = writeCount;
      view.CountStart = countStart;
    }
  } keep{*this};

  if (s.empty()) {
    if (OldPuStr.empty()) return true;
    KeepBoardForDraw();
    selfBoard->clear();
    NewNumericBoard.Clear();
    Redraw();
    OldPuStr.clear();
    return false;
  }
  const std::string numbered = NumberedPart(s);
  if (s.front() == '{') {
    s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
  } else if (lateOpen != std::string::npos) {
    s.erase(lateOpen, 1);
    s.pop_back();
  }
  if (s == OldPuStr) return true;

  KeepBoardForDraw();
  NewNumericBoard.Clear();
  if (!PositionMemo(s)) {
    TSqureBoard shown;
    selfBoard->CopyOutBoard(shown);
    // Only a board that still shows the last text set up may be extended by the rest of s.
    std::string_view toPlay = s;
    if (s.size() > OldPuStr.size() && s.starts_with(OldPuStr) && shown == OldPuBoard)
      toPlay.remove_prefix(OldPuStr.size());
    else
      selfBoard->clear();
    int index = 0;
    try {
      while (!toPlay.empty()) PlayNodeText(CutNextStepNode(toPlay), ++index);
    } catch (const std::exception&) {
      TellUser(std::string(kPlayFailed) + std::to_string(index));
    }
    if (AllImages.empty()) {
      TSqureBoard position;
      selfBoard->CopyOutBoard(position);
      AllImages.emplace_back().makeNode(s, FBoardSize, position);
    }
  }
  OldPuStr = s;
  selfBoard->CopyOutBoard(OldPuBoard);
  if (!numbered.empty()) {
    FWriteCount = true;
    NewNumericBoard.writeOnlyString(numbered);
    CountStart = 0;
  }
  Redraw();
  return false;
}

void BoardCore::DrawOutArea(int& BlackMu, int& WhiteMu) {
  tmpSqure = MakeSqureBoard(FBoardSize);
  selfBoard->OutAreaBoard(tmpSqure, BlackMu, WhiteMu);
  OutArea = true;
  Redraw();
  OutArea = false;
  tmpSqure.clear();
}

}  // namespace qz
