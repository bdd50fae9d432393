#include "boardview/mem_image_node.h"

#include <algorithm>

namespace qz {
namespace {

// Copies the points [0, side) x [0, side) that both boards hold.
void CopyCorner(const TSqureBoard& from, TSqureBoard& to, int side) {
  const auto n = static_cast<std::size_t>(std::max(side, 0));
  for (std::size_t r = 0; r < std::min({from.size(), to.size(), n}); ++r)
    std::copy_n(from[r].begin(), std::min({from[r].size(), to[r].size(), n}), to[r].begin());
}

}  // namespace

bool TMemImageNode::makeNode(std::string_view inStr, int BZ, TSqureBoard& OutBoard) {
  if (puStr.empty()) {
    selfBZ = BZ;
    puStr = inStr;
    // Never larger than the board given, whatever BZ says.
    memImage = MakeSqureBoard(std::clamp(BZ, 0, static_cast<int>(OutBoard.size())));
    CopyCorner(OutBoard, memImage, BZ);
    return false;
  }
  if (puStr != inStr) return false;
  CopyCorner(memImage, OutBoard, selfBZ);
  return true;
}

}  // namespace qz
