/*
 * Keeps one ownership value per point, scaled by 100, and derives area counts, territory counts,
 * dead stones, a final position and the undecided points from it. Positive values lean to black
 * and negative ones to white, and a side owns a point only once the value reaches
 * kOwnershipThreshold in its direction. Nothing is cached: results follow the last SetAN and,
 * where stones matter, the stones now on the board.
 */
#include "judger/judging_board.h"

#include <cmath>

#include "judger/analysis/board/board_access.h"

// The judging board's ownership and policy data and the counts derived from them.
namespace qz {

// The loops are bounded by FAN's own rows, so an empty or smaller FAN just visits fewer points,
// and OnBoard drops entries beyond the board. Coordinates are zero-based.
template <typename Visit>
void TAIaliasRealBoard::ForEachOwnedPoint(Visit visit) const {
  for (std::size_t y = 0; y < FAN.size(); ++y)
    for (std::size_t x = 0; x < FAN[y].size(); ++x)
      if (grid_.OnBoard(static_cast<int>(x), static_cast<int>(y)))
        visit(static_cast<int>(x), static_cast<int>(y), FAN[y][x]);
}

void TAIaliasRealBoard::SetAN(const TSingleSqure& value) {
  FAN = value;
  // Computed in double: 0.57f times 100 is then 57 and not a hair below it.
  for (TDynSingle& row : FAN)
    for (float& a : row) a = static_cast<float>(static_cast<double>(a) * 100.0);
}

int TAIaliasRealBoard::BlackC() const {
  int count = 0;
  ForEachOwnedPoint([&](int, int, float a) { count += a >= kOwnershipThreshold ? 1 : 0; });
  return count;
}

int TAIaliasRealBoard::WhiteC() const {
  int count = 0;
  ForEachOwnedPoint([&](int, int, float a) { count += a <= -kOwnershipThreshold ? 1 : 0; });
  return count;
}

int TAIaliasRealBoard::AIBlackMu() const {
  int count = 0;
  ForEachOwnedPoint([&](int x, int y, float a) {
    if (a < kOwnershipThreshold) return;
    const std::uint8_t stone = At(x, y);
    // A white stone on a black-owned point counts 2, one for the point and one for the prisoner:
    // three empty points and one such stone give 5. Black's own stones add nothing, unlike in
    // BlackC.
    count += stone == kWhiteStone ? 2 : stone == kEmptyPoint ? 1 : 0;
  });
  return count;
}

int TAIaliasRealBoard::AIWhiteMu() const {
  int count = 0;
  ForEachOwnedPoint([&](int x, int y, float a) {
    if (a > -kOwnershipThreshold) return;
    const std::uint8_t stone = At(x, y);
    count += stone == kBlackStone ? 2 : stone == kEmptyPoint ? 1 : 0;
  });
  return count;
}

int TAIaliasRealBoard::AIBlackDead() const {
  int count = 0;
  ForEachOwnedPoint([&](int x, int y, float a) { count += a <= -kOwnershipThreshold && At(x, y) == kBlackStone; });
  return count;
}

int TAIaliasRealBoard::AIWhiteDead() const {
  int count = 0;
  ForEachOwnedPoint([&](int x, int y, float a) { count += a >= kOwnershipThreshold && At(x, y) == kWhiteStone; });
  return count;
}

void TAIaliasRealBoard::GetAIFinalBoard(TSqureBoard& OutBoard) const {
  ForEachOwnedPoint([&](int x, int y, float a) {
    // Points that are skipped keep whatever OutBoard held before.
    if (!OnSquare(OutBoard, x, y)) return;
    const std::uint8_t stone = At(x, y);
    const bool dead = (stone == kWhiteStone && a >= kOwnershipThreshold) ||
                      (stone == kBlackStone && a <= -kOwnershipThreshold);
    OutBoard[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = dead ? kEmptyPoint : stone;
  });
}

TPointSet TAIaliasRealBoard::GetAINotSureData() const {
  TPointSet points;
  ForEachOwnedPoint([&](int x, int y, float a) {
    if (At(x, y) != kEmptyPoint || !(std::abs(a) < kOwnershipThreshold)) return;
    points.push_back(static_cast<std::uint8_t>(x));
    points.push_back(static_cast<std::uint8_t>(y));
  });
  return points;
}

}  // namespace qz
