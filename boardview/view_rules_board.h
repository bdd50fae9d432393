#pragma once
#include "record/rules/rules_board.h"

namespace qz {

// The rules board of a board view: the record's rules board, plus a whole position laid down
// at once when a host hands the view a board to show.
class ViewRulesBoard : public TaliasRealBoard {
 public:
  using TaliasRealBoard::TaliasRealBoard;

  // Copies the points the input shares with this board ([row][column], 0 empty, 1 black,
  // 2 white); points the input lacks stay, and any other value is taken as empty so that no
  // code of the grid's own bookkeeping enters the position. Nothing is captured or announced.
  void AssignPosition(const TSqureBoard& position);
};

}  // namespace qz
