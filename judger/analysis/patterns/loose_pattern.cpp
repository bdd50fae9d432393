/*
 * Gathers dragons of one colour into a pattern and answers questions about its liberties,
 * surroundings and weak points. Adding a dragon brings in its stones, bounding box and valued
 * areas; the queries then work on these and fetch the board, the influence square and the
 * neighbouring patterns through callbacks. The liberties are cached in Qis: Qi computes them anew,
 * while QisData computes them only when the cache is empty. Dragons and areas are held as plain
 * pointers and have to outlive their use here.
 */
#include "judger/analysis/patterns/loose_pattern.h"

#include <algorithm>
#include <cstdlib>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

// The influence a pattern reads where there is no influence to read.
constexpr int kNoInfluence = -3333;

bool Contains(const TDragonList& list, const TDragon* d) { return std::find(list.begin(), list.end(), d) != list.end(); }

// Whether the step from P to its neighbour Q runs along an edge that Q lies on, and the point next
// to Q towards the inside of the board holds an opponent stone. With checkFrom, the step is
// allowed again when the point next to P towards the inside holds one too.
bool EdgeStepCutOff(int px, int py, TStep s, const TSqureBoard& board, int opponent, bool checkFrom) {
  // On the top edge a step from (3, 0) to (4, 0) is cut off by an opponent stone on (4, 1). With
  // checkFrom, another opponent stone on (3, 1) lifts the cut.
  const int maxIndex = MaxIndexOf(board);
  const int qx = px + s.dx;
  const int qy = py + s.dy;
  int inX = 0;
  int inY = 0;
  if (s.dy == 0 && (qy == 0 || qy == maxIndex)) {
    inY = qy == 0 ? 1 : -1;
  } else if (s.dx == 0 && (qx == 0 || qx == maxIndex)) {
    inX = qx == 0 ? 1 : -1;
  } else {
    return false;
  }
  if (ValueAt(board, qx + inX, qy + inY) != opponent) return false;
  return !checkFrom || ValueAt(board, px + inX, py + inY) != opponent;
}

}  // namespace

TLoosePattern::~TLoosePattern() = default;

const TSqureBoard& TLoosePattern::FetchBoard() const { return BoardFrom(OnGetBoard); }

// Returns the square by value, so loops should fetch it once and read from that copy.
TSqureSmallInt TLoosePattern::FetchBigBoard() const { return BigBoardFrom(OnGetBigBoard); }

TLoosePatternList TLoosePattern::FetchNearPatterns() {
  TLoosePatternList near;
  if (OnGetNearPatterns) OnGetNearPatterns(this, near);
  return near;
}

// The box only ever grows here; taking stones out of theData later does not shrink it.
void TLoosePattern::WidenBox(int x, int y) {
  FML = static_cast<std::uint8_t>(std::min<int>(FML, x));
  FMR = static_cast<std::uint8_t>(std::max<int>(FMR, x));
  FMT = static_cast<std::uint8_t>(std::min<int>(FMT, y));
  FMB = static_cast<std::uint8_t>(std::max<int>(FMB, y));
}

bool TLoosePattern::AddDragon(TDragon* inDragon) {
  if (inDragon == nullptr) return false;
  if (!Dragons.empty()) {
    // The first dragon sets the pattern's colour; later ones of another colour, or already
    // present, are refused without any change.
    if (inDragon->Color() != FColor || CheckDragonIn(inDragon)) return false;
  } else {
    FColor = static_cast<std::uint8_t>(inDragon->Color());
  }
  Dragons.push_back(inDragon);
  // The first stones set the box outright, since widening would also keep whatever the box held
  // before.
  if (theData.empty()) {
    FML = static_cast<std::uint8_t>(inDragon->ML());
    FMR = static_cast<std::uint8_t>(inDragon->MR());
    FMT = static_cast<std::uint8_t>(inDragon->MT());
    FMB = static_cast<std::uint8_t>(inDragon->MB());
  } else {
    WidenBox(inDragon->ML(), inDragon->MT());
    WidenBox(inDragon->MR(), inDragon->MB());
  }
  // Stones are appended without a search for duplicates; the check above compares dragons, not
  // points.
  theData.insert(theData.end(), inDragon->Dragon().begin(), inDragon->Dragon().end());
  for (TValuedArea* area : inDragon->AllValuedAreas()) AddArea(area);
  return true;
}

