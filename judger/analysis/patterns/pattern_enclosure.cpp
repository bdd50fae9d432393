// Whether a loose pattern is wrapped by the opponent or can run out, and whether some of its
// dragons are cut off from home.
#include <algorithm>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/board/region_fills.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

// A direction of escape with the sign the edge-step test takes for it.
struct Escape {
  TStep step;
  // Equals the nonzero component of step, because a shift along an edge needs only one number.
  int sign;
};
// Left, right, up, down.
constexpr Escape kEscapes[] = {{{-1, 0}, -1}, {{1, 0}, 1}, {{0, -1}, -1}, {{0, 1}, 1}};

// Whether (x, y) lies on the board and off the edge a step in direction s leads to.
bool OffTheEdgeAhead(int x, int y, TStep s, int size) {
  // On size 19 a move left accepts x = 1 but refuses x = 0, while y = 0 is no obstacle to it.
  if (x < 0 || y < 0 || x >= size || y >= size) return false;
  if (s.dx < 0) return x > 0;
  if (s.dx > 0) return x < size - 1;
  if (s.dy < 0) return y > 0;
  return y < size - 1;
}

}  // namespace

// Inner points are never blocked and corners are. On an edge, either the lack of own stones nearby
// or opponent stones one line further in block the step.
bool TLoosePattern::EdgeStepBlocked(int x, int y, int direction, const TSqureBoard& board) const {
  const int last = MaxIndexOf(board);
  const bool left = x == 0;
  const bool right = x == last;
  const bool top = y == 0;
  const bool bottom = y == last;
  if (!left && !right && !top && !bottom) return false;
  if ((left || right) && (top || bottom)) return true;
  const int c = FColor;
  const int opp = Opponent(FColor);
  const auto notOwn = [&](int px, int py) { return ValueAt(board, px, py) != c; };
  // i: one step inwards; along: the axis of the edge.
  int ix = 0;
  int iy = 0;
  if (left || right) {
    ix = left ? 1 : -1;
    // For (0, 5) on the left edge, (0, 5) and (1, 5) must both lack an own stone, and so must (0,
    // 4) with (1, 6) or (0, 6) with (1, 4). A bare stretch of edge is therefore blocked.
    if (notOwn(x + ix, y) && notOwn(x, y) &&
        ((notOwn(x, y - 1) && notOwn(x + ix, y + 1)) || (notOwn(x, y + 1) && notOwn(x + ix, y - 1))))
      return true;
  } else {
    iy = top ? 1 : -1;
    if (notOwn(x, y + iy) && notOwn(x, y) &&
        ((notOwn(x - 1, y) && notOwn(x + 1, y + iy)) || (notOwn(x + 1, y) && notOwn(x - 1, y + iy))))
      return true;
  }
  const int ax = iy != 0 ? direction : 0;
  const int ay = ix != 0 ? direction : 0;
  const auto isOpp = [&](int px, int py) { return ValueAt(board, px, py) == opp; };
  // For (0, 5) and direction -1 this looks at (1, 4), or at (1, 5) together with (2, 4). With
  // direction 0 it comes down to (1, 5) alone.
  return isOpp(x + ix + ax, y + iy + ay) || (isOpp(x + ix, y + iy) && isOpp(x + 2 * ix + ax, y + 2 * iy + ay));
}

bool TLoosePattern::SpaceClosedByOpponent() const {
  // A copy, since the next step wipes the pattern's stones from it.
  TSqureBoard board = FetchBoard();
  if (board.empty() || theData.size() < 2) return false;
  // With its own stones turned into empty points, the fill can start on the first stone and run
  // through the whole space around them.
  MarkPointsOnBoard(theData, board, 0);
  TPointSet region;
  int border = Opponent(FColor);
  return FillClosedRegion(theData[0], theData[1], board, region, border, 0);
}

