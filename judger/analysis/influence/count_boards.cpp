/*
 * Builds boards that give points to black (1), white (2) or neither (0), in two variants that
 * share one routine and differ in how easily they admit points of closed areas and enclosed
 * points. The work runs in layers: the patterns' territory, empty regions enclosed by one colour,
 * regions of the influence square, closed areas and last the single enclosed points. Later layers
 * skip or build on what earlier ones wrote, so their order shapes the result. Where a point lies
 * between several dragons, a recursive search over shared liberties decides whether they hold
 * together. BigValue has to be filled for the same position beforehand.
 */
#include "judger/analysis/influence/count_boards.h"

#include <algorithm>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/board/region_fills.h"
#include "judger/analysis/builders/dragon_searches.h"
#include "judger/analysis/builders/object_lists.h"
#include "judger/analysis/builders/scan_order.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/analysis/areas/valued_area.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// The dragon test holds for two to this many dragons around a point.
constexpr std::size_t kMostDragonsAroundPoint = 4;
// An enclosed empty region of this many points or more counts for its colour.
constexpr int kEnclosedRegionPoints = 3;

// Calls visit(x, y) for every liberty of D other than except.
template <typename Visit>
void ForEachLibertyBut(const TDragon* D, std::uint16_t except, Visit visit) {
  ForEachPoint(D->QisData(), [&](int x, int y) {
    if (PackPoint(x, y) != except) visit(x, y);
  });
}

}  // namespace

void FillCountBoardGaps(TSqureBoard& countBoard, const TSqureBoard& board) {
  const int r = static_cast<int>(countBoard.size());
  ForEachPointByColumns(r, [&](int x, int y) {
    if (countBoard[y][x] != 0 || ValueAt(board, x, y) != 0) return;
    // Reads the board being filled, not a snapshot, which is how a point filled earlier in the
    // scan can serve as a neighbour for a later one.
    const auto at = [&](int px, int py) { return ValueAt(countBoard, px, py); };
    std::uint8_t& point = countBoard[y][x];
    switch (GetPointPosition(x, y, r - 1)) {
      case TPositionClass::FirstColumn:
      case TPositionClass::LastColumn:
        if (at(x, y - 1) == at(x, y + 1)) point = static_cast<std::uint8_t>(at(x, y - 1));
        break;
      case TPositionClass::FirstRow:
      case TPositionClass::LastRow:
        if (at(x - 1, y) == at(x + 1, y)) point = static_cast<std::uint8_t>(at(x - 1, y));
        break;
      case TPositionClass::Inside:
        if (at(x - 1, y) == at(x + 1, y) && at(x - 1, y) != 0) point = static_cast<std::uint8_t>(at(x - 1, y));
        // The non-zero test matters here: with 1 on the left and right and 0 above and below, a
        // bare comparison would put the 1 just written back to 0. With 2 above and below, the
        // point ends as 2.
        if (at(x, y - 1) == at(x, y + 1) && at(x, y - 1) != 0) point = static_cast<std::uint8_t>(at(x, y - 1));
        break;
      default: break;  // corners
    }
  });
}

TDragonList DragonsSharingQi(const TDragon* D, const TDragonList& dragons, const TDragonList& visited,
                             const TSqureBoard& board, std::uint16_t except) {
  TDragonList found;
  ForEachLibertyBut(D, except, [&](int x, int y) {
    for (TDragon* e : DragonsBesidePoint(x, y, board, dragons, D->Color()))
      if (e != D && !ListHolds(visited, e)) found.push_back(e);
  });
  return found;
}

bool DragonReachesColour(TDragon* D, const TDragonList& dragons, TDragonList& visited,
                         const TSqureBoard& board, const TSqureBoard& countBoard, int colour, std::uint16_t except) {
  bool reaches = false;
  ForEachLibertyBut(D, except, [&](int x, int y) { reaches = reaches || ValueAt(countBoard, x, y) == colour; });
  if (reaches) return true;
  // For a chain A-B-C where only C touches colour, A joins visited and the search enters B, B
  // joins and it enters C, and the true answer passes straight back up.
  for (TDragon* e : DragonsSharingQi(D, dragons, visited, board, except)) {
    // D has to be in visited before the search enters e, or e would find D again through the
    // liberty they share.
    visited.push_back(D);
    // No liberty needs leaving out from here on: in the test around a point, the other dragons
    // beside that point are already in visited, so the search cannot come back to it.
    if (DragonReachesColour(e, dragons, visited, board, countBoard, colour, kNoPoint)) return true;
  }
  return false;
}

