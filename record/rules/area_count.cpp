/*
 * Labels the empty regions of a scratch copy of the grid by the stone colours around them, totals
 * black and white area on the way, and copies the result to the output board. The removal marks go
 * on last, as sums on top of the codes already there.
 */
#include "record/rules/area_count.h"

#include "record/rules/dead_groups.h"

namespace qz {

void MarkAreas(const StoneGrid& grid, std::string_view removed, TSqureBoard& board, int& blackMu, int& whiteMu) {
  blackMu = 0;
  whiteMu = 0;
  StoneGrid marked = grid;
  PointChain region;
  for (int y = 0; y < grid.Side(); ++y) {
    for (int x = 0; x < grid.Side(); ++x) {
      const int cell = marked.Cell(x, y);
      if (marked.AtCell(cell) != kEmptyPoint) continue;
      unsigned touching = 0;
      marked.CollectRegion(cell, region, touching);
      const bool black = (touching & (1u << kBlackStone)) != 0;
      const bool white = (touching & (1u << kWhiteStone)) != 0;
      std::uint8_t code = kNeutralArea;
      if (black && !white) {
        code = kBlackArea;
        blackMu += region.count;
      } else if (white && !black) {
        code = kWhiteArea;
        whiteMu += region.count;
      }
      // The code differs from kEmptyPoint, so the scan skips these points from now on and counts a
      // region once.
      marked.Fill(region, code);
    }
  }
  marked.CopyTo(board);
  for (const RemovedEntry& entry : RemovedEntries(removed)) {
    const std::string_view text = removed.substr(entry.begin, entry.end - entry.begin);
    // Adding keeps both facts readable: a removed black stone inside white area ends as 20 + 60 =
    // 80.
    const std::uint8_t mark = EntryColour(text) == kBlackStone ? kRemovedBlackMark : kRemovedWhiteMark;
    for (const TPoint& p : EntryPoints(text))
      if (grid.OnBoard(p.x, p.y))
        board[static_cast<std::size_t>(p.y)][static_cast<std::size_t>(p.x)] =
            static_cast<std::uint8_t>(board[static_cast<std::size_t>(p.y)][static_cast<std::size_t>(p.x)] + mark);
  }
}

}  // namespace qz

