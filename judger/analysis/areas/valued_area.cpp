/*
 * Holds the points, bounding box and parent dragons of one region and derives its open point and
 * eye status on demand. The points and parents have to be in place before EyeStatus is called,
 * because a decided status is kept and adding data does not clear it. Colours and influence come
 * through callbacks, and the lookups answer with sentinels or empty results when these are not
 * set. The eye rules work on this object and fill its fake points, which is why GetFakePoints asks
 * for the status first.
 */
#include "judger/analysis/areas/valued_area.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/diagonal_steps.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/areas/eye_status_rules.h"
#include "judger/analysis/shapes/shape_names.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

using enum TPositionClass;

// The influence value with which a point reads as a stone.
constexpr int kStoneValue = kBlackStoneValue;
// The influence value InfluenceAt gives when there is nothing to read.
constexpr int kNoInfluence = -3333;

// The neighbours of a point of a several-point region, in the order the open-point search tries
// them for its position class (left, right, up, down as steps).
std::span<const TStep> OpenSearchSteps(TPositionClass place) {
  // Static storage is required: the function returns a span, which would dangle if it pointed at
  // local arrays.
  static constexpr TStep kLeft{-1, 0}, kRight{1, 0}, kUp{0, -1}, kDown{0, 1};
  static constexpr std::array<TStep, 3> kFirstColumn{kUp, kDown, kRight};
  static constexpr std::array<TStep, 3> kFirstRow{kLeft, kRight, kDown};
  static constexpr std::array<TStep, 3> kLastColumn{kUp, kDown, kLeft};
  static constexpr std::array<TStep, 3> kLastRow{kLeft, kRight, kUp};
  static constexpr std::array<TStep, 4> kInside{kLeft, kRight, kDown, kUp};
  switch (place) {
    case FirstColumn: return kFirstColumn;
    case FirstRow: return kFirstRow;
    case LastColumn: return kLastColumn;
    case LastRow: return kLastRow;
    case Inside: return kInside;
    default: return {};  // corner points are skipped
  }
}


}  // namespace

// Replaces the points, while the box limits are merged with their current values. An odd trailing
// value is dropped: seven values give three points.
void TValuedArea::AddData(const TPointSet& inData) {
  if (inData.size() < 2) return;
  TheData.assign(inData.begin(), inData.begin() + static_cast<std::ptrdiff_t>(inData.size() / 2 * 2));
  FCount = PointCount(TheData);
  for (std::size_t i = 0; i + 1 < TheData.size(); i += 2) {
    FML = std::min(FML, TheData[i]);
    FMR = std::max(FMR, TheData[i]);
    FMT = std::min(FMT, TheData[i + 1]);
    FMB = std::max(FMB, TheData[i + 1]);
  }
}

// Adding the same dragon twice has no effect, which matters because the eye rules branch on the
// number of parents.
void TValuedArea::AddParent(TDragon* inDragon) {
  if (std::find(ParentDragons.begin(), ParentDragons.end(), inDragon) == ParentDragons.end())
    ParentDragons.push_back(inDragon);
}

int TValuedArea::Count() {
  // Zero doubles as the mark for not yet counted, so an empty area is simply counted again on each
  // call.
  if (FCount == 0) FCount = PointCount(TheData);
  return FCount;
}

std::uint16_t TValuedArea::GetPoint(int i) const {
  if (i < 0 || i >= PointCount(TheData)) return kNoPoint;
  const auto at = static_cast<std::size_t>(i) * 2;
  return PackPoint(TheData[at], TheData[at + 1]);
}

// Each call fetches the influence board anew through the callback, so code that needs many values
// should fetch once, as GetOpenPoint does.
int TValuedArea::InfluenceAt(int x, int y) const {
  if (x == kNoCoordinate || y == kNoCoordinate || !OnGetBigBoard) return kNoInfluence;
  TSqureSmallInt influence;
  OnGetBigBoard(influence);
  return BigValueAt(influence, x, y);
}

int TValuedArea::StonesCount() const {
  int stones = 0;
  for (const TDragon* d : ParentDragons) stones += d->Count();
  return stones;
}

const TSqureBoard& TValuedArea::FetchBoard() const { return BoardFrom(OnGetBoard); }

TPointSet TValuedArea::GetFakePoints() {
  // The status is requested before FFakePoints is read, because deciding it is what fills the
  // list.
  if (!OnGetBoard || EyeStatus() != TEyeStatus::ESFake) return {};
  return FFakePoints;
}