void TLoosePattern::AddArea(TValuedArea* inArea) {
  if (inArea == nullptr || std::find(Areas.begin(), Areas.end(), inArea) != Areas.end()) return;
  // A different area object with the same points is also refused, so that a region is not held
  // twice.
  for (const TValuedArea* a : Areas)
    if (SamePointSet(a->GetData(), inArea->GetData())) return;
  Areas.push_back(inArea);
}

void TLoosePattern::AddData(const TPointSet& inData) {
  if (inData.size() < 2) return;
  // Replaces the stones rather than adding to them, and drops an odd last byte: five bytes leave
  // two points. The box is widened, not reset.
  theData.assign(inData.begin(), inData.begin() + static_cast<std::ptrdiff_t>(inData.size() / 2 * 2));
  ForEachPoint(theData, [&](int x, int y) { WidenBox(x, y); });
}

bool TLoosePattern::CheckDragonIn(const TDragon* inDragon) const { return Contains(Dragons, inDragon); }

// Compares inDragon with the pattern's points and leaves in it only what the pattern lacks. The
// result is 0 for nothing in common, 1 for equal sets, 2 when the pattern lies wholly within
// inDragon, 3 for a partial overlap and 4 when inDragon lies within the pattern. With 5 pattern
// points, 3 points all among them give 4 and an empty inDragon; 7 points covering all 5 give 2 and
// keep 2.
int TLoosePattern::CheckPointsIn(TPointSet& inDragon) const {
  if (inDragon.size() < 2 || theData.empty()) return 0;
  const int b = PointCount(inDragon);
  const int c = PointCount(theData);
  const bool patternSmaller = b >= c;
  const TPointSet& iterated = patternSmaller ? theData : inDragon;
  const TPointSet common = CommonPoints(iterated, patternSmaller ? inDragon : theData);
  if (common.empty()) return 0;
  if (PointCount(common) < PointCount(iterated)) {
    PointSetSubtract(common, inDragon);
    return 3;
  }
  if (c < b) {
    PointSetSubtract(common, inDragon);
    return 2;
  }
  inDragon.clear();
  return c == b ? 1 : 4;
}

// Takes out points only: the dragon list, the areas and the box stay as they were.
void TLoosePattern::delDragonfromData(const TPointSet& inDragon) { PointSetSubtract(inDragon, theData); }

int TLoosePattern::Qi() {
  if (!OnGetBoard) return 0;
  const TSqureBoard& board = FetchBoard();
  if (board.empty()) return 0;
  Qis.clear();
  return CollectGroupQis(theData, FColor, board, Qis);
}

const TPointSet& TLoosePattern::QisData() {
  // A filled cache is returned as it stands, so after a change of stones or board Qi has to be
  // called before this gives the new liberties.
  if (Qis.empty()) static_cast<void>(Qi());
  return Qis;
}

TPointSet TLoosePattern::QiSQi() {
  TPointSet result;
  const int count = Qi();
  const TSqureBoard& board = FetchBoard();
  // The bound by count matters without a board callback: Qi then returns 0 but leaves an older Qis
  // in place. Liberties next to each other appear in the result themselves.
  for (int i = 0; i < count && i < PointCount(Qis); ++i)
    PointSetAddAll(EmptyNeighbourPoints(Qis[2 * i], Qis[2 * i + 1], board), result);
  return result;
}

int TLoosePattern::GetQiWithOutEyes() {
  const int count = Qi();
  int inEyes = 0;
  ForEachPoint(Qis, [&](int x, int y) {
    // A liberty is counted once even if several closed areas hold it.
    const bool inClosedArea = std::any_of(Areas.begin(), Areas.end(), [&](const TValuedArea* a) {
      return !a->GetOpen() && InPointSet(x, y, a->GetData());
    });
    if (inClosedArea) ++inEyes;
  });
  return count - inEyes;
}

int TLoosePattern::QiCanNotStepIn() {
  if (!OnGetBoard || Qi() == 0) return 0;
  const TSqureBoard& board = FetchBoard();
  int count = 0;
  ForEachPoint(Qis, [&](int x, int y) {
    if (PointHeldByColour(x, y, board, false, FColor) || PointBelongsToColour(x, y, board, FColor)) ++count;
  });
  return count;
}

