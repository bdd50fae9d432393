/*
 * Searches the shape tables and turns the keys found into judged board points. The searches share
 * ScanShapeRecords, which filters records by length and lets a callback stop the walk.
 * LookUpKeyPoints chooses a table by the size of the eye space, makes a probe from its cut-out,
 * fetches the keys, shifts them to board coordinates and has each one tested for a diagonal cut.
 * Each test refills LastCutPoints, so after a look-up with several key points it reflects only the
 * last one evaluated.
 */
#include "judger/analysis/shapes/shape_tables.h"

#include <algorithm>

#include "judger/analysis/shapes/eye_points.h"
#include "judger/analysis/shapes/shape_names.h"

namespace qz {
namespace {

// Walks the records of a table in order, giving each record of the wanted length (every record
// for length 0) with its index among those, from 1. The walk never reads past the table: it ends
// at a record that runs past the end, and after the number of records the header announces.
template <typename Visit>
void ScanShapeRecords(std::span<const std::uint8_t> table, int length, Visit visit) {
  if (table.size() < 2) return;
  // The low byte comes first: the bytes 5 and 1 mean 5 + 256 = 261 records.
  const int count = table[0] | (table[1] << 8);
  std::size_t pos = 2;
  int counted = 0;
  // The header counts records of every length, the index only those of the wanted length.
  for (int walked = 0; pos < table.size() && walked < count; ++walked) {
    const std::size_t l = table[pos++];
    // Comparing with the bytes left cannot wrap, because pos is at most the table size here.
    if (l > table.size() - pos) return;
    const std::span<const std::uint8_t> record = table.subspan(pos, l);
    pos += l;
    // pos has already moved on, so a skipped record still leaves the walk at the next length byte.
    if (length != 0 && static_cast<int>(l) != length) continue;
    if (visit(++counted, record)) return;
  }
}

}  // namespace

std::string_view ShapeTableFileName(TShapeTable table) {
  switch (table) {
    case TShapeTable::Four: return "FourShapeAll.dat";
    case TShapeTable::Five: return "FiveShapeAll.dat";
    case TShapeTable::Six: return "SixShapeAll.dat";
    case TShapeTable::Pattern: return "ShapeData.dat";
  }
  return {};
}

TByteArray ReadShapeRecord(int n, std::span<const std::uint8_t> table, int length) {
  TByteArray found;
  if (n < 1) return found;
  ScanShapeRecords(table, length, [&](int index, std::span<const std::uint8_t> record) {
    if (index != n) return false;
    found.assign(record.begin(), record.end());
    return true;
  });
  return found;
}

bool FindShapeKeys(const TByteArray& probe, TShapeKeys& keys, int tail, std::span<const std::uint8_t> table) {
  // A probe of at least four bytes keeps the key copy inside the record, which has the same
  // length, and rules out length 0, which would select all records.
  if (probe.size() < keys.size() || tail < 0 || static_cast<std::size_t>(tail) > probe.size()) return false;
  // For a 12-byte probe and a tail of 4, the first 8 bytes are compared: rows, columns and six
  // cells.
  const std::size_t compared = probe.size() - static_cast<std::size_t>(tail);
  bool found = false;
  ScanShapeRecords(table, static_cast<int>(probe.size()), [&](int, std::span<const std::uint8_t> record) {
    if (!std::equal(probe.begin(), probe.begin() + static_cast<std::ptrdiff_t>(compared), record.begin()))
      return false;
    std::copy(record.end() - static_cast<std::ptrdiff_t>(keys.size()), record.end(), keys.begin());
    found = true;
    return true;
  });
  return found;
}

bool ShapeInTable(const TByteArray& shapeBytes, std::span<const std::uint8_t> table) {
  // An empty key would ask for length 0 and so visit all records, and std::equal would then read
  // past its end.
  if (shapeBytes.empty()) return false;
  bool found = false;
  ScanShapeRecords(table, static_cast<int>(shapeBytes.size()), [&](int, std::span<const std::uint8_t> record) {
    found = std::equal(record.begin(), record.end(), shapeBytes.begin());
    return found;
  });
  return found;
}

void SplitNibbles(std::uint8_t key, int& column, int& row) {
  // The key 0x23 gives column 2 and row 3.
  column = key >> 4;
  row = key & 0x0F;
}

void EvaluateKeyPoint(TKeyEntry& entry, const TSqureBoard& board) {
  const int x = entry[0];
  const int y = entry[1];
  const int colour = entry[2];
  if (x == kNoCoordinate || y == kNoCoordinate || (colour != 1 && colour != 2)) return;
  // A corner point is reported as not cut, so it gets verdict 1.
  entry[3] = IsFakeEyeWithCutters(x, y, board, colour) ? 0 : 1;
}

int TKeyPointLookup::SolidCount() const {
  return static_cast<int>(std::count_if(Entries.begin(), Entries.end(), [](const TKeyEntry& e) { return e[3] == 1; }));
}

TKeyPointLookup LookUpKeyPoints(const TPointSet& eyeSpace, int colour, const TSqureBoard& board) {
  TKeyPointLookup lookup;
  TShapeTable table{};
  switch (PointCount(eyeSpace)) {
    case 4: table = TShapeTable::Four; break;
    case 5: table = TShapeTable::Five; break;
    case 6: table = TShapeTable::Six; break;
    // Result still has its default NoTable here.
    default: return lookup;
  }
  TByteArray line;
  xyLines grid;
  TShapeBox box;
  CutOutShape(eyeSpace, line, grid, box);
  // The four key bytes only bring the probe to record length; the tail passed to FindShapeKeys
  // leaves them out of the comparison.
  const TByteArray probe = MakeShapeProbe(grid, kNoKey, kNoKey, kNoKey, kNoKey);
  if (probe.empty()) {
    lookup.Result = TKeyLookupResult::NoCutOut;
    return lookup;
  }
  TShapeKeys keys{};
  if (!FindShapeKeys(probe, keys, static_cast<int>(keys.size()), EmbeddedShapeTable(table))) {
    lookup.Result = TKeyLookupResult::NotFound;
    return lookup;
  }
  lookup.Result = TKeyLookupResult::Found;
  const int rows = static_cast<int>(grid.size());
  const int columns = static_cast<int>(grid[0].size());
  for (const std::uint8_t key : keys) {
    if (key == kNoKey) continue;
    int column = 0;
    int row = 0;
    SplitNibbles(key, column, row);
    // A key outside the cut-out names no point of the eye space.
    if (column < 1 || column > columns || row < 1 || row > rows) continue;
    // Keys count from 1, hence the subtraction: key 0x21 in a box starting at (5,3) is the point
    // (6,3). The verdict stays kNoKey if EvaluateKeyPoint rejects the entry, and SolidCount then
    // does not count it.
    TKeyEntry entry{static_cast<std::uint8_t>(box.minX + column - 1), static_cast<std::uint8_t>(box.minY + row - 1),
                    static_cast<std::uint8_t>(colour), kNoKey};
    EvaluateKeyPoint(entry, board);
    lookup.Entries.push_back(entry);
  }
  return lookup;
}

}  // namespace qz