// Gives the diagonal neighbours that lie on the board, and only for a one-point region; larger
// regions and a missing board yield an empty set.
TPointSet TValuedArea::GetCornerPoints() const {
  TPointSet corners;
  const TSqureBoard& board = FetchBoard();
  if (PointCount(TheData) != 1 || board.empty()) return corners;
  const int x = TheData[0];
  const int y = TheData[1];
  for (const TStep s : DiagonalSteps(GetPointPosition(x, y, MaxIndexOf(board)), TDiagonalOrder::Corner))
    if (OnSquare(board, x + s.dx, y + s.dy)) PointSetAdd(x + s.dx, y + s.dy, corners);
  return corners;
}

// Finds one point through which the region leads outside. A one-point region looks for a neighbour
// that is not a stone, a larger one for a neighbour outside its own influence.
void TValuedArea::GetOpenPoint() {
  // A found point is kept for good; a failed search leaves 255 in both coordinates.
  if (OpenPoint.x != kNoCoordinate && OpenPoint.y != kNoCoordinate) return;
  OpenPoint = {255, 255};
  if (!OnGetBigBoard || TheData.empty()) return;
  TSqureSmallInt influence;
  OnGetBigBoard(influence);
  const int maxIndex = (FBZ > 0 ? FBZ : static_cast<int>(influence.size())) - 1;
  const auto found = [&](int x, int y) {
    OpenPoint = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
  };

  if (Count() == 1) {
    // With two or more ways out no single point can be named.
    if (FOpenPoints >= 2) return;
    const int x = TheData[0];
    const int y = TheData[1];
    const auto stone = [&](int px, int py) { return std::abs(BigValueAt(influence, px, py)) == kStoneValue; };
    switch (GetPointPosition(x, y, maxIndex)) {
      case FirstColumn:
      // On an edge only one neighbour along it is checked and the other is taken when that one is
      // a stone. In the first row at (4, 0), a stone at (3, 0) gives (5, 0); otherwise the answer
      // is (3, 0).
      case LastColumn: stone(x, y - 1) ? found(x, y + 1) : found(x, y - 1); return;
      case FirstRow:
      case LastRow: stone(x - 1, y) ? found(x + 1, y) : found(x - 1, y); return;
      case Inside:
        for (const TStep s : kOrthogonalSteps)
          if (!stone(x + s.dx, y + s.dy)) return found(x + s.dx, y + s.dy);
        return;
      default: return;  // a corner point has no single way out
    }
  }

  // The first neighbour, in the order of the fill, that is not of the area's own influence.
  const int sign = FColor == 1 ? 1 : -1;
  // The first match wins, so the order of TheData and of the search steps decides which of several
  // openings is reported.
  for (std::size_t i = 0; i + 1 < TheData.size(); i += 2) {
    const int x = TheData[i];
    const int y = TheData[i + 1];
    for (const TStep s : OpenSearchSteps(GetPointPosition(x, y, maxIndex))) {
      // Must come before the direct indexing below, which has no bounds check of its own.
      if (!OnSquare(influence, x + s.dx, y + s.dy)) continue;
      const int signedValue = sign * influence[static_cast<std::size_t>(y + s.dy)][static_cast<std::size_t>(x + s.dx)];
      // After the sign change positive values are the area's own. For a colour other than 1, an
      // influence of 5 becomes -5 and marks the way out; a contested value does so as well.
      if (signedValue == kContestedValue || signedValue <= 0) return found(x + s.dx, y + s.dy);
    }
  }
}

// Decides once and then answers from FEyeStatus. As ESNotDefined means undecided, a rule that
// returns it is run again on the next call.
TEyeStatus TValuedArea::EyeStatus() {
  if (FEyeStatus != TEyeStatus::ESNotDefined) return FEyeStatus;
  bool stored = true;
  const TEyeStatus status = TEyeStatusRules(*this).Decide(stored);
  if (stored) FEyeStatus = status;
  return status;
}

void CutOutArea(const TValuedArea& area, TByteArray& line, xyLines& grid) {
  line.clear();
  grid.clear();
  // One or two points leave the grid empty, as does an area without points; callers must test for
  // that before indexing.
  if (PointCount(area.GetData()) <= 2) return;
  const TShapeBox box{area.ML(), area.MR(), area.MT(), area.MB()};
  CutOutPointsInBox(area.GetData(), box, kShapeCellPoint, line, grid);
}

}  // namespace qz
