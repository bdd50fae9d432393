#include "judger/analysis/dragons/edge_links.h"

#include "judger/analysis/board/board_access.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

// A slide along (dx, dy) on the second line, with the first line one step (ex, ey) away.
struct SlideWay {
  int dx;
  int dy;
  int ex;
  int ey;
};

// The board seen from one colour: own stones, opponent stones and empty points.
class EdgeView {
 public:
  EdgeView(int colour, const TPointSet& own, const TSqureBoard& board)
      : colour_(colour), opponent_(Opponent(colour)), own_(own), board_(board) {}

  [[nodiscard]] bool empty(int x, int y) const { return ValueAt(board_, x, y) == 0; }
  [[nodiscard]] bool opponent(int x, int y) const { return ValueAt(board_, x, y) == opponent_; }
  [[nodiscard]] bool ownStone(int x, int y) const {
    return ValueAt(board_, x, y) == colour_ && !PointSetContains(x, y, own_);
  }

  // Along the edge from the first-line point (x, y) one step (dx, dy), with (ix, iy) the step
  // inwards: the stone two steps along, or the inner stone one step along, or the inner stone two
  // steps along unless the opponent holds both inner points between.
  [[nodiscard]] bool alongEdge(int x, int y, int dx, int dy, int ix, int iy) const {
    if (ownStone(x + 2 * dx, y + 2 * dy)) return true;
    if (ownStone(x + dx + ix, y + dy + iy)) return true;
    if (!ownStone(x + 2 * dx + ix, y + 2 * dy + iy)) return false;
    return !(opponent(x + dx + ix, y + dy + iy) && opponent(x + ix, y + iy));
  }

  // The edge test of a first-line point whose edge runs along (dx, dy) and whose inside is (ix, iy).
  [[nodiscard]] bool firstLine(int x, int y, int dx, int dy, int ix, int iy) const {
    if (empty(x - dx, y - dy)) return alongEdge(x, y, -dx, -dy, ix, iy);
    if (empty(x + dx, y + dy)) return alongEdge(x, y, dx, dy, ix, iy);
    return false;
  }

  // How a slide ended: no opponent-then-own pair, a stone on the first line, or a link.
  enum class Slide { NoPair, Blocked, Links };
  [[nodiscard]] Slide slide(int x, int y, SlideWay w) const {
    if (!opponent(x + w.dx, y + w.dy) || !ownStone(x + 2 * w.dx, y + 2 * w.dy)) return Slide::NoPair;
    for (int k = 0; k <= 2; ++k)
      if (!empty(x + k * w.dx + w.ex, y + k * w.dy + w.ey)) return Slide::Blocked;
    return Slide::Links;
  }

  // Tries the first slide, and the second only when the first has no opponent-then-own pair.
  [[nodiscard]] bool slides(int x, int y, SlideWay first, SlideWay second) const {
    const Slide s = slide(x, y, first);
    if (s != Slide::NoPair) return s == Slide::Links;
    return slide(x, y, second) == Slide::Links;
  }

 private:
  int colour_;
  int opponent_;
  const TPointSet& own_;
  const TSqureBoard& board_;
};

}  // namespace

bool EdgeLinkTest(int x, int y, int colour, const TPointSet& own, const TSqureBoard& board) {
  const int e = MaxIndexOf(board);
  const EdgeView v(colour, own, board);
  if (x == 0 || x == e) {
    if (!(1 < y && y < e - 1)) return false;
    return v.firstLine(x, y, 0, 1, x == 0 ? 1 : -1, 0);
  }
  if (y == 0 || y == e) {
    if (!(1 < x && x < e - 1)) return false;
    return v.firstLine(x, y, 1, 0, 0, y == 0 ? 1 : -1);
  }
  // Second-line points: slides along the second line, the first line one step outwards.
  const int toColumnEdge = x == 1 ? -1 : 1;
  const int toRowEdge = y == 1 ? -1 : 1;
  const bool columnSide = x == 1 || x == e - 1;
  const bool rowSide = y == 1 || y == e - 1;
  if (columnSide && rowSide) {
    // Towards the middle of the board along the column first, then along the row.
    const int down = y == 1 ? 1 : -1;
    const int right = x == 1 ? 1 : -1;
    return v.slides(x, y, {0, down, toColumnEdge, 0}, {right, 0, 0, toRowEdge});
  }
  if (columnSide) return v.slides(x, y, {0, 1, toColumnEdge, 0}, {0, -1, toColumnEdge, 0});
  if (rowSide) return v.slides(x, y, {-1, 0, 0, toRowEdge}, {1, 0, 0, toRowEdge});
  return false;
}

}  // namespace qz

