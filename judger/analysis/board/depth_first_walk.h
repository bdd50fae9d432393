#pragma once
#include <vector>

#include "judger/analysis/board/board_access.h"

// The depth-first walk behind the recursive fills of the analysis. The walk keeps its own stack,
// so a region as large as the board cannot exhaust the call stack, and it visits points in
// exactly the order of a recursive fill that goes left, right, up, down from each point: the
// order of the point sets the fills build decides which candidate later tests find first.
namespace qz {

// What a walk does with a neighbour it offers.
enum class WalkStep { Skip, Enter, Stop };

// Walks depth-first from (x, y): offers each neighbour of an entered point (px, py), in the order
// left, right, up, down, to visit(px, py, nx, ny), and calls leave(px, py) once all four were
// offered. False when visit stopped the walk.
template <typename Visit, typename Leave>
bool WalkDepthFirst(int x, int y, Visit visit, Leave leave) {
  struct Frame {
    int x;
    int y;
    int next;
  };
  std::vector<Frame> stack{{x, y, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == static_cast<int>(kOrthogonalSteps.size())) {
      leave(f.x, f.y);
      stack.pop_back();
      continue;
    }
    const TStep step = kOrthogonalSteps[static_cast<std::size_t>(f.next++)];
    const int nx = f.x + step.dx;
    const int ny = f.y + step.dy;
    switch (visit(f.x, f.y, nx, ny)) {
      case WalkStep::Stop: return false;
      case WalkStep::Enter: stack.push_back({nx, ny, 0}); break;
      case WalkStep::Skip: break;
    }
  }
  return true;
}

// The walk for fills that only look at the neighbour offered: visit(nx, ny).
template <typename Visit>
bool WalkDepthFirst(int x, int y, Visit visit) {
  return WalkDepthFirst(
      x, y, [&](int, int, int nx, int ny) { return visit(nx, ny); }, [](int, int) {});
}

}  // namespace qz
