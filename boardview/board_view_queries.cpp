// The board view's queries about the point under the pointer and the shown node's labels, and
// the small host operations beside them.
#include "boardview/board_point.h"
#include "boardview/board_view.h"
#include "boardview/board_view_commands.h"
#include "platform/text.h"

namespace qz::vg_board {
namespace {

// Tells what lies under the pointer, lists the shown node's letter labels and offers small display
// operations. The point queries start from MousePos, which pointer tracking sets, and give an
// empty text without a record or a point. Marks are read in groups of three characters, the first
// of which tells a label from other marks.
bool IsLabel(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

std::string TvgWQBoard::CheckIfHasGraph() const {
  const std::optional<BoardPoint> point = PointNamed(MousePos, FBoardSize);
  if (!pu || !point) return {};
  const std::string xy = board_command::PointLetters(point->column, point->row);
  const bool emotion = !pu->GetEmoByPosition(point->column - 1, point->row - 1).empty();
  return emotion || ToolNode().CheckInGraph(xy) ? xy : std::string();
}

std::string TvgWQBoard::CheckIfInXing() const {
  const std::optional<BoardPoint> point = PointNamed(MousePos, FBoardSize);
  // Past the first step a stone no longer counts as a setup stone.
  if (!pu || !point || pu->GetCurrentSteps() > 1) return {};
  if (selfBoard->At(point->column - 1, point->row - 1) == kEmptyPoint) return {};
  return board_command::PointLetters(point->column, point->row);
}

// Keeps whole groups: "addXeebpq" gives "addbpq", which GetLetterStr shortens to "a b".
std::string TvgWQBoard::CheckLetters() const {
  if (!pu) return {};
  const std::string& marks = ToolNode().GraphStr;
  std::string labels;
  for (std::size_t i = 0; i < marks.size(); i += 3) {
    if (IsLabel(marks[i])) labels += marks.substr(i, 3);
  }
  return labels;
}

std::string TvgWQBoard::GetLetterStr() const {
  const std::string labels = CheckLetters();
  std::string letters;
  for (std::size_t i = 0; i < labels.size(); i += 3) {
    if (!letters.empty()) letters += ' ';
    letters += labels[i];
  }
  return letters;
}

std::string TvgWQBoard::GetMyJieda() {
  // Leaves the record on its main line, so this query changes state.
  if (!pu || !pu->SwitchToMain()) return {};
  return MovesAfterCurrent();
}

void TvgWQBoard::ChangeWriteCountType() {
  SetWriteCountType(FWriteCountType == 0 ? 1 : FWriteCountType == 1 ? 2 : 0);
}

void TvgWQBoard::SetCurrentChosenPoint() {
  const TStepNode* current = pu ? pu->GetCurrentStep() : nullptr;
  // ChooseAnswerPoint skips points already held here, so after this call clicks on the node's
  // answers have no effect.
  CurrentChosePoint = current ? Trim(current->chosenPointStr) : std::string();
  Redraw();
}

}  // namespace qz::vg_board
