// The weak move chooser of the judging board and its two move checks.
#include <optional>
#include <utility>

#include "judger/analysis/board/trial_moves.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// The chooser's pass: x 250 (the replay plays it as the stoneless row 250).
constexpr std::uint8_t kChosenPass = 250;
// The rank at which the chooser plays on the liberties of dragons that are not in atari.
constexpr std::uint8_t kStrongRank = 25;
// The chooser type that plays anywhere but the own true eyes, away from a forbidden row/column.
constexpr std::uint8_t kAnywhereType = 2;

using Point = std::pair<std::uint8_t, std::uint8_t>;

int RandomBelow(std::size_t n) {
  return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(ChooserRandom());
}

// The liberties of a dragon as counted now.
TPointSet LibertiesOf(TDragon& dragon) {
  TPointSet liberties;
  if (dragon.Qi() == 255) return liberties;
  for (std::size_t i = 0; i + 1 < dragon.QisData().size(); i += 2) {
    PointSetAdd(dragon.QisData()[i], dragon.QisData()[i + 1], liberties);
  }
  return liberties;
}

// The liberties of dragons with more than one liberty (strong rank), or the liberty of each
// dragon in atari at which the trial answers wanted.
TPointSet DragonCandidates(TAIaliasRealBoard& board, const std::vector<TDragon*>& dragons, std::uint8_t rank,
                           std::uint8_t colour, bool wanted) {
  TPointSet candidates;
  for (TDragon* dragon : dragons) {
    const TPointSet liberties = LibertiesOf(*dragon);
    const std::size_t count = liberties.size() / 2;
    if (rank == kStrongRank) {
      if (count > 1) PointSetAddAll(liberties, candidates);
    } else if (count == 1 && board.inStepCheck(liberties[0], liberties[1], colour, kReplayWay) == wanted) {
      PointSetAdd(liberties[0], liberties[1], candidates);
    }
  }
  return candidates;
}

// Draws the pairs of candidates at random without putting them back until accept answers true.
template <typename Accept>
std::optional<Point> DrawUntil(TPointSet candidates, Accept accept) {
  while (candidates.size() >= 2) {
    const std::size_t pick = 2 * static_cast<std::size_t>(RandomBelow(candidates.size() / 2));
    const Point point{candidates[pick], candidates[pick + 1]};
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick),
                     candidates.begin() + static_cast<std::ptrdiff_t>(pick) + 2);
    if (accept(point)) return point;
  }
  return std::nullopt;
}

}  // namespace

std::mt19937& ChooserRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

bool TAIaliasRealBoard::GetStupidStep(std::uint8_t inColor, std::uint8_t& x, std::uint8_t& y, std::uint8_t rank,
                                      std::uint8_t pPoint, std::uint8_t theType) {
  const int forbiddenColumn = pPoint == kNoCoordinate ? -1 : pPoint >> 4;
  const int forbiddenRow = pPoint == kNoCoordinate ? -1 : pPoint & 0x0F;
  x = kNoCoordinate;
  y = kNoCoordinate;
  const auto legal = [&](Point p) { return inStepCheck(p.first, p.second, inColor, kReplayWay); };
  const auto play = [&](Point p) {
    x = p.first;
    y = p.second;
    inStep(x, y, inColor, kReplayWay);
    return false;
  };
  // The last resort: a random empty point that is legal; nothing when none is.
  const auto playRandomLegal = [&] {
    if (const auto p = DrawUntil(EmptyPointsOfBoard(Board()), legal)) play(*p);
    return false;
  };
  const auto playFirstLegal = [&](const TPointSet& candidates) {
    const auto p = DrawUntil(candidates, legal);
    if (p) play(*p);
    return p.has_value();
  };

  if (Dragons.empty()) {
    // An empty board: black opens anywhere, white waits.
    if (inColor != 1) return false;
    playRandomLegal();
    if (x != kNoCoordinate) CurrentColor = 2;
    return false;
  }

  if (theType == kAnywhereType) {
    TPointSet candidates;
    const TPointSet eyes = inColor == 1 ? blackPointsInTrueEyes() : whitePointsInTrueEyes();
    const TPointSet empty = EmptyPointsOfBoard(Board());
    for (std::size_t i = 0; i + 1 < empty.size(); i += 2) {
      if (!PointSetContains(empty[i], empty[i + 1], eyes)) PointSetAdd(empty[i], empty[i + 1], candidates);
    }
    const auto p = DrawUntil(candidates, [&](Point q) {
      if (q.first == forbiddenColumn || q.second == forbiddenRow) return false;
      return inStepCheck(q.first, q.second, inColor, 0);
    });
    if (p) return play(*p);
    inStep(0, kMarkerRowW, inColor, kReplayWay);
    x = kChosenPass;
    y = 0;
    return false;
  }

  std::vector<TDragon*> own;
  std::vector<TDragon*> opponent;
  for (const auto& dragon : Dragons) (dragon->Color() == inColor ? own : opponent).push_back(dragon.get());
  if (opponent.empty()) return false;

  TPointSet opponentLiberties;
  for (TDragon* dragon : opponent) PointSetAddAll(LibertiesOf(*dragon), opponentLiberties);

  // Attack: the captures of dragons in atari (or, at the strong rank, any liberty of the others).
  const TPointSet attack = DragonCandidates(*this, opponent, rank, inColor, true);
  if (!attack.empty()) return playFirstLegal(attack) ? false : playRandomLegal();
  // Defence of the own dragons, then any liberty of the opponent.
  if (!own.empty() && playFirstLegal(DragonCandidates(*this, own, rank, inColor, true))) return false;
  if (playFirstLegal(opponentLiberties)) return false;
  return playRandomLegal();
}

bool TAIaliasRealBoard::CheckCanStepIn(int inX, int inY, int& Reason, std::uint8_t inColor) {
  if (inX == 0 || inY == 0) return true;
  if (inX < 0 || inY < 0 || inX > BoardSize() || inY > BoardSize()) {
    Reason = 5;
    return false;
  }
  if (inColor != 0 && inColor != CurrentColor) {
    Reason = 1;
    return false;
  }
  TSqureBoard trial = Board();
  int captured = 0;
  const int stone = CurrentColor == 1 ? 2 : 1;
  if (PlayStoneOnBoard(inX - 1, inY - 1, stone, trial, captured)) return true;
  Reason = 2;
  return false;
}

bool TAIaliasRealBoard::CheckDifference(TPointSet blackDiff, TPointSet whiteDiff, TLoosePatternList& OutList) {
  if ((blackDiff.empty() && whiteDiff.empty()) || LoosePatterns.empty()) return false;
  const auto collect = [&](TPointSet& diff, int colour) {
    for (const auto& pattern : LoosePatterns) {
      if (diff.empty()) return;
      if (pattern->Color() == colour && pattern->CheckPointsIn(diff) != 0) OutList.push_back(pattern.get());
    }
  };
  collect(blackDiff, 1);
  collect(whiteDiff, 2);
  bool deadFound = false;
  for (TLoosePattern* pattern : OutList) {
    ReCalcPattern(pattern);
    if (pattern->Live() == TLiveStatus::LSDead) deadFound = true;
  }
  return deadFound;
}

}  // namespace qz
