// The shared board core: showing positions of the record by replaying their paths.
#include "boardview/board_core.h"
#include "boardview/board_view_commands.h"
#include "platform/text.h"
#include "record/rules/path_move.h"
#include "record/text/path_text.h"

namespace qz {
namespace {

// Shows a node of the record by clearing the rules board and replaying the path text that leads to
// it, instead of adding or taking back single moves. GotoStep and Undo first move the record, then
// hand its path to ReplayPath, which cuts it into node texts for PlayNodeText, and the stones
// reach selfBoard through PlaceOnRulesBoard. Numbering, redrawing and messages follow once the
// board is right. AddShapeStone is the exception: it adds one stone without a replay.
constexpr int kForward = -3;  // step codes: one move forward, to the end of the line
constexpr int kToLineEnd = -5;

}  // namespace

void BoardCore::PlaceOnRulesBoard(int x, int y, std::uint8_t colour) {
  // Marker rows are tested first because they would also pass the point test, which shifts
  // coordinates down by one. Markers must arrive unshifted.
  if (y >= kFirstMarkerRow && y <= kLastMarkerRow) {
    selfBoard->inStep(x, y, colour, kReplayWay);
  } else if (x >= 1 && y >= 1) {
    selfBoard->inStep(x - 1, y - 1, colour, kReplayWay);
  }
}

void BoardCore::PlayNodeText(std::string_view text, int /*index*/) {
  text = TrimView(text);
  const std::optional<TMoveOfText> move = ReadPathNodeMove(text, FBoardSize);
  // A node whose move cannot be read is skipped whole, including its setup stones.
  if (!move) return;
  if (move->y <= kLastPointRow && isPlaying) {
    LastStepX = move->x;
    LastStepY = move->y;
  }
  PlaceOnRulesBoard(move->x, move->y, move->color);
  selfBoard->CurrentColor = move->color;
  // After a black or white move the turn passes to the other side; other colour values stay as set
  // above.
  if (move->color == kBlackStone || move->color == kWhiteStone) selfBoard->CurrentColor = OpponentOf(move->color);
  for (const TMoveOfText& stone : ReadPathSetupStones(text)) PlaceOnRulesBoard(stone.x, stone.y, stone.color);
}

void BoardCore::ReplayPath(std::string_view path, bool recordShapes) {
  selfBoard->clear();
  // The replay reports every capture of the path again.
  FBlackDead = 0;
  FWhiteDead = 0;
  int index = 0;
  while (!path.empty()) {
    PlayNodeText(CutNextStepNode(path), ++index);
    // One shape per node, even for a node that placed nothing.
    if (recordShapes) history_.Append(getCurrentBoardShape());
  }
}

void BoardCore::Renumber(const TStepNode* current) {
  if (FContinueCount) NewNumericBoard.writeFromString(pu ? PathToCurrent() : std::string());
  else if (FWriteNewMode) NewNumericBoard.writeNewToCurrent(current);
  else NewNumericBoard.writeToCurrent(current);
}

void BoardCore::GotoStep(int index) {
  KeepBoardForDraw();
  FBlackDead = 0;
  FWhiteDead = 0;
  if (!pu) return;
  // Read before the record moves, since the step may change it.
  const bool wasOnInit = pu->isOnInit;
  pu->GotoStep(index);
  const TStepNode* current = pu->GetCurrentStep();
  if (wasOnInit && pu->isOnInit) {
    // Staying on the start leaves a board that already holds something as it is.
    if (selfBoard->isCleared) {
      Renumber(current);
      Redraw();
    }
    return;
  }
  if (pu->isOnInit) {
    selfBoard->clear();
    Renumber(current);
    Redraw();
    Send(std::string(board_command::kPositionChanged));
    return;
  }
  const std::string path = PathToCurrent();
  if (path.empty()) return;
  // The replay appends the shapes of the whole path, so older ones would otherwise be duplicated.
  if (policy_.shapesOnNavigation) history_.Clear();
  ReplayPath(path, policy_.shapesOnNavigation);
  Renumber(current);
  Send(std::string(board_command::kPositionChanged));
  Redraw();
  if (index == kForward && current && !current->nextNode()) Send(std::string(board_command::kEndOfLine));
}

bool BoardCore::Undo() {
  if (!pu || !pu->Undo()) return false;
  KeepBoardForDraw();
  history_.RemoveLast();
  selfBoard->clear();
  if (const TStepNode* current = pu->GetCurrentStep()) {
    // No shapes are recorded here: RemoveLast has already shortened the history to match.
    ReplayPath(PathToCurrent(), false);
    if (FWriteCount) NewNumericBoard.writeToCurrent(current);
    Redraw();
    return true;
  }
  // No replay runs on the empty position, so the turn is set by hand. The result is false here
  // although the record did step back.
  selfBoard->CurrentColor = kBlackStone;
  NewNumericBoard.Clear();
  Redraw();
  return false;
}

std::optional<TTextCut> BoardCore::LoadFromString(std::string_view inStr) {
  if (!pu || TrimView(inStr).empty()) return std::nullopt;
  auto cut = pu->LoadFromString(inStr);
  GotoStep(kToLineEnd);
  return cut;
}

std::string BoardCore::SaveToString() { return pu ? pu->SaveToString() : std::string(); }

void BoardCore::SetComment(std::string_view inStr) {
  if (pu && pu->GetCurrentStep()) pu->AddCurrentComment(inStr);
}

bool BoardCore::AddShapeStone(int x, int y, std::uint8_t colour) {
  if (!pu || x < 0 || y < 0 || x >= FBoardSize || y >= FBoardSize) return false;
  KeepBoardForDraw();
  // The arguments count from 0 and the record from 1: (3, 15) is stored as (4, 16), and
  // PlaceOnRulesBoard shifts it back.
  PlaceOnRulesBoard(x + 1, y + 1, colour);
  pu->AddCurrentShape(static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), colour);
  Redraw();
  return true;
}

}  // namespace qz
