/*
 * Looks up the diagonal steps for a position class in fixed tables, so a caller that passes the
 * right class needs no bounds test of its own. The requested order matters in three classes: Eye
 * changes the sequence inside the board, and Corner changes it on the first and last row. The
 * returned span views static arrays and stays valid after the call.
 */
#include "judger/analysis/board/diagonal_steps.h"

#include <array>

namespace qz {
namespace {

using enum TPositionClass;

// Rows grow downwards, so "up" is dy = -1.
constexpr TStep kUpRight{1, -1};
constexpr TStep kDownRight{1, 1};
constexpr TStep kDownLeft{-1, 1};
constexpr TStep kUpLeft{-1, -1};

}  // namespace

std::span<const TStep> DiagonalSteps(TPositionClass place, TDiagonalOrder order) {
  static constexpr std::array<TStep, 4> kLinkInside{kUpRight, kDownRight, kDownLeft, kUpLeft};
  static constexpr std::array<TStep, 4> kEyeInside{kUpLeft, kUpRight, kDownLeft, kDownRight};
  static constexpr std::array<TStep, 2> kFirstColumn{kUpRight, kDownRight};
  static constexpr std::array<TStep, 2> kLastColumn{kUpLeft, kDownLeft};
  static constexpr std::array<TStep, 2> kFirstRow{kDownLeft, kDownRight};
  static constexpr std::array<TStep, 2> kLastRow{kUpLeft, kUpRight};
  static constexpr std::array<TStep, 2> kCornerFirstRow{kDownRight, kDownLeft};
  static constexpr std::array<TStep, 2> kCornerLastRow{kUpRight, kUpLeft};
  static constexpr std::array<TStep, 1> kFirstFirst{kDownRight};
  static constexpr std::array<TStep, 1> kLastFirst{kDownLeft};
  static constexpr std::array<TStep, 1> kFirstLast{kUpRight};
  static constexpr std::array<TStep, 1> kLastLast{kUpLeft};
  const bool corner = order == TDiagonalOrder::Corner;
  switch (place) {
    case FirstColumn: return kFirstColumn;
    case LastColumn: return kLastColumn;
    // Both tables hold the same two steps and differ in sequence: from (4,0), Corner gives (5,1)
    // then (3,1), the other orders (3,1) then (5,1).
    case FirstRow: return corner ? std::span<const TStep>(kCornerFirstRow) : kFirstRow;
    case LastRow: return corner ? std::span<const TStep>(kCornerLastRow) : kLastRow;
    case Inside: return order == TDiagonalOrder::Eye ? std::span<const TStep>(kEyeInside) : kLinkInside;
    case CornerFirstFirst: return kFirstFirst;
    case CornerLastFirst: return kLastFirst;
    case CornerFirstLast: return kFirstLast;
    case CornerLastLast: return kLastLast;
  }
  // A value outside the enumeration gets an empty span, so a loop over it does nothing.
  return {};
}

}  // namespace qz
