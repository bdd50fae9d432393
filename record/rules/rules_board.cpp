#include "record/rules/rules_board.h"

#include "record/rules/area_count.h"
#include "record/rules/dead_groups.h"
#include "record/rules/handicap_points.h"
#include "record/rules/point_items.h"

namespace qz {
namespace {

constexpr int kSmallestHandicapBoard = 10;
constexpr int kHandicapEdge = 3;

bool IsStoneColour(std::uint8_t colour) { return colour == kBlackStone || colour == kWhiteStone; }

// The answer after its first blank, or the whole answer when it has none.
std::string AnswerRest(const std::string& answer) {
  const std::size_t blank = answer.find(' ');
  return blank == std::string::npos ? answer : answer.substr(blank + 1);
}

}  // namespace

TaliasRealBoard::TaliasRealBoard(int inSize) : grid_(inSize) {}

void TaliasRealBoard::Send(std::string& message) {
  if (OnMessage) OnMessage(message);
}

std::string TaliasRealBoard::AskRepetition() {
  std::string question = "6";
  if (!OnMessage) return {};
  OnMessage(question);
  return question;
}

void TaliasRealBoard::SendCaptureReport(std::uint8_t colour, int captured) {
  if (OnMessage) Send((colour == kBlackStone ? "22 W " : "22 B ") + std::to_string(captured));
}

int TaliasRealBoard::PlaceAndCapture(int cell, std::uint8_t colour, PointChain& captured) {
  grid_.SetCell(cell, colour);
  captured.count = 0;
  PointChain group;
  for (const int next : grid_.Neighbours(cell)) {
    const std::uint8_t value = grid_.AtCell(next);
    if (!IsStoneColour(value) || value == colour) continue;
    if (grid_.CollectChain(next, group, true)) continue;
    // A group seen again from another side is already off the board and is not counted twice.
    grid_.Fill(group, kEmptyPoint);
    for (int i = 0; i < group.count; ++i)
      captured.cells[static_cast<std::size_t>(captured.count++)] = group.cells[static_cast<std::size_t>(i)];
  }
  return captured.count;
}

bool TaliasRealBoard::inStep(int x, int y, std::uint8_t inColor, int theWay) {
  if (y == kHandicapRow) return PlaceHandicap(x, inColor);
  if (y >= kFirstMarkerRow && y <= kLastMarkerRow) {
    recordString.clear();
    return true;
  }
  if (!IsStoneColour(inColor)) return false;
  return PlayStone(x, y, inColor, theWay, PlacementNotice::Announce);
}

bool TaliasRealBoard::PlaceHandicap(int stones, std::uint8_t inColor) {
  // A handicap node captures nothing, so the capture record is emptied whether or not the
  // stones can be placed.
  recordString.clear();
  HandicapLayout layout;
  if (!IsStoneColour(inColor)) return false;
  if (BoardSize() < kSmallestHandicapBoard || !HandicapPoints(BoardSize(), stones, kHandicapEdge, layout)) {
    Send("1");
    return false;
  }
  for (int i = 0; i < layout.count; ++i)
    grid_.Set(layout.points[static_cast<std::size_t>(i)].x, layout.points[static_cast<std::size_t>(i)].y, inColor);
  isCleared = false;
  return true;
}

bool TaliasRealBoard::PlayStone(int x, int y, std::uint8_t inColor, int theWay, PlacementNotice notice) {
  // Every move empties the capture record first, also one refused for its point; only a
  // refusal by the owner's answer gives it back.
  std::string oldRecord = std::move(recordString);
  recordString.clear();
  if (!grid_.OnBoard(x, y)) return false;
  const int cell = grid_.Cell(x, y);
  if (grid_.AtCell(cell) != kEmptyPoint) {
    Send("1");
    return false;
  }
  PointChain captured;
  const int taken = PlaceAndCapture(cell, inColor, captured);
  if (taken == 1) AppendChainItems(recordString, grid_, captured);
  if (notice == PlacementNotice::Announce && OnMessage) {
    std::string placed = "23 ";
    AppendChainItems(placed, grid_, captured);
    Send(placed);
  }

  // Every refusal leaves the stones as they were before the call.
  const auto refuse = [&](const char* code) {
    grid_.SetCell(cell, kEmptyPoint);
    Send(code);
    return false;
  };
  const auto refuseByAnswer = [&](const std::string& answer, const char* code) {
    grid_.SetCell(cell, kEmptyPoint);
    recordString = std::move(oldRecord);
    Send(code + AnswerRest(answer));
    return false;
  };

  if (taken > 0) {
    if (theWay != kReplayWay) {
      const std::string answer = AskRepetition();
      if (!answer.empty()) {
        grid_.Fill(captured, OpponentOf(inColor));
        return refuseByAnswer(answer, "8 ");
      }
      isCleared = false;
    }
    SendCaptureReport(inColor, taken);
    return true;
  }

  PointChain own;
  const bool hasLiberty = grid_.CollectChain(cell, own, true);
  if (theWay == kReplayWay) {
    // A recorded move stands as it was played: a group it leaves without a liberty takes its
    // own life, as every program that replays the record shows it, and counts as captured.
    if (!hasLiberty) {
      TakeOwnLife(own);
      SendCaptureReport(OpponentOf(inColor), own.count);
    }
    if (RuleType != 0) isCleared = false;
    return true;
  }
  if (!hasLiberty) {
    if (own.count == 1) return refuse("3");
    if (RuleType == 0) return refuse("1");
    // Rules that allow it: the group takes its own life.
    TakeOwnLife(own);
    const std::string answer = AskRepetition();
    if (!answer.empty()) {
      grid_.Fill(own, inColor);
      return refuseByAnswer(answer, "7 ");
    }
    SendCaptureReport(OpponentOf(inColor), own.count);
    isCleared = false;
    return true;
  }
  const std::string answer = AskRepetition();
  if (!answer.empty()) return refuseByAnswer(answer, "7 ");
  isCleared = false;
  return true;
}

void TaliasRealBoard::TakeOwnLife(const PointChain& own) {
  Send("4");
  grid_.Fill(own, kEmptyPoint);
  Send("5");
}

bool TaliasRealBoard::inStepCheck(int x, int y, std::uint8_t inColor, int /*theWay: every path asks*/) {
  if (y >= kFirstMarkerRow && y <= kLastMarkerRow) return true;
  if (!IsStoneColour(inColor) || !grid_.OnBoard(x, y)) return false;
  return TryStone(x, y, inColor);
}

bool TaliasRealBoard::TryStone(int x, int y, std::uint8_t inColor) {
  const int cell = grid_.Cell(x, y);
  if (grid_.AtCell(cell) != kEmptyPoint) return false;
  PointChain captured;
  PointChain own;
  bool allowed = false;
  if (PlaceAndCapture(cell, inColor, captured) > 0 || grid_.CollectChain(cell, own, true)) {
    allowed = AskRepetition().empty();
  } else if (own.count > 1 && RuleType != 0) {
    grid_.Fill(own, kEmptyPoint);
    allowed = AskRepetition().empty();
    grid_.Fill(own, inColor);
  }
  grid_.Fill(captured, OpponentOf(inColor));
  grid_.SetCell(cell, kEmptyPoint);
  return allowed;
}

int TaliasRealBoard::StartRemove(int x, int y) { return RemoveDeadGroup(grid_, RemovedString, x, y); }

int TaliasRealBoard::UndoRemove() { return RestoreLastGroup(grid_, RemovedString); }

int TaliasRealBoard::UndoRemove(const std::string& inStr) { return RestoreGroupWith(grid_, RemovedString, inStr); }

int TaliasRealBoard::CheckUndoRemove(const std::string& inStr) const { return GroupCountWith(RemovedString, inStr); }

std::string TaliasRealBoard::UndoRemoveAll() { return RestoreAllGroups(grid_, RemovedString); }

void TaliasRealBoard::clear() {
  grid_.Clear();
  CurrentColor = 1;
  isCleared = true;
}

void TaliasRealBoard::CopyBoardOut(TSqureBoard& sBoard) const { grid_.CopyTo(sBoard); }

void TaliasRealBoard::CopyOutBoard(TSqureBoard& OutBoard) const {
  OutBoard = MakeSqureBoard(BoardSize());
  grid_.CopyTo(OutBoard);
}

void TaliasRealBoard::OutAreaBoard(TSqureBoard& sBoard, int& BlackMu, int& WhiteMu) const {
  MarkAreas(grid_, RemovedString, sBoard, BlackMu, WhiteMu);
}

}  // namespace qz
