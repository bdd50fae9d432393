/*
 * Judges single points from their neighbours: whether a colour holds a point, and whether an eye
 * there is real, half or fake. Each test first sorts the point by position, because inside, edge
 * and corner points have different numbers of neighbours and need different proofs. The holding
 * tests are the base that the eye tests build on, looking at orthogonal neighbours first and then
 * at the diagonals where an opponent could cut. IsFakeEyeWithCutters also leaves its cutting
 * points in a shared global, which a caller must read before the next such call.
 */
#include "judger/analysis/shapes/eye_points.h"

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/liberties.h"
#include "judger/judge_common.h"

namespace qz {

// Cleared at the start of each IsFakeEyeWithCutters call, including those made through
// SmallSetFakeEye. It can hold a single cutter after a false answer, so it is meaningful just
// after a true one.
TPointSet LastCutPoints;

namespace {

// The four diagonal steps in the order the cut test lists its cutting points.
constexpr std::array<TStep, 4> kCutDiagonalSteps = {{{1, -1}, {1, 1}, {-1, -1}, {-1, 1}}};

TPositionClass ClassOf(int x, int y, const TSqureBoard& board) { return GetPointPosition(x, y, MaxIndexOf(board)); }

int CountOrthogonal(int x, int y, const TSqureBoard& board, int value) {
  int n = 0;
  for (const TStep s : kOrthogonalSteps) n += static_cast<int>(ValueAt(board, x + s.dx, y + s.dy) == value);
  return n;
}

int CountDiagonal(int x, int y, const TSqureBoard& board, int value) {
  int n = 0;
  for (const TStep s : kCutDiagonalSteps) n += static_cast<int>(ValueAt(board, x + s.dx, y + s.dy) == value);
  return n;
}

bool Occupiable(int x, int y, int colour, const TSqureBoard& board) {
  return CanOccupyPoint(x, y, colour, board, true) > 0;
}

}  // namespace

// Away from corners the point needs exactly one empty neighbour and stones of c on the rest: three
// of four inside, two of three on an edge. The corner tests compare the stones with each other and
// do not look at c.
bool PointBelongsToColour(int x, int y, const TSqureBoard& board, int c) {
  if (!OnSquare(board, x, y)) return false;
  auto at = [&](int dx, int dy) { return ValueAt(board, x + dx, y + dy); };
  // A corner on the first column: one neighbour empty, the other a stone like the diagonal point.
  auto firstColumnCorner = [&](int dy) {
    const int along = at(1, 0);
    const int across = at(0, dy);
    const int diagonal = at(1, dy);
    return (along == 0 && IsStone(across) && across == diagonal) ||
           (across == 0 && IsStone(along) && along == diagonal);
  };
  // A corner on the last column: both neighbours stones, the diagonal point like one of them.
  auto lastColumnCorner = [&](int dy) {
    const int along = at(-1, 0);
    const int across = at(0, dy);
    const int diagonal = at(-1, dy);
    return IsStone(along) && IsStone(across) && (diagonal == along || diagonal == across);
  };
  switch (ClassOf(x, y, board)) {
    case TPositionClass::CornerFirstFirst: return firstColumnCorner(1);
    case TPositionClass::CornerFirstLast: return firstColumnCorner(-1);
    case TPositionClass::CornerLastFirst: return lastColumnCorner(1);
    case TPositionClass::CornerLastLast: return lastColumnCorner(-1);
    default: {
      const int neighbours = 4 - CountOrthogonal(x, y, board, kOffBoard);
      return CountOrthogonal(x, y, board, 0) == 1 && CountOrthogonal(x, y, board, c) == neighbours - 1;
    }
  }
}

// True when the neighbours on the board are stones of one colour, which has to be c if matchColour
// is set. An empty neighbour fails at once.
bool PointHeldByColour(int x, int y, const TSqureBoard& board, bool matchColour, int c) {
  if (!OnSquare(board, x, y)) return false;
  // Here kOffBoard stands for no colour seen yet, and the final check uses it to refuse a point
  // without neighbours.
  int colour = kOffBoard;
  for (const TStep s : kOrthogonalSteps) {
    const int v = ValueAt(board, x + s.dx, y + s.dy);
    if (v == kOffBoard) continue;
    if (!IsStone(v) || (colour != kOffBoard && v != colour)) return false;
    colour = v;
  }
  return colour != kOffBoard && (!matchColour || colour == c);
}

// A stone of c holds its own point. An empty point is held if c surrounds it fully, or if
// PointBelongsToColour accepts it and the opponent has no contact there.
bool PointHeldByColour(int x, int y, const TSqureBoard& board, int c) {
  const int v = ValueAt(board, x, y);
  if (v == kOffBoard) return false;
  if (v == c) return true;
  if (v == Opponent(c) || v != 0) return false;
  if (PointHeldByColour(x, y, board, true, c)) return true;
  return PointBelongsToColour(x, y, board, c) && ColourContactCount(x, y, Opponent(c), false, board) == 0;
}

bool PointsBothHeld(int x1, int y1, int x2, int y2, const TSqureBoard& board, int c) {
  return PointHeldByColour(x1, y1, board, c) && PointHeldByColour(x2, y2, board, c);
}

bool PointsEitherHeld(int x1, int y1, int x2, int y2, const TSqureBoard& board, int c) {
  return PointHeldByColour(x1, y1, board, c) || PointHeldByColour(x2, y2, board, c);
}

// An eye of c is fake here when c has the needed orthogonal stones and the opponent has enough
// cutting diagonals. Inside that means at least three of four neighbours and two diagonals; on an
// edge one inner diagonal is enough. Corners are answered false.
bool IsFakeEyeWithCutters(int x, int y, const TSqureBoard& board, int c) {
  LastCutPoints.clear();
  if (!OnSquare(board, x, y)) return false;
  const int o = Opponent(c);
  auto at = [&](int px, int py) { return ValueAt(board, px, py); };
  switch (ClassOf(x, y, board)) {
    case TPositionClass::Inside: {
      if (CountOrthogonal(x, y, board, c) < 3) return false;
      for (const TStep s : kCutDiagonalSteps)
        if (at(x + s.dx, y + s.dy) == o) PointSetAdd(x + s.dx, y + s.dy, LastCutPoints);
      return PointCount(LastCutPoints) >= 2;
    }
    case TPositionClass::FirstRow:
    case TPositionClass::LastRow: {
      // The neighbouring row towards the middle: row 1 for the first row, the last but one for the
      // last row.
      const int yi = y == 0 ? y + 1 : y - 1;
      if (at(x, yi) != c || (at(x - 1, y) != c && at(x + 1, y) != c)) return false;
      if (at(x - 1, yi) != o && at(x + 1, yi) != o) return false;
      // Both inner diagonals are recorded, even if the opponent stands on just one of them.
      PointSetAdd(x - 1, yi, LastCutPoints);
      PointSetAdd(x + 1, yi, LastCutPoints);
      return true;
    }
    case TPositionClass::FirstColumn:
    case TPositionClass::LastColumn: {
      const int xi = x == 0 ? x + 1 : x - 1;
      // Columns use the held tests instead of comparing stones, so an empty point closed in by c
      // can serve as support, and one held by the opponent as a cutter.
      if (!PointHeldByColour(xi, y, board, c) ||
          !PointsEitherHeld(x, y - 1, x, y + 1, board, c) ||
          !PointsEitherHeld(xi, y - 1, xi, y + 1, board, o))
        return false;
      PointSetAdd(xi, y - 1, LastCutPoints);
      PointSetAdd(xi, y + 1, LastCutPoints);
      return true;
    }
    default: return false;  // corners
  }
}

// Accepts one or two points, and one fake point is enough. When both are tested, LastCutPoints
// keeps the cutters of the second.
bool SmallSetFakeEye(const TPointSet& points, const TSqureBoard& board, int c) {
  const int n = PointCount(points);
  if (n < 1 || n > 2) return false;
  if (IsFakeEyeWithCutters(points[0], points[1], board, c)) return true;
  return n == 2 && IsFakeEyeWithCutters(points[2], points[3], board, c);
}

// Stricter than the cutter test: the point must first belong to c, and empty diagonals count if
// the opponent could occupy them.
bool IsFakeEyePoint(int x, int y, const TSqureBoard& board, int c) {
  if (!PointBelongsToColour(x, y, board, c)) return false;
  const int o = Opponent(c);
  auto at = [&](int px, int py) { return ValueAt(board, px, py); };
  // The edge answer from the two inner diagonal points, D1 looked at first.
  auto edgeAnswer = [&](int x1, int y1, int x2, int y2) {
    // Two opposing stones settle it. Otherwise an empty first diagonal decides alone, and the
    // second is consulted just when the first holds a stone. The callers' argument order therefore
    // matters.
    if (at(x1, y1) == o && at(x2, y2) == o) return true;
    if (at(x1, y1) == 0) return Occupiable(x1, y1, o, board);
    if (IsStone(at(x2, y2))) return false;
    return Occupiable(x2, y2, o, board);
  };
  switch (ClassOf(x, y, board)) {
    case TPositionClass::Inside: {
      const int k = CountDiagonal(x, y, board, o);
      int t = 0;
      for (const TStep s : kCutDiagonalSteps)
        if (at(x + s.dx, y + s.dy) == 0 && Occupiable(x + s.dx, y + s.dy, o, board)) ++t;
      // Two cutters are enough. One cutter needs one more diagonal open to the opponent; with
      // none, three must be open, because c can answer at one and still lose two.
      if (k >= 2) return true;
      return k == 1 ? t >= 1 : t >= 3;
    }
    case TPositionClass::LastRow:
      if (at(x - 1, y) == c && at(x, y - 1) == c) return edgeAnswer(x - 1, y - 1, x + 1, y - 1);
      if (at(x, y - 1) == c && at(x + 1, y) == c) return edgeAnswer(x + 1, y - 1, x - 1, y - 1);
      return false;
    case TPositionClass::FirstRow:
      if (at(x - 1, y) == c && at(x, y + 1) == c)
        return !IsStone(at(x - 1, y + 1)) && edgeAnswer(x - 1, y + 1, x + 1, y + 1);
      if (at(x, y + 1) == c && at(x + 1, y) == c) return edgeAnswer(x - 1, y + 1, x + 1, y + 1);
      return false;
    case TPositionClass::LastColumn:
      if (at(x - 1, y) == c && (at(x, y - 1) == c || at(x, y + 1) == c))
        return edgeAnswer(x - 1, y - 1, x - 1, y + 1);
      return false;
    case TPositionClass::FirstColumn:
      if (at(x + 1, y) == c && at(x, y - 1) == c) return edgeAnswer(x + 1, y - 1, x + 1, y + 1);
      if (at(x + 1, y) == c && at(x, y + 1) == c) return edgeAnswer(x + 1, y + 1, x + 1, y - 1);
      return false;
    default: return false;  // corners
  }
}

// An empty neighbour leaves the status undefined. The neighbours' colour is not checked, so the
// caller has to know that they belong to c. On edges and in corners one opposing diagonal makes
// the eye fake, while inside two are needed and exactly one leads to the closer count below.
TEyeStatus OnePointEyeStatus(int x, int y, int c, const TSqureBoard& board) {
  if (!OnSquare(board, x, y) || CountOrthogonal(x, y, board, 0) > 0) return TEyeStatus::ESNotDefined;
  const int o = Opponent(c);
  const int k = CountDiagonal(x, y, board, o);
  if (ClassOf(x, y, board) != TPositionClass::Inside) return k > 0 ? TEyeStatus::ESFake : TEyeStatus::ESOne;
  if (k == 0) return TEyeStatus::ESOne;
  if (k >= 2) return TEyeStatus::ESFake;
  int f = 0;
  int t = 0;
  for (const TStep s : kCutDiagonalSteps) {
    const int dx = x + s.dx;
    const int dy = y + s.dy;
    if (ValueAt(board, dx, dy) != o &&
        (ValueAt(board, dx, dy) == c || PointBelongsToColour(dx, dy, board, c) ||
         PointHeldByColour(dx, dy, board, false, c)))
      ++f;
    if (Occupiable(dx, dy, o, board)) ++t;
  }
  if (t > 1) return TEyeStatus::ESFake;
  // One diagonal is already the opponent's, so f is at most 3. All three held, or two held with
  // nothing open to the opponent, gives a full eye; what remains is a half eye.
  if (f == 3 || (f >= 2 && t == 0)) return TEyeStatus::ESOne;
  return TEyeStatus::ESSemi;
}

// Combines two boards: the point must be empty on both, and its surrounding stones of one colour
// may come partly from each. The colour output is 255 whenever the answer is false.
bool PointEnclosedByOneColour(int x, int y, const TSqureBoard& boardA, int& colour, const TSqureBoard& boardB) {
  colour = 255;
  if (ValueAt(boardA, x, y) != 0 || ValueAt(boardB, x, y) != 0) return false;
  auto a = [&](int px, int py) { return ValueAt(boardA, px, py); };
  auto b = [&](int px, int py) { return ValueAt(boardB, px, py); };
  int v = 0;
  bool closed = false;
  switch (ClassOf(x, y, boardA)) {
    case TPositionClass::FirstColumn:
    case TPositionClass::LastColumn: {
      const int xi = x == 0 ? x + 1 : x - 1;
      // If the first board has something above the point, the point below is read from the second
      // board; otherwise the roles are swapped. The side neighbour comes from the first board in
      // both cases.
      const bool fromA = a(x, y - 1) != 0;
      v = fromA ? a(x, y - 1) : b(x, y - 1);
      closed = a(xi, y) == v && (fromA ? b(x, y + 1) : a(x, y + 1)) == v;
      break;
    }
    case TPositionClass::FirstRow:
    case TPositionClass::LastRow: {
      const int yi = y == 0 ? y + 1 : y - 1;
      if (IsStone(a(x - 1, y))) {
        v = a(x - 1, y);
        // The second board is read left of the point on the first row and right of it on the last.
        closed = a(x, yi) == v && (y == 0 ? b(x - 1, y) : b(x + 1, y)) == v;
      } else {
        v = b(x + 1, y);
        closed = a(x, yi) == v && a(x + 1, y) == v;
      }
      break;
    }
    case TPositionClass::Inside:
      // The vertical neighbours are taken one from each board, while left and right must both
      // match on the first.
      if (a(x, y - 1) != 0) {
        v = a(x, y - 1);
        closed = b(x, y + 1) == v;
      } else {
        v = a(x, y + 1);
        closed = b(x, y - 1) == v;
      }
      closed = closed && a(x - 1, y) == v && a(x + 1, y) == v;
      break;
    default: return false;  // corners
  }
  // Matching values alone are not enough: four empty neighbours agree on 0 and would look closed
  // without the stone check.
  if (!closed || !IsStone(v)) return false;
  colour = v;
  return true;
}

// A check of the diagonals alone: inside one opposing stone is tolerated, on edges and in corners
// none. Whether the orthogonal neighbours form an eye is left to the caller.
bool DiagonalsHeldForEye(int x, int y, const TSqureBoard& board, int c) {
  if (!OnSquare(board, x, y)) return false;
  const int k = CountDiagonal(x, y, board, Opponent(c));
  return ClassOf(x, y, board) == TPositionClass::Inside ? k <= 1 : k == 0;
}

}  // namespace qz