bool DragonsAroundPointHold(int x, int y, const TDragonList& dragons, const TSqureBoard& board,
                            const TSqureBoard& countBoard, int colour) {
  const TDragonList around = DragonsBesidePoint(x, y, board, dragons, colour);
  // A single dragon has nothing to be joined to at this point, so it fails like an empty
  // surrounding.
  if (around.size() < 2 || around.size() > kMostDragonsAroundPoint) return false;
  for (TDragon* d : around) {
    // The set starts afresh for each dragon and holds its neighbours around the point, so each
    // must reach colour by its own route and not by way of another.
    TDragonList visited;
    for (TDragon* other : around)
      if (other != d) visited.push_back(other);
    if (!DragonReachesColour(d, dragons, visited, board, countBoard, colour, PackPoint(x, y))) return false;
  }
  return true;
}

void TAIaliasRealBoard::GetOutMuBoard(TSqureBoard& OutBoard) { GetOutCountBoard(OutBoard, false); }

void TAIaliasRealBoard::GetOutKoBoard(TSqureBoard& OutBoard) { GetOutCountBoard(OutBoard, true); }

void TAIaliasRealBoard::GetOutCountBoard(TSqureBoard& OutBoard, bool areaBoard) {
  // Without patterns OutBoard is left exactly as the caller passed it, not cleared.
  if (LoosePatterns.empty()) return;
  const int n = BoardSize();
  const TSqureBoard board = Board();
  const TDragonList dragons = NamesOf(Dragons);
  OutBoard = MakeSqureBoard(n);
  // The points each pattern holds as territory, with their single gaps.
  const auto markPatterns = [&](TSqureBoard& target) {
    for (const auto& p : LoosePatterns) {
      p->GetFinalData();
      MarkPointsOnBoard(p->MuPoints(), target, p->Color());
    }
    FillCountBoardGaps(target, board);
  };
  markPatterns(OutBoard);

  // Empty regions enclosed by one colour once the patterns' territory is in place.
  TSqureBoard work = CopySqureBoard(board);
  // Unlike OutBoard, work starts with the stones on it, so its gap filling also closes a gap
  // between two stones, and the region fill below meets stones and territory alike as borders.
  markPatterns(work);
  ForEachPointByColumns(n, [&](int x, int y) {
    TPointSet region;
    int colour = 0;
    if (!FillEmptyRegion(x, y, region, colour, work) || region.empty() || !IsStone(colour)) return;
    const int count = PointCount(region);
    // Regions of two points stay open, as does a lone point on an edge or in a corner; a lone
    // point inside counts only with all four neighbours of the enclosing colour.
    const bool lonePointInside = count == 1 && GetPointPosition(x, y, n - 1) == TPositionClass::Inside &&
                                 std::all_of(kOrthogonalSteps.begin(), kOrthogonalSteps.end(), [&](TStep s) {
                                   return ValueAt(work, x + s.dx, y + s.dy) == colour;
                                 });
    if (count < kEnclosedRegionPoints && !lonePointInside) return;
    // Marked on work too, so that the rest of the scan sees this region as taken and later regions
    // can border on it.
    MarkPointsOnBoard(region, work, colour);
    MarkPointsOnBoard(region, OutBoard, colour);
  });

  // Regions of the influence square closed by one sign; stones are never written.
  ForEachPointByColumns(n, [&](int x, int y) {
    if (OutBoard[y][x] != 0 || board[y][x] != 0) return;
    TPointSet region;
    int colour = 0;
    if (!FillInfluenceRegion(x, y, region, n, colour, BigValue) || region.empty()) return;
    ForEachPoint(region, [&](int px, int py) {
      if (ValueAt(board, px, py) == 0) OutBoard[py][px] = static_cast<std::uint8_t>(colour);
    });
  });

  // This return also skips the last pass over enclosed points, not just the loop over the areas.
  if (ValuedBlocks.empty()) return;
  for (const auto& a : ValuedBlocks) {
    if (a->GetOpen()) continue;
    const int colour = a->Color();
    ForEachPoint(a->GetData(), [&](int x, int y) {
      if (ValueAt(OutBoard, x, y) == colour || ValueAt(board, x, y) != 0) return;
      // The area board takes the point outright; the other board needs the dragons around it to
      // hold. That test reads OutBoard while it is being filled, so points settled earlier can
      // help later ones.
      if (areaBoard || DragonsAroundPointHold(x, y, dragons, board, OutBoard, colour))
        OutBoard[y][x] = static_cast<std::uint8_t>(colour);
    });
  }

  ForEachPointByColumns(n, [&](int x, int y) {
    if (OutBoard[y][x] != 0) return;
    int colour = 0;
    if (!PointEnclosedByOneColour(x, y, board, colour, OutBoard)) return;
    if ((areaBoard && PointBelongsToColour(x, y, board, colour)) ||
        DragonsAroundPointHold(x, y, dragons, board, OutBoard, colour))
      OutBoard[y][x] = static_cast<std::uint8_t>(colour);
  });
}

}  // namespace qz
