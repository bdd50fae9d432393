#pragma once
#include <string>
#include <string_view>

#include "record/tree/board_common.h"

namespace qz {

// A one-entry memo of a position, keyed by the path text it belongs to, so that a view drawing
// many positions of one record replays each path only once.
class TMemImageNode {
 public:
  // The first call stores the first BZ x BZ points of OutBoard under inStr and gives false; a
  // later call with the same key copies the stored position into OutBoard and gives true; any
  // other key changes nothing and gives false. Points outside either board are left out.
  bool makeNode(std::string_view inStr, int BZ, TSqureBoard& OutBoard);

  int selfBZ = 0;         // board side of the stored position
  std::string puStr;      // the key; empty until a position is stored
  TSqureBoard memImage;   // the stored position
};

}  // namespace qz
