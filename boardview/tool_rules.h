#pragma once
#include <QPointF>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/tree/board_common.h"
#include "record/tree/step_node.h"

// Rules of the board view's editing tools that need no view: the next letter label and which
// drawing lies under a pixel.
namespace qz::tools {

// The label letter after the last letter label ("a".."z" as the first character of a triplet)
// of a mark text: "a" when there is none; after "z" "/" (no label), or "a" again with wrapAfterZ.
[[nodiscard]] std::string NextFreeLetter(std::string_view marks, bool wrapAfterZ);

// A drawing under a pixel: its kind (1 line, 2 circle, 3 rectangle) and the pair of points hit.
struct DrawingHit {
  int kind = 0;
  TDrawingSelection selection;
};

// The first line, circle or rectangle pair of points (stored as fractions of the view's width)
// that the pixel p hits; free-hand strokes are never hit. A line is hit within the ellipse
// |AB| + 1 >= |AP| + |PB|, a circle strictly inside the ellipse inscribed in its box, a
// rectangle strictly inside its box.
[[nodiscard]] std::optional<DrawingHit> HitDrawing(const std::vector<TDrawPoint>& drawings, double width, QPointF p);

}  // namespace qz::tools