TPointSet TLoosePattern::NearPatternsQis() {
  TPointSet points;
  for (TLoosePattern* p : FetchNearPatterns()) PointSetAddAll(p->QisData(), points);
  return points;
}

TPointSet TLoosePattern::NearPatternsStones() {
  TPointSet points;
  for (TLoosePattern* p : FetchNearPatterns()) PointSetAddAll(p->Pattern(), points);
  return points;
}

TPointSet TLoosePattern::LibertiesWithFreeNeighbours(int freeCount) {
  const TSqureBoard& board = FetchBoard();
  if (board.empty()) return {};
  // Starts with every point free; the stones and liberties of this pattern and its neighbours are
  // then marked, so that a free neighbour is a point outside all of them.
  TSqureBoard marks(board.size(), TSingleLine(board.size(), 0));
  const auto mark = [&](const TPointSet& points, int value) {
    ForEachPoint(points, [&](int x, int y) {
      if (OnSquare(marks, x, y)) marks[y][x] = static_cast<std::uint8_t>(value);
    });
  };
  mark(NearPatternsQis(), 1);
  mark(NearPatternsStones(), 1);
  static_cast<void>(Qi());
  const TPointSet liberties = Qis;
  mark(liberties, 1);
  mark(theData, 1);
  TPointSet kept;
  for (int i = 0; i < PointCount(liberties); ++i) {
    const int x = liberties[2 * i];
    const int y = liberties[2 * i + 1];
    // Puts back the mark of the previous liberty, y before x, so that just one liberty is open at
    // a time and adjacent liberties do not count as free for each other.
    if (i > 0) marks[liberties[2 * i - 1]][liberties[2 * i - 2]] = 1;
    marks[y][x] = 0;
    if (EmptyNeighbourCount(x, y, marks) == freeCount) PointSetAdd(x, y, kept);
  }
  return kept;
}

TPointSet TLoosePattern::ExceptPoints() {
  TPointSet points;
  for (const TValuedArea* a : Areas) PointSetAddAll(a->GetData(), points);
  static_cast<void>(Qi());
  PointSetAddAll(Qis, points);
  PointSetAddAll(theData, points);
  return points;
}

TPointSet TLoosePattern::OuterPoints() {
  const TSqureBoard& board = FetchBoard();
  const TSqureSmallInt big = FetchBigBoard();
  if (board.empty() || big.size() != board.size()) return {};
  // Multiplying by own turns the pattern's own influence positive for either colour.
  const int own = FColor == 1 ? 1 : -1;
  const int opponent = Opponent(FColor);
  const int maxIndex = MaxIndexOf(board);
  const TPointSet except = ExceptPoints();
  const auto influence = [&](int x, int y) { return qz::BigValueAt(big, x, y) * own; };

  TPointSet first;
  ForEachPoint(except, [&](int x, int y) {
    const int v = qz::BigValueAt(big, x, y);
    if (v * own < 0) {
      // A contested point well inside the board that no opponent stone reaches still counts.
      const bool inside = x >= 3 && x < maxIndex - 2 && y >= 3 && y < maxIndex - 2;
      if (std::abs(v) != kContestedValue || !inside || ColourContactCount(x, y, opponent, true, board) != 0) return;
    }
    for (const TStep s : kOrthogonalSteps) {
      const int qx = x + s.dx;
      const int qy = y + s.dy;
      // The first ring accepts a point with influence 0, whereas the second ring below needs a
      // positive value.
      if (!OnSquare(board, qx, qy) || InPointSet(qx, qy, except) || IsFakeEyeWithCutters(qx, qy, board, FColor) ||
          board[qy][qx] != 0 || influence(qx, qy) < 0)
        continue;
      if (!EdgeStepCutOff(x, y, s, board, opponent, false)) PointSetAdd(qx, qy, first);
    }
  });
  TPointSet result = first;
  // Walks over first while result grows, so the spread stops after this second ring.
  ForEachPoint(first, [&](int x, int y) {
    if (influence(x, y) < 0) return;
    for (const TStep s : kOrthogonalSteps) {
      const int qx = x + s.dx;
      const int qy = y + s.dy;
      if (!OnSquare(board, qx, qy) || InPointSet(qx, qy, result) || IsFakeEyeWithCutters(qx, qy, board, FColor))
        continue;
      const int g = influence(qx, qy);
      // Own stones read as kBlackStoneValue for both colours after the multiplication and have to
      // be left out; opponent stones are negative and already fail g > 0.
      if (g > 0 && g != kBlackStoneValue && !EdgeStepCutOff(x, y, s, board, opponent, true))
        PointSetAdd(qx, qy, result);
    }
  });
  return result;
}

