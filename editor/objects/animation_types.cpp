/*
 * Gives the display texts of the fly-ins and the point just outside the parent's area where each
 * one starts.
 */
#include "editor/objects/animation_types.h"

namespace qz::editor {

QStringList GetAnimationTypes() {
  return {"无",          "从正左方飞入", "从左上方飞入", "从正上方飞入", "从右上方飞入",
          "从正右方飞入", "从右下方飞入", "从正下方飞入", "从左下方飞入"};
}

// For a 100 by 50 object in an 800 by 600 parent, atTopRightIn starts at (800, -50), and atLeftIn
// at x -100 with y unset.
FlyInStart FlyInStartFor(std::uint8_t type, QSizeF object, QSizeF parent) {
  const double left = -object.width(), above = -object.height();
  const double right = parent.width(), below = parent.height();
  switch (static_cast<TAnimationTypes>(type)) {
    case TAnimationTypes::atLeftIn: return {left, std::nullopt};
    case TAnimationTypes::atLeftTopIn: return {left, above};
    case TAnimationTypes::atTopIn: return {std::nullopt, above};
    case TAnimationTypes::atTopRightIn: return {right, above};
    case TAnimationTypes::atRight: return {right, std::nullopt};
    case TAnimationTypes::atRightBottom: return {right, below};
    case TAnimationTypes::atBottomIn: return {std::nullopt, below};
    case TAnimationTypes::atBottomLeftIn: return {left, below};
    case TAnimationTypes::atNone: break;
  }
  // Reached by atNone and by values outside the enum.
  return {};
}

}  // namespace qz::editor