bool TLoosePattern::PatternBeWrapped(bool& isFull) {
  isFull = false;
  const TSqureBoard& board = FetchBoard();
  const int qi = Qi();
  // Copied so that liberty reads inside the calls below cannot change the list under the loops.
  const TPointSet liberties = Qis;
  const int opp = Opponent(FColor);
  // With few liberties and just one outside closed areas, contact decides: exactly one liberty
  // touching the opponent means wrapped. Any other count goes on to the ring test without trying
  // the closed-liberty test of the other branch.
  if (qi <= 6 && GetQiWithOutEyes() == 1) {
    int touched = 0;
    ForEachPoint(liberties, [&](int x, int y) { touched += ColourContactCount(x, y, opp, true, board) != 0 ? 1 : 0; });
    if (touched == 1) return true;
  } else {
    const TPointSet closed = GetQiHave0Qi();
    bool all = true;
    ForEachPoint(liberties, [&](int x, int y) { all = all && InPointSet(x, y, closed); });
    // Also true for a pattern without liberties, as the loop then finds nothing to refute it.
    if (all) return true;
  }

  const TPointSet except = ExceptPoints();
  const TPointSet outer = OuterPoints();
  // OuterPoints is also empty without the board or the influence square, so missing data reads as
  // wrapped.
  if (outer.empty()) return true;
  if (!OnGetBigBoard) return false;
  const TSqureSmallInt big = FetchBigBoard();
  const int own = FColor == 1 ? 1 : -1;
  // Positive influence belongs to colour 1. For colour 2 a value of 8 turns into -8 and counts as
  // the opponent's, while 0 belongs to neither side.
  const auto opponentHolds = [&](int x, int y) { return qz::BigValueAt(big, x, y) * own < 0; };
  if (qi == 1 && liberties.size() >= 2 && opponentHolds(liberties[0], liberties[1])) return true;

  const int size = static_cast<int>(board.size());
  const auto free = [&](int x, int y, const Escape& e) {
    // The range test comes first, so the later tests see only points on the board.
    return OffTheEdgeAhead(x, y, e.step, size) && !InPointSet(x, y, except) && !InPointSet(x, y, outer) &&
           !EdgeStepBlocked(x, y, e.sign, board) && !opponentHolds(x, y);
  };
  for (std::size_t i = 0; i + 1 < outer.size(); i += 2) {
    const int x = outer[i];
    const int y = outer[i + 1];
    if (opponentHolds(x, y) || EdgeStepBlocked(x, y, 0, board)) continue;
    for (const Escape& e : kEscapes) {
      // From (5, 5) to the right, (6, 5) and (7, 5) must both be free. On size 19 a start at (16,
      // 5) fails, because (18, 5) is already the edge.
      if (free(x + e.step.dx, y + e.step.dy, e) && free(x + 2 * e.step.dx, y + 2 * e.step.dy, e)) {
        // The first way out ends the search. Only this path can set isFull; the other true answers
        // leave it false.
        isFull = SpaceClosedByOpponent();
        return isFull;
      }
    }
  }
  return true;
}

bool TLoosePattern::PatternBeWrappedEX() {
  static_cast<void>(Qi());
  const TPointSet except = ExceptPoints();
  const TPointSet outer = OuterPoints();
  if (outer.empty()) return true;
  if (!OnGetBigBoard) return false;
  const TSqureSmallInt big = FetchBigBoard();
  const int size = static_cast<int>(big.size());
  const int own = FColor == 1 ? 1 : -1;
  const auto opponentHolds = [&](int x, int y) { return qz::BigValueAt(big, x, y) * own < 0; };
  for (std::size_t i = 0; i + 1 < outer.size(); i += 2) {
    const int x = outer[i];
    const int y = outer[i + 1];
    if (opponentHolds(x, y)) continue;
    for (const Escape& e : kEscapes) {
      bool lookout = true;
      // From (5, 5) to the right, the opponent must not hold (6, 5) to (8, 5) but must hold (9,
      // 5). Unlike PatternBeWrapped, no edge-step test applies here.
      for (int k = 1; k <= 4 && lookout; ++k) {
        const int px = x + k * e.step.dx;
        const int py = y + k * e.step.dy;
        lookout = OffTheEdgeAhead(px, py, e.step, size) && !InPointSet(px, py, except) && !InPointSet(px, py, outer) &&
                  opponentHolds(px, py) == (k == 4);
      }
      if (lookout) return false;
    }
  }
  return true;
}

