// The board view: analysis values a host hands over (suggested moves, ownership, move policy)
// and the order of the view's layers.
#include <algorithm>
#include <cmath>

#include "boardview/board_view.h"
#include "boardview/board_view_error.h"
#include "platform/binary_io.h"

namespace qz::vg_board {
namespace {

// Byte X, byte Y, single value.
constexpr std::size_t kAIStepBytes = 6;

}  // namespace

void TvgWQBoard::SetAISteps(std::string_view inData) {
  if (inData.size() % kAIStepBytes != 0)
    throw BoardViewError("The suggested moves end inside a move (" + std::to_string(inData.size()) + " bytes)");
  std::vector<TAIStepIn> steps;
  steps.reserve(inData.size() / kAIStepBytes);
  ByteReader reader(inData);
  float largest = 0;
  while (!reader.AtEnd()) {
    TAIStepIn step;
    step.X = reader.ReadUInt8();
    step.Y = reader.ReadUInt8();
    step.TheValue = reader.ReadFloat();
    if (!std::isfinite(step.TheValue))
      throw BoardViewError("The suggested move " + std::to_string(steps.size() + 1) + " has no finite value");
    largest = std::max(largest, step.TheValue);
    steps.push_back(step);
  }
  // Weights relative to the strongest suggestion; values none of which is positive stay as read.
  if (largest > 0)
    for (TAIStepIn& step : steps) step.TheValue /= largest;
  AllAISteps = std::move(steps);
  Redraw();
}

void TvgWQBoard::SetAN(const SingleSqure& inAN) {
  SelfAN = inAN;
  Redraw();
}

void TvgWQBoard::SetPN(const SingleSqure& inPN) {
  SelfPN = inPN;
  Repaint();
}

void TvgWQBoard::BringToFront(ViewLayer layer) {
  const auto at = std::find(Layers.begin(), Layers.end(), layer);
  std::rotate(at, at + 1, Layers.end());
}

}  // namespace qz::vg_board
