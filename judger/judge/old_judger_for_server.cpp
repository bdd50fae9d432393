/*
 * Counts both sides' territory, prisoners and undecided points for a replayed game, with or
 * without an engine's ownership map. ReceiveStringAndDoJudge replays and lets the judge find the
 * dead stones. On the other path ReceiveString only replays, and FeedOwnerShip then takes off the
 * stones the map calls dead and judges the rest without further removal. Both paths share oriBoard
 * and the prisoner counts blackChi and whiteChi. The AI and Alias counts read the map and oriBoard
 * directly, so they need both to be set.
 */
#include "judger/judge/old_judger_for_server.h"

#include <cmath>
#include <cstdlib>

#include "judger/judge/do_judge.h"
#include "judger/judge/record_replay.h"
#include "judger/judge_error.h"
#include "record/rules/stone_grid.h"
#include "platform/text.h"

namespace qz {
namespace {

// Scales ownership between -1 and 1 to the percent in which the dead and territory limits are
// given.
constexpr double kPercent = 100;
// Ownership limits of the alias counts: a whole point above the first, half a point from the
// second to the first inclusive.
constexpr double kAliasWhole = 0.5;
constexpr double kAliasHalf = 0.3;
constexpr double kStoneBalanceOwnership = 0.6;

int CheckedSize(int inSize) {
  if (inSize < 1 || inSize > kMaxBoardSize) throw JudgeError("A board cannot have " + std::to_string(inSize) + " lines");
  return inSize;
}

// Copies the points of from that lie on to.
void CopyOver(const TSqureBoard& from, TSqureBoard& to) {
  // Points of to outside the common extent keep their old values.
  for (std::size_t y = 0; y < from.size() && y < to.size(); ++y)
    for (std::size_t x = 0; x < from[y].size() && x < to[y].size(); ++x) to[y][x] = from[y][x];
}

int CountValue(const TSqureBoard& board, int value) {
  int count = 0;
  for (const TSingleLine& row : board)
    for (std::uint8_t v : row) count += v == value ? 1 : 0;
  return count;
}

// Stones of colour in before that are no longer on after.
int CountGone(const TSqureBoard& before, const TSqureBoard& after, int colour) {
  // Only points that became empty count; a point that changed colour does not.
  int count = 0;
  for (std::size_t y = 0; y < before.size() && y < after.size(); ++y)
    for (std::size_t x = 0; x < before[y].size() && x < after[y].size(); ++x)
      count += before[y][x] == colour && after[y][x] == 0 ? 1 : 0;
  return count;
}

}  // namespace

// Works backwards from the end: "B[PD];W[QD];" loses its ";" and "]", which leaves "W[QD" last,
// and the fourth character from the end is the colour letter. Text of another shape, an empty one
// included, answers black.
std::uint8_t LastMoveColorOf(std::string_view recordText) {
  std::string_view text = TrimView(recordText);
  if (text.size() <= 3 || !text.ends_with(';')) return kBlackStone;
  text = TrimView(text.substr(0, text.size() - 1));
  if (!text.ends_with(']')) return kBlackStone;
  text = TrimView(text.substr(0, text.size() - 1));
  return text.size() > 3 && text[text.size() - 4] == 'W' ? kWhiteStone : kBlackStone;
}

int OwnershipTerritoryThreshold(int boardSize) {
  switch (boardSize) {
    case 19: return 55;
    case 13: return 57;
    case 9: return 60;
    default: return 70;
  }
}

void TOldJudgerForServer::CreateBoard(int inSize) {
  // A refused size throws before any member changes. Clearing the position and the map below makes
  // the AI counts 0 until new ones arrive.
  _BoardSize = CheckedSize(inSize);
  AIFinal = MakeSqureBoard(_BoardSize);
  MuBoard = MakeSqureBoard(_BoardSize);
  FreeSqureBoard(oriBoard);
  FCurrentOwnerShip.clear();
  blackChi = 0;
  whiteChi = 0;
}

// An unchanged size keeps the result boards with their contents. A new size replaces only those
// two boards; the position, map and prisoners stay.
void TOldJudgerForServer::ResetSize(int inSize) {
  if (inSize == _BoardSize) return;
  _BoardSize = CheckedSize(inSize);
  AIFinal = MakeSqureBoard(_BoardSize);
  MuBoard = MakeSqureBoard(_BoardSize);
}

void TOldJudgerForServer::Replay(std::string_view inStr) {
  TReplayedGame game = ReplayRecordText(inStr, _BoardSize);
  // A text that is no game (unreadable nodes, moves off the board or onto stones) is refused
  // rather than judged as the part of it the board happened to take.
  if (!WholeGame(game)) throw JudgeError("The moves are not a game that can be played on this board");
  oriBoard = std::move(game.Position);
  // Prisoners belong to the capturer, so the colours cross: captured white stones are black's.
  blackChi = game.WhiteDead;
  whiteChi = game.BlackDead;
}

void TOldJudgerForServer::ReceiveString(std::string_view inStr) {
  ftmpBlackD = 0;
  ftmpWhiteD = 0;
  blackChi = 0;
  whiteChi = 0;
  fCurrentColor = LastMoveColorOf(inStr);
  Replay(inStr);
}

void TOldJudgerForServer::ReceiveStringAndDoJudge(std::string_view inStr) {
  blackChi = 0;
  whiteChi = 0;
  Replay(inStr);
  MakeJudge(oriBoard);
}

void TOldJudgerForServer::MakeJudge(const TSqureBoard& inBoard) {
  TDoJudge judger(inBoard);
  judger.DoTheJudge();
  CopyOver(judger.GetMuResult(), MuBoard);
  CopyOver(judger.GetFinalBoard(), AIFinal);
  // The dead are the stones of oriBoard missing from AIFinal, so AIFinal must be filled first and
  // inBoard should be the same position as oriBoard. With 30 points, 4 dead white stones and 2
  // prisoners black has 36.
  const int deadBlack = CountGone(oriBoard, AIFinal, kBlackStone);
  const int deadWhite = CountGone(oriBoard, AIFinal, kWhiteStone);
  FBlackMu = CountValue(MuBoard, kBlackStone) + deadWhite + blackChi;
  FwhiteMu = CountValue(MuBoard, kWhiteStone) + deadBlack + whiteChi;
  FNotDefined = judger.NotDefined();
}

void TOldJudgerForServer::MakeJudgeOnlyForBoard(const TSqureBoard& inBoard) {
  TDoJudge judger(inBoard);
  judger.DoTheJudgeWithOutClear();
  CopyOver(judger.GetMuResult(), MuBoard);
  CopyOver(judger.GetFinalBoard(), AIFinal);
  // The removed stones are added here and moved into the prisoners only afterwards; the other
  // order would count them twice. With 3 removed white stones, 40 points and 2 prisoners black has
  // 45, and blackChi becomes 5. As the prisoners grow with each call, a further map for the same
  // game needs a new replay first.
  FBlackMu = ftmpWhiteD + CountValue(MuBoard, kBlackStone) + blackChi;
  FwhiteMu = ftmpBlackD + CountValue(MuBoard, kWhiteStone) + whiteChi;
  blackChi += ftmpWhiteD;
  whiteChi += ftmpBlackD;
  FNotDefined = judger.NotDefined();
}

void TOldJudgerForServer::FeedOwnerShip(const TSingleSqure& inShip) {
  FCurrentOwnerShip = inShip;
  RemoveDeadByOwnership();
  MakeJudgeOnlyForBoard(fPureBoard);
}

void TOldJudgerForServer::FeedBoardAndOwnerShip(const TSqureBoard& inBoard, const TSingleSqure& inShip) {
  // A bare board brings no captures, so the prisoners afterwards are just the stones the map
  // removes.
  blackChi = 0;
  whiteChi = 0;
  oriBoard = inBoard;
  FeedOwnerShip(inShip);
}

template <typename Visit>
void TOldJudgerForServer::ForEachOwnedPoint(Visit visit) const {
  // Visits only points that both the map and the position cover.
  for (std::size_t y = 0; y < FCurrentOwnerShip.size() && y < oriBoard.size(); ++y)
    for (std::size_t x = 0; x < FCurrentOwnerShip[y].size() && x < oriBoard[y].size(); ++x)
      visit(static_cast<double>(FCurrentOwnerShip[y][x]), oriBoard[y][x]);
}

// The position keeps the ownership square's extent; a point the square covers but the replayed
// position does not is empty.
void TOldJudgerForServer::RemoveDeadByOwnership() {
  ftmpBlackD = 0;
  ftmpWhiteD = 0;
  fPureBoard = MakeSqureBoard(static_cast<int>(FCurrentOwnerShip.size()));
  for (std::size_t y = 0; y < FCurrentOwnerShip.size() && y < oriBoard.size(); ++y)
    for (std::size_t x = 0; x < FCurrentOwnerShip[y].size() && x < oriBoard[y].size() && x < fPureBoard[y].size(); ++x) {
      // Positive ownership is black's, so a white stone is dead at a high positive value and a
      // black one at a low negative value. A value exactly at the limit is already dead.
      const double o = static_cast<double>(FCurrentOwnerShip[y][x]) * kPercent;
      const std::uint8_t stone = oriBoard[y][x];
      if (stone == kWhiteStone && o >= kOwnershipDeadPercent) {
        ++ftmpWhiteD;
      } else if (stone == kBlackStone && o <= -kOwnershipDeadPercent) {
        ++ftmpBlackD;
      } else {
        fPureBoard[y][x] = stone;
      }
    }
}

int TOldJudgerForServer::NotDefinedFromAI() const {
  int count = 0;
  ForEachOwnedPoint([&](double v, std::uint8_t stone) {
    // Strictly below the limit, and empty points only: a stone is never undecided here.
    count += stone == 0 && std::abs(v * kPercent) < kOwnershipDeadPercent ? 1 : 0;
  });
  return count;
}

int TOldJudgerForServer::AIBlackMu() const {
  if (FCurrentOwnerShip.empty() || oriBoard.empty()) return 0;
  const int a = OwnershipTerritoryThreshold(static_cast<int>(oriBoard.size()));
  int count = 0;
  // A white stone on black's point counts as a point here. If it was removed as dead, it counts
  // once more through blackChi, as territory scoring wants.
  ForEachOwnedPoint([&](double v, std::uint8_t stone) { count += v * kPercent >= a && stone != kBlackStone ? 1 : 0; });
  return count + blackChi;
}

int TOldJudgerForServer::AIWhiteMu() const {
  if (FCurrentOwnerShip.empty() || oriBoard.empty()) return 0;
  const int a = OwnershipTerritoryThreshold(static_cast<int>(oriBoard.size()));
  int count = 0;
  ForEachOwnedPoint([&](double v, std::uint8_t stone) { count += v * kPercent <= -a && stone != kWhiteStone ? 1 : 0; });
  return count + whiteChi;
}

// Black stones on firmly black points minus white stones on firmly white ones: 100 against 97
// gives 3. Stones whose ownership is weaker or the opponent's are left out.
int TOldJudgerForServer::GetStoneBalance() const {
  int balance = 0;
  ForEachOwnedPoint([&](double v, std::uint8_t stone) {
    if (stone == kBlackStone && v >= kStoneBalanceOwnership) ++balance;
    if (stone == kWhiteStone && v <= -kStoneBalanceOwnership) --balance;
  });
  return balance;
}

float TOldJudgerForServer::AliasBlackMu() const {
  float mu = 0;
  ForEachOwnedPoint([&](double v, std::uint8_t stone) {
    if (stone == kBlackStone) return;
    if (v > kAliasWhole) mu += 1;
    else if (v >= kAliasHalf) mu += 0.5F;
  });
  // Only the side with more firm stones gets the surplus, and prisoners play no part. With 50
  // whole points, 4 half points and a balance of 3 black has 55 and white adds nothing for stones.
  const int balance = GetStoneBalance();
  return balance >= 0 ? mu + static_cast<float>(balance) : mu;
}

float TOldJudgerForServer::AliasWhiteMu() const {
  float mu = 0;
  ForEachOwnedPoint([&](double v, std::uint8_t stone) {
    if (stone == kWhiteStone) return;
    if (v < -kAliasWhole) mu += 1;
    else if (v <= -kAliasHalf) mu += 0.5F;
  });
  const int balance = GetStoneBalance();
  return balance <= 0 ? mu + static_cast<float>(-balance) : mu;
}

// Half the rounded difference (halves to even), plus half the board's points and the handicap
// correction on the three standard sizes.
float TOldJudgerForServer::AreaEstimate(float difference, float handicapSign) const {
  // On 19 lines a difference of 7.5 rounds to 8, and 4 + 180.5 gives black 184.5. A handicap of 2
  // lowers that to 183.5. Other board sizes return the 4 alone, which is half the lead and not an
  // area.
  const float half = std::nearbyint(difference) / 2;
  const int size = static_cast<int>(oriBoard.size());
  if (size != 19 && size != 13 && size != 9) return half;
  float estimate = half + static_cast<float>(size * size) / 2;
  if (fHandi > 0) estimate += handicapSign * static_cast<float>(fHandi) / 2;
  return estimate;
}

float TOldJudgerForServer::AIBlackZi() const {
  if (FCurrentOwnerShip.empty() || oriBoard.empty()) return 0;
  return AreaEstimate(AliasBlackMu() - std::abs(AliasWhiteMu()), -1);
}

float TOldJudgerForServer::AIWhiteZi() const {
  if (FCurrentOwnerShip.empty() || oriBoard.empty()) return 0;
  // The negated difference and the opposite handicap sign mirror black's estimate: 176.5 against
  // 184.5, together the 361 points of the board.
  return AreaEstimate(-(AliasBlackMu() - std::abs(AliasWhiteMu())), 1);
}

}  // namespace qz