bool TLoosePattern::IsCanNotGoHome(TDragonList& BreakDragons) {
  BreakDragons.clear();
  if (Dragons.size() < 2) return false;
  const TSqureBoard& board = FetchBoard();
  if (board.empty()) return false;
  TDragonList cut;
  for (TDragon* d : Dragons) {
    const TPointSet liberties = GroupLiberties(d->Dragon(), FColor, board);
    // The only liberty has no empty neighbour, so a stone there brings no new liberty of its own.
    if (PointCount(liberties) == 1 && EmptyNeighbourCount(liberties[0], liberties[1], board) == 0) cut.push_back(d);
  }
  if (cut.empty() || cut.size() == Dragons.size() || cut.size() >= 4) return false;

  // Only the first cut dragon's liberty is tried as the link; the liberties of the others come
  // into play in the joined count below.
  const TPointSet first = GroupLiberties(cut.front()->Dragon(), FColor, board);
  const TPointSet link{first[0], first[1]};
  int joining = 0;
  for (TDragon* d : Dragons) {
    const TPointSet liberties = GroupLiberties(d->Dragon(), FColor, board);
    int leftqi = 0;
    if (PointCount(liberties) == 2 && PointSetsOverlap(liberties, link) && !d->PossibleKillOthers(leftqi)) {
      cut.push_back(d);
      ++joining;
    }
  }
  // Exactly one two-liberty dragon may offer the way home, and it now stands last in cut.
  if (joining != 1) return false;

  TSqureBoard copy = CopySqureBoard(board);
  copy[link[1]][link[0]] = FColor;
  TPointSet stones = link;
  for (const TDragon* d : cut) PointSetAddAll(d->Dragon(), stones);
  TPointSet joined;
  // If the helper had liberties L and M and the link fills L, only M remains and the join is still
  // in atari. Two or more liberties mean the dragons can get home.
  if (CollectGroupQis(stones, FColor, copy, joined) != 1) return false;
  // Stops before the last entry, which is the helper and stays alive.
  for (std::size_t i = 0; i + 1 < cut.size(); ++i) {
    cut[i]->ForceSetLiveStatus(TLiveStatus::LSDead);
    BreakDragons.push_back(cut[i]);
  }
  // Rebuilt from the dragons not marked dead, which also drops any that were dead before this
  // call.
  theData.clear();
  for (const TDragon* d : Dragons)
    if (d->Live() != TLiveStatus::LSDead) PointSetAddAll(d->Dragon(), theData);
  return true;
}

bool TLoosePattern::CheckNearPatternsHaveCanNotGoHome() {
  for (TLoosePattern* near : FetchNearPatterns()) {
    TDragonList broken;
    // Asking changes the near pattern: its cut dragons are marked dead and leave its stones.
    // Patterns after the first hit are not examined.
    if (near->IsCanNotGoHome(broken)) return true;
  }
  return false;
}

bool TLoosePattern::ShortQiCompareNear() {
  bool isFull = false;
  if (!PatternBeWrapped(isFull)) return false;
  const TLoosePatternList near = FetchNearPatterns();
  if (near.empty()) return false;
  const int a = ActualQiFromDragon(nullptr);
  // A tie is not short: reaching 4 against 5 and 6 answers true, 4 against 4 answers false.
  return std::none_of(near.begin(), near.end(), [&](TLoosePattern* p) { return p->ActualQiFromDragon(nullptr) <= a; });
}

bool TLoosePattern::JudgeneighbourIndependentWith(const TLoosePatternList& inList) {
  TLoosePatternList wrapped;
  for (TLoosePattern* p : FetchNearPatterns()) {
    bool isFull = false;
    // The enclosure test stands last, so it runs only for patterns that pass the two simpler
    // tests.
    if (p->Live() != TLiveStatus::LSLive && std::find(inList.begin(), inList.end(), p) == inList.end() &&
        p->PatternBeWrapped(isFull))
      wrapped.push_back(p);
  }
  if (wrapped.size() != 1) return false;
  TLoosePattern* p = wrapped.front();
  if (p->Eyes() + p->Semis() != Eyes() + Semis()) return false;
  // Both calls refresh Qis, which the count below reads directly.
  static_cast<void>(p->Qi());
  static_cast<void>(Qi());
  const int shared = CommonPointCount(Qis, p->Qis);
  // Two shared liberties suffice for a reach of up to 4. With one shared, the neighbour needs an
  // eye and the reach may be at most 3.
  return (shared > 1 || p->Eyes() > 0) && shared + 2 >= ActualQiFromDragon(nullptr);
}

}  // namespace qz
