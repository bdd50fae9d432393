/*
 * Keeps the dragons that meet at one empty point and works out the point's character for their
 * colour. Dragons are added first; a call with a null dragon then refreshes the flags from the
 * first parent's board, so dragons or stones that change later need another such call.
 */
#include "judger/analysis/patterns/link_point.h"

#include <algorithm>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/shapes/eye_points.h"

namespace qz {

TSqureBoard TLinkPoint::ParentBoard() const {
  return parentDragons.empty() ? TSqureBoard() : BoardFrom(parentDragons.front()->OnGetBoard);
}

void TLinkPoint::AddDragon(TDragon* inD) {
  if (inD == nullptr) {
    RefreshLinkPoint();
    return;
  }
  if (std::find(parentDragons.begin(), parentDragons.end(), inD) == parentDragons.end()) parentDragons.push_back(inD);
}

TPointSet TLinkPoint::Qis() const {
  if (parentDragons.empty()) return {};
  return EmptyNeighbourPoints(Fx, Fy, ParentBoard());
}

void TLinkPoint::RefreshLinkPoint() {
  if (parentDragons.empty()) return;
  const TSqureBoard board = ParentBoard();
  // Has to come first, since the four tests below read the new colour.
  FColor = static_cast<std::uint8_t>(parentDragons.front()->Color());
  FNearOpp = ColourContactCount(Fx, Fy, Opponent(FColor), true, board) != 0;
  FinTigerMouse = PointBelongsToColour(Fx, Fy, board, FColor);
  FinFakeTigerMouse = IsFakeEyeWithCutters(Fx, Fy, board, FColor);
  FinFakeEye = OnePointEyeStatus(Fx, Fy, FColor, board) == TEyeStatus::ESFake;
}

}  // namespace qz
