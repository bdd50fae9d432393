// The shared board core: dead groups marked and put back while a game is counted.
#include <optional>

#include "boardview/board_core.h"
#include "boardview/board_view_commands.h"
#include "boardview/point_lists.h"
#include "platform/text.h"

namespace qz {
namespace {

// Turns a request to mark or put back dead groups into a change on selfBoard and moves the two
// dead-stone totals along with it. DoRemove is the entry: it reads the point, calls the marking or
// restoring method, applies the returned count to the totals and sends a fresh area count. The
// methods that change selfBoard call KeepBoardForDraw before the change and redraw only when the
// result says something changed.
constexpr int kBlackGroup = 1000;  // added to the group count of a black group

// The point item of a point as the rules board writes it: column letter and decimal row (D16).
std::string PointItem(int column, int row) { return BoardIndexToLetter(column) + std::to_string(row); }

}  // namespace

void BoardCore::DoRemove(std::uint8_t theway, std::string_view inStep) {
  const std::string_view xy = TrimView(inStep);
  const int column = xy.size() >= 2 ? BoardLetterToIndex(xy[0]) : 0;
  const int row = xy.size() >= 2 ? BoardLetterToIndex(xy[1]) : 0;
  // Letters that name no point of this board mark and put back nothing.
  const bool onBoard = column >= 1 && row >= 1 && column <= FBoardSize && row <= FBoardSize;
  if (theway == 0) {
    const std::string back = UndoRemoveAll();
    const std::size_t dollar = back.find('$');
    // Without the separator no counts came back, so the totals stay and no area count is sent.
    // "3$5" takes 3 off the black total and 5 off the white one; a half that is no number counts
    // as 0.
    if (dollar == std::string::npos) return;
    SetBlackDead(FBlackDead - ParseWholeInt(std::string_view(back).substr(0, dollar)).value_or(0));
    SetWhiteDead(FWhiteDead - ParseWholeInt(std::string_view(back).substr(dollar + 1)).value_or(0));
  } else if (theway == 1) {
    const int r = onBoard ? RemoveDead(PointItem(column, row)) : 0;
    // 1005 adds 5 to the black total, while a plain 5 adds 5 to the white one.
    if (r > kBlackGroup) SetBlackDead(FBlackDead + r - kBlackGroup);
    else SetWhiteDead(FWhiteDead + r);
  } else if (theway == 2) {
    // The restoring call takes a list item closed by ";" ("D16;"), where RemoveDead takes the bare
    // point.
    const int r = onBoard ? UndoRemove(PointItem(column, row) + ";") : 0;
    if (r > kBlackGroup) SetBlackDead(FBlackDead - (r - kBlackGroup));
    else SetWhiteDead(FWhiteDead - r);
  }
  int black = 0;
  int white = 0;
  CountArea(black, white);
  Send(board_command::AreaCount(black, white));
}

int BoardCore::RemoveDead(std::string_view inStep) {
  KeepBoardForDraw();
  // Walks back over the trailing digits: for "D16" rowStart goes from 3 to 1, leaving the letter
  // at index 0 and row 16. Text without digits, or with nothing before them, is then refused.
  std::size_t rowStart = inStep.size();
  while (rowStart > 0 && inStep[rowStart - 1] >= '0' && inStep[rowStart - 1] <= '9') --rowStart;
  if (rowStart == 0 || rowStart == inStep.size()) return 0;
  const int column = BoardLetterToIndex(inStep[rowStart - 1]);
  const int row = ParseWholeInt(inStep.substr(rowStart)).value_or(0);
  if (column < 1 || row < 1 || column > FBoardSize || row > FBoardSize) return 0;
  const int removed = selfBoard->StartRemove(column - 1, row - 1);
  if (removed != 0) Redraw();
  return removed;
}

int BoardCore::UndoRemove() {
  KeepBoardForDraw();
  const int back = selfBoard->UndoRemove();
  if (back != 0) Redraw();
  return back;
}

int BoardCore::UndoRemove(const std::string& inStr) {
  KeepBoardForDraw();
  const int back = selfBoard->UndoRemove(inStr);
  if (back != 0) Redraw();
  return back;
}

std::string BoardCore::UndoRemoveAll() {
  KeepBoardForDraw();
  std::string back = selfBoard->UndoRemoveAll();
  if (!back.empty()) Redraw();
  return back;
}

void BoardCore::CountArea(int& BlackMu, int& WhiteMu) const {
  // A scratch board dropped on return, so counting leaves the display alone, unlike DrawOutArea.
  TSqureBoard areas = MakeSqureBoard(FBoardSize);
  selfBoard->OutAreaBoard(areas, BlackMu, WhiteMu);
}

std::string BoardCore::setDeadString(std::string_view inStr, int method) const {
  if (inStr.size() < 2) return {};
  std::string black;
  std::string white;
  // A single letter left over at the end is ignored: "DDQ" yields only "DD". Pairs off the board
  // or on a point without a stone are dropped.
  for (std::size_t i = 0; i + 2 <= inStr.size(); i += 2) {
    const int column = BoardLetterToIndex(inStr[i]);
    const int row = BoardLetterToIndex(inStr[i + 1]);
    if (column < 1 || row < 1 || column > FBoardSize || row > FBoardSize) continue;
    const std::uint8_t stone = selfBoard->At(column - 1, row - 1);
    if (stone == kBlackStone) black += inStr.substr(i, 2);
    if (stone == kWhiteStone) white += inStr.substr(i, 2);
  }
  if (method == 1) return GetGroupHeads(black, FBoardSize);
  if (method == 2) return GetGroupHeads(white, FBoardSize);
  return GetGroupHeads(black, FBoardSize) + GetGroupHeads(white, FBoardSize);
}

}  // namespace qz