TPointSet TLoosePattern::PointsInTrueEyes() {
  TPointSet points;
  for (TValuedArea* a : Areas) {
    if (a->GetOpen()) continue;
    const TEyeStatus e = a->EyeStatus();
    if (e == TEyeStatus::ESOne || e == TEyeStatus::ESOneSemi || e == TEyeStatus::ESMore)
      PointSetAddAll(a->GetData(), points);
  }
  return points;
}

TPointSet TLoosePattern::GetCutPoints() {
  TPointSet points;
  for (TLoosePattern* near : FetchNearPatterns()) {
    if (near->allDragons().size() < 2 || !PointSetsOverlap(near->QisData(), QisData())) continue;
    for (TDragon* d1 : near->allDragons())
      for (TDragon* d2 : near->allDragons()) {
        if (d1 == d2) continue;
        const TPointSet common = CommonPoints(d1->QisData(), d2->QisData());
        // Two dragons with exactly one common liberty lose that link when it is filled; with two
        // in common, the other would remain. Neighbours count only if they have at least two
        // dragons and share a liberty with this pattern.
        if (PointCount(common) == 1) PointSetAdd(common[0], common[1], points);
      }
  }
  return points;
}

TPointSet TLoosePattern::GetKillPoints() {
  TPointSet points;
  // A dragon down to its last liberty gives that liberty.
  for (TDragon* d : Dragons)
    if (d->Qi() <= 1) PointSetAddAll(d->QisData(), points);
  return points;
}

TPointSet TLoosePattern::HaveKillPoints() {
  const TSqureBoard& board = FetchBoard();
  const int size = static_cast<int>(board.size());
  TPointSet points;
  if (board.empty()) return points;
  for (TDragon* d : Dragons) {
    const int qi = d->Qi();
    const TPointSet& libs = d->QisData();
    // Only dragons with two listed liberties go on, as the code below reads exactly two points.
    if (qi > 2 || qi == 1 || PointCount(libs) < 2) continue;
    if (d->Count() == 1 && PointOnEdge(d->Dragon()[0], d->Dragon()[1], size)) continue;
    const int x1 = libs[0], y1 = libs[1], x2 = libs[2], y2 = libs[3];
    // One liberty on the edge makes the other the point to record, unless it already belongs to
    // the pattern's colour. With liberties (0, 4) and (3, 4), that is (3, 4).
    if (PointOnEdge(x1, y1, size)) {
      if (!PointBelongsToColour(x2, y2, board, FColor)) {
        // Appended without a duplicate test, so a point found for two dragons is listed twice.
        points.push_back(static_cast<std::uint8_t>(x2));
        points.push_back(static_cast<std::uint8_t>(y2));
      }
    } else if (!PointBelongsToColour(x1, y1, board, FColor) && PointOnEdge(x2, y2, size)) {
      points.push_back(static_cast<std::uint8_t>(x1));
      points.push_back(static_cast<std::uint8_t>(y1));
    }
  }
  return points;
}

TDragon* TLoosePattern::DragonWithQi(const TPointSet& inQ) {
  TDragon* best = nullptr;
  for (TDragon* d : Dragons)
    if (CommonPointCount(d->QisData(), inQ) >= 1 && (best == nullptr || d->Count() > best->Count())) best = d;
  return best;
}

int TLoosePattern::BigValueAt(int x, int y) const {
  if (x == kNoCoordinate || y == kNoCoordinate || !OnGetBigBoard) return kNoInfluence;
  const TSqureSmallInt big = FetchBigBoard();
  return OnSquare(big, x, y) ? big[y][x] : kNoInfluence;
}

bool TLoosePattern::checkPossibleLink(TPointSet& OutD) {
  // A pattern of several dragons answers false and leaves OutD untouched.
  return Dragons.size() == 1 && Dragons.front()->CheckPossibleLink(OutD, theData);
}

TLinkPointList TLoosePattern::LinkPoints() const {
  TLinkPointList list;
  // The pattern keeps ownership, so the pointers are good only as long as it holds these link
  // points.
  for (const auto& l : FLinkPoints) list.push_back(l.get());
  return list;
}

}  // namespace qz
