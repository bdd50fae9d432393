#pragma once

namespace qz {

// Smallest and largest column (left, right) and row (top, bottom) seen by a line or a set of
// lines; -1 means "none yet". The widening rules differ by who widens whom, and all three are
// part of the record's behaviour (a line holding only passes resets its set's left and top).
struct TBoundingBox {
  int mostLeft = -1;
  int mostTop = -1;
  int mostRight = -1;
  int mostBottom = -1;

  // A line widens by the point of a move, a setup stone or a mark.
  void WidenByPoint(int x, int y) { WidenByLine({x, y, x, y}); }

  // A set widens by its current line: a smaller left/top (-1 included) or a larger right/bottom
  // of the line wins, and any line value wins over -1.
  void WidenByLine(const TBoundingBox& line) {
    if (mostLeft == -1 || line.mostLeft < mostLeft) mostLeft = line.mostLeft;
    if (mostTop == -1 || line.mostTop < mostTop) mostTop = line.mostTop;
    if (mostRight == -1 || line.mostRight > mostRight) mostRight = line.mostRight;
    if (mostBottom == -1 || line.mostBottom > mostBottom) mostBottom = line.mostBottom;
  }

  // A line widens by a variation set read below one of its nodes: only set values other than
  // -1 count, and a line value of -1 stays.
  void WidenBySet(const TBoundingBox& set) {
    const auto narrower = [](int& own, int other, bool smaller) {
      if (own == -1 || other == -1) return;
      if (smaller ? other < own : other > own) own = other;
    };
    narrower(mostLeft, set.mostLeft, true);
    narrower(mostTop, set.mostTop, true);
    narrower(mostRight, set.mostRight, false);
    narrower(mostBottom, set.mostBottom, false);
  }

  friend bool operator==(const TBoundingBox&, const TBoundingBox&) = default;
};

}  // namespace qz
