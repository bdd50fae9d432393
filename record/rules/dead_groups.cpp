/*
 * Moves dead groups between the grid and a text record, so that a removal can be undone from the
 * text alone. RemoveDeadGroup writes an entry and empties the points; the restoring functions pick
 * an entry, set its stones again and cut it out of the text. Grid and record change together, so
 * callers must keep handing in the same pair.
 */
#include "record/rules/dead_groups.h"

#include "record/rules/point_items.h"

namespace qz {
namespace {

// Larger than any group on a 21-line board (441 points), so a count above it means black: 1003 is
// three black stones.
constexpr int kBlackGroupOffset = 1000;

// Puts stones of the entry's colour on every on-board point of its list.
void RestoreStones(StoneGrid& grid, std::string_view entry) {
  const std::uint8_t colour = EntryColour(entry);
  for (const TPoint& p : EntryPoints(entry))
    if (grid.OnBoard(p.x, p.y)) grid.Set(p.x, p.y, colour);
}

// Restores one entry, takes it out of the record and gives its group count.
int TakeBack(StoneGrid& grid, std::string& removed, const RemovedEntry& entry) {
  // The view points into removed, so stones and count are read before erase changes that text.
  const std::string_view text = std::string_view(removed).substr(entry.begin, entry.end - entry.begin);
  RestoreStones(grid, text);
  const int count = EntryGroupCount(text);
  // Erasing up to next takes the separator too: D4;B|Q16;W| without its first entry is Q16;W|.
  removed.erase(entry.begin, entry.next - entry.begin);
  return count;
}

// The result points into entries, which must outlive it.
const RemovedEntry* FindEntry(std::string_view removed, const std::vector<RemovedEntry>& entries,
                              std::string_view text) {
  // An empty text would be found in the first entry and so select the oldest group.
  if (text.empty()) return nullptr;
  for (const RemovedEntry& entry : entries)
    if (removed.substr(entry.begin, entry.end - entry.begin).find(text) != std::string_view::npos) return &entry;
  return nullptr;
}

}  // namespace

std::vector<RemovedEntry> RemovedEntries(std::string_view removed) {
  std::vector<RemovedEntry> entries;
  std::size_t begin = 0;
  while (begin < removed.size()) {
    std::size_t end = removed.find('|', begin);
    const std::size_t next = end == std::string_view::npos ? removed.size() : end + 1;
    if (end == std::string_view::npos) end = removed.size();
    if (end > begin) entries.push_back({begin, end, next});
    begin = next;
  }
  return entries;
}

std::uint8_t EntryColour(std::string_view entry) {
  return !entry.empty() && entry.back() == 'B' ? kBlackStone : kWhiteStone;
}

std::vector<TPoint> EntryPoints(std::string_view entry) {
  return ParsePointList(entry.substr(0, entry.empty() ? 0 : entry.size() - 1));
}

int EntryGroupCount(std::string_view entry) {
  return CountListItems(entry) + (EntryColour(entry) == kBlackStone ? kBlackGroupOffset : 0);
}

int RemoveDeadGroup(StoneGrid& grid, std::string& removed, int x, int y) {
  if (!grid.OnBoard(x, y)) return 0;
  PointChain group;
  const int cell = grid.Cell(x, y);
  // An empty point gives an empty chain, which is refused below before the record is touched.
  grid.CollectChain(cell, group, false);
  if (group.count == 0) return 0;
  // The colour has to be read before Fill empties the cell.
  const bool black = grid.AtCell(cell) == kBlackStone;
  AppendChainItems(removed, grid, group);
  removed += black ? "B|" : "W|";
  grid.Fill(group, kEmptyPoint);
  return group.count + (black ? kBlackGroupOffset : 0);
}

int RestoreLastGroup(StoneGrid& grid, std::string& removed) {
  const std::vector<RemovedEntry> entries = RemovedEntries(removed);
  if (entries.empty()) {
    removed.clear();  // separators only
    return 0;
  }
  return TakeBack(grid, removed, entries.back());
}

int RestoreGroupWith(StoneGrid& grid, std::string& removed, std::string_view text) {
  const std::vector<RemovedEntry> entries = RemovedEntries(removed);
  const RemovedEntry* entry = FindEntry(removed, entries, text);
  return entry ? TakeBack(grid, removed, *entry) : 0;
}

int GroupCountWith(std::string_view removed, std::string_view text) {
  const std::vector<RemovedEntry> entries = RemovedEntries(removed);
  const RemovedEntry* entry = FindEntry(removed, entries, text);
  return entry ? EntryGroupCount(removed.substr(entry->begin, entry->end - entry->begin)) : 0;
}

std::string RestoreAllGroups(StoneGrid& grid, std::string& removed) {
  if (removed.empty()) return {};
  int black = 0;
  int white = 0;
  // Each pass erases an entry or, when only separators are left, clears the text, so the loop
  // ends.
  while (!removed.empty()) {
    const int count = RestoreLastGroup(grid, removed);
    if (count > kBlackGroupOffset)
      black += count - kBlackGroupOffset;
    else
      white += count;
  }
  return std::to_string(black) + "$" + std::to_string(white);
}

}  // namespace qz
