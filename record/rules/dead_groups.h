#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "record/rules/stone_grid.h"

// Groups taken off the board as dead while a game is counted, and put back on request. The
// record of removals is text, one entry a group, oldest first: the group's point items, "B" or
// "W" for its colour, then "|" (D4;D5;B|Q16;W|). Results are group counts: the stones of the
// group concerned, plus 1000 when it is black; 0 means no group.
namespace qz {

// One entry of a removal record: [begin, end) is its text without the closing "|", and the
// entry with its "|" ends at next.
struct RemovedEntry {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

// The non-empty entries of a removal record, oldest first; text after the last "|" counts as
// an entry of its own.
[[nodiscard]] std::vector<RemovedEntry> RemovedEntries(std::string_view removed);

// Colour of an entry's stones: black for a last letter "B", white otherwise.
[[nodiscard]] std::uint8_t EntryColour(std::string_view entry);

// The 0-based points of an entry's list (its text without the colour letter).
[[nodiscard]] std::vector<TPoint> EntryPoints(std::string_view entry);

// Group count of an entry: its number of point items, plus 1000 for a black group.
[[nodiscard]] int EntryGroupCount(std::string_view entry);

// Takes the group at (x, y) off the grid and appends its entry; 0 for an empty or off-board point.
int RemoveDeadGroup(StoneGrid& grid, std::string& removed, int x, int y);

// Puts back the newest removed group; 0 when there is none.
int RestoreLastGroup(StoneGrid& grid, std::string& removed);

// Puts back the oldest removed group whose entry contains text (normally a point item); 0 when
// none does or text is empty. The other entries keep their order.
int RestoreGroupWith(StoneGrid& grid, std::string& removed, std::string_view text);

// The result RestoreGroupWith would give, changing nothing.
[[nodiscard]] int GroupCountWith(std::string_view removed, std::string_view text);

// Puts back every removed group; "black$white" stone counts, empty text when none was removed.
[[nodiscard]] std::string RestoreAllGroups(StoneGrid& grid, std::string& removed);

}  // namespace qz
