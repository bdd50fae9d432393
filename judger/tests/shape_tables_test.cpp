/*
 * Checks the shape tables built into the program against independently generated shapes, then the
 * look-ups that read them. A table is a two-byte record count, low byte first, followed by records
 * that each start with a length byte. The key tables for four, five and six points hold rows,
 * columns, cells and four key bytes; the pattern table's records carry no keys. A drawing becomes
 * a probe through the same cut-out code the board look-up relies on, and the keys found are turned
 * into board points and judged against the stones there.
 */
#include "judger/analysis/shapes/shape_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "judger/analysis/shapes/eye_points.h"
#include "judger/analysis/shapes/shape_names.h"
#include "judger/tests/diagram.h"
#include "judger/tests/polyominoes.h"
#include "platform/file_io.h"

namespace qz {
namespace {

using test::Board;
using test::ShapePoints;

// Record numbers start at 1 and the third argument 0 accepts any record length. The loop ends only
// because the reader answers with an empty record past the last one or at damage, so a damaged
// table yields its readable front part.
std::vector<TByteArray> AllRecords(std::span<const std::uint8_t> table) {
  std::vector<TByteArray> records;
  for (int n = 1;; ++n) {
    TByteArray record = ReadShapeRecord(n, table, 0);
    if (record.empty()) return records;
    records.push_back(std::move(record));
  }
}

// The drawing of a key-table record's cut-out ("X./XX").
std::string RecordDrawing(const TByteArray& record) {
  std::string drawing;
  for (int r = 0; r < record[0]; ++r) {
    if (r > 0) drawing += '/';
    // Cells follow the two size bytes row by row, so in a 3 by 2 record row 2, column 1 is byte 2
    // + 2 * 2 + 1 = 7. The key bytes behind the cells are never reached.
    for (int c = 0; c < record[1]; ++c) drawing += record[2 + r * record[1] + c] == 0x00 ? 'X' : '.';
  }
  return drawing;
}

// The probe has no keys of its own, yet must find records that have them, so the key bytes take no
// part in the match. A straight line has no grid and gives an empty probe.
TByteArray ProbeOf(const char* drawing) {
  TByteArray line;
  xyLines grid;
  TShapeBox box;
  CutOutShape(ShapePoints(drawing, 4, 4), line, grid, box);
  return MakeShapeProbe(grid, kNoKey, kNoKey, kNoKey, kNoKey);
}

// Drops the order of the keys and the unused slots but keeps duplicates, so a key stored twice
// would still show as a difference.
std::multiset<int> KeySet(const TShapeKeys& keys) {
  std::multiset<int> set;
  for (std::uint8_t k : keys)
    if (k != kNoKey) set.insert(k);
  return set;
}

TEST(ShapeTables, RecordCountsSizesAndGroups) {
  const struct {
    TShapeTable table;
    std::size_t bytes;
    std::size_t records;
    // Sizes follow from these groups: a 3 by 2 record takes 1 length byte, 2 size bytes, 6 cells
    // and 4 keys, 13 in all, and 16 of them plus the 2-byte header make 210.
    std::vector<std::pair<std::pair<int, int>, int>> groups;  // (rows, columns), records, in file order
  } tables[] = {
      {TShapeTable::Four, 210, 16, {{{3, 2}, 8}, {{2, 3}, 8}}},
      {TShapeTable::Five, 822, 55, {{{3, 2}, 6}, {{2, 3}, 6}, {{4, 2}, 12}, {{2, 4}, 12}, {{3, 3}, 19}}},
      {TShapeTable::Six,
       3613,
       207,
       {{{4, 2}, 18}, {{5, 2}, 16}, {{3, 3}, 38}, {{4, 3}, 51}, {{2, 4}, 18}, {{3, 4}, 50}, {{2, 5}, 16}}},
  };
  for (const auto& t : tables) {
    const std::span<const std::uint8_t> bytes = EmbeddedShapeTable(t.table);
    EXPECT_EQ(bytes.size(), t.bytes) << ShapeTableFileName(t.table);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, static_cast<int>(t.records));
    const std::vector<TByteArray> records = AllRecords(bytes);
    ASSERT_EQ(records.size(), t.records);
    std::vector<std::pair<std::pair<int, int>, int>> groups;
    for (const TByteArray& r : records) {
      EXPECT_EQ(r.size(), 2u + r[0] * r[1] + 4u);
      const std::pair<int, int> box{r[0], r[1]};
      // Only neighbouring records join a group, so a box size that came back later in the file
      // would open a second group and fail the comparison.
      if (groups.empty() || groups.back().first != box) groups.push_back({box, 0});
      ++groups.back().second;
    }
    EXPECT_EQ(groups, t.groups) << ShapeTableFileName(t.table);
  }

  const std::span<const std::uint8_t> pattern = EmbeddedShapeTable(TShapeTable::Pattern);
  EXPECT_EQ(pattern.size(), 4479u);
  const std::vector<TByteArray> records = AllRecords(pattern);
  EXPECT_EQ(records.size(), 475u);
  std::map<std::size_t, int> byLength;
  for (const TByteArray& r : records) ++byLength[r.size()];
  EXPECT_EQ(byLength, (std::map<std::size_t, int>{{5, 3}, {6, 23}, {8, 362}, {10, 4}, {11, 83}}));
  // The set drops equal records, so equal sizes mean the pattern table has no duplicates.
  EXPECT_EQ(std::set<TByteArray>(records.begin(), records.end()).size(), records.size());
}

TEST(ShapeTables, TheBuildWritesTheSameBytesAsFiles) {
  for (TShapeTable t : {TShapeTable::Four, TShapeTable::Five, TShapeTable::Six, TShapeTable::Pattern}) {
    const std::span<const std::uint8_t> bytes = EmbeddedShapeTable(t);
    const std::string file = ReadWholeFile(std::filesystem::path(QZ_SHAPE_TABLE_DIR) / ShapeTableFileName(t));
    // The string is built from a range, not a C string, because the tables contain zero bytes that
    // would cut it short.
    EXPECT_EQ(file, std::string(bytes.begin(), bytes.end())) << ShapeTableFileName(t);
  }
}

TEST(ShapeTables, TellingRowsAndTheExampleRecord) {
  const struct {
    TShapeTable table;
    const char* drawing;
    // A key holds the column in its high half and the row in its low half, both from 1 within the
    // box. The L "X./X./XX" ends at its top left, 0x11, and at column 2, row 3, 0x23.
    std::multiset<int> keys;
  } rows[] = {
      {TShapeTable::Four, "X./X./XX", {0x11, 0x23}},
      {TShapeTable::Four, "X./XX/X.", {0x11, 0x22, 0x13}},
      {TShapeTable::Five, ".X./XXX/.X.", {0x12, 0x21, 0x32, 0x23}},
      {TShapeTable::Five, "X./XX/XX", {0x11}},
  };
  for (const auto& row : rows) {
    TShapeKeys keys{};
    ASSERT_TRUE(FindShapeKeys(ProbeOf(row.drawing), keys, 4, EmbeddedShapeTable(row.table))) << row.drawing;
    EXPECT_EQ(KeySet(keys), row.keys) << row.drawing;
  }
  TShapeKeys keys{};
  ASSERT_TRUE(FindShapeKeys(ProbeOf("X./X./XX"), keys, 4, EmbeddedShapeTable(TShapeTable::Four)));
  // Here the order counts too: the array began as zeros, so the look-up itself must deliver 0xFF
  // in the unused slots.
  EXPECT_EQ(keys, (TShapeKeys{0x11, 0x23, 0xFF, 0xFF}));

  // 3x2 X./XX/.X with stones on cells 1 and 3.
  const TByteArray example{3, 2, 0x01, 0xFF, 0x00, 0x01, 0xFF, 0x00};
  EXPECT_TRUE(ShapeInTable(example, EmbeddedShapeTable(TShapeTable::Pattern)));
}

TEST(ShapeTables, KeyTablesHoldEveryPlacementOfTheRotatedFreeShapes) {
  const struct {
    TShapeTable table;
    int points;
    // These account for the record counts: 63 placements of five points less 2 lines and these 6
    // leave 55. For six points, 216 less 2 lines, 2 filled boxes and 6 leave 206, and one
    // duplicate record makes 207.
    std::set<std::string> excluded;  // besides straight lines and filled boxes
  } tables[] = {
      {TShapeTable::Four, 4, {}},
      {TShapeTable::Five, 5, {"X../XXX/.X.", "X../XXX/..X", ".X./XXX/X..", ".X./XXX/..X", "..X/XXX/X..", "..X/XXX/.X."}},
      {TShapeTable::Six, 6, {"X../XXX/XX.", "X../XXX/X.X", "X../XXX/.XX", "..X/XXX/XX.", "..X/XXX/X.X", "..X/XXX/.XX"}},
  };
  for (const auto& t : tables) {
    std::map<std::string, std::multiset<int>> expected;
    for (const auto& [drawing, freeIndex] : test::FixedPlacements(t.points)) {
      const test::Grid g = test::ToGrid(drawing);
      const bool filled = drawing.find('.') == std::string::npos;
      // One row or one column is a straight line, which has no grid to look up.
      if (g.size() == 1 || g[0].size() == 1 || filled || t.excluded.count(drawing)) continue;
      expected[drawing] = test::EndPointKeys(drawing);
    }
    std::map<std::string, std::multiset<int>> found;
    std::map<std::string, int> copies;
    for (const TByteArray& r : AllRecords(EmbeddedShapeTable(t.table))) {
      const std::string drawing = RecordDrawing(r);
      ++copies[drawing];
      // A later copy of a drawing overwrites the earlier one here, which is why copies are counted
      // separately.
      found[drawing] = KeySet({r[r.size() - 4], r[r.size() - 3], r[r.size() - 2], r[r.size() - 1]});
    }
    // Comparing whole maps catches missing placements, surplus records and wrong keys alike.
    EXPECT_EQ(found, expected) << ShapeTableFileName(t.table);
    for (const auto& [drawing, n] : copies)
      EXPECT_EQ(n, drawing == ".XX/XX./X../X.." ? 2 : 1) << drawing;
  }
}

TEST(ShapeTables, LookUpEdgeCases) {
  const std::span<const std::uint8_t> five = EmbeddedShapeTable(TShapeTable::Five);
  const std::span<const std::uint8_t> pattern = EmbeddedShapeTable(TShapeTable::Pattern);
  TShapeKeys keys{};
  EXPECT_FALSE(FindShapeKeys(ProbeOf("X../XXX/.X."), keys, 4, five));  // left out of the five table
  EXPECT_TRUE(FindShapeKeys(ProbeOf("XX./.XX/.X."), keys, 4, five));   // the same shape upright
  EXPECT_FALSE(FindShapeKeys({}, keys, 4, five));
  EXPECT_FALSE(FindShapeKeys(ProbeOf(".X./XXX/.X."), keys, 4, {}));

  // A first byte of 0 marks a single line, here three empty points; the same line with a stone in
  // the middle is not in the table.
  EXPECT_TRUE(ShapeInTable({0x00, 0x03, 0x00, 0x00, 0x00}, pattern));
  EXPECT_FALSE(ShapeInTable({0x00, 0x03, 0x00, 0x01, 0x00}, pattern));
  EXPECT_FALSE(ShapeInTable({}, pattern));
  EXPECT_FALSE(ShapeInTable({0x00, 0x03, 0x00, 0x00, 0x00}, {}));

  // The duplicate six-point record: the first one found gives the keys.
  TShapeKeys six{};
  ASSERT_TRUE(FindShapeKeys(ProbeOf(".XX/XX./X../X.."), six, 4, EmbeddedShapeTable(TShapeTable::Six)));
  EXPECT_EQ(six, (TShapeKeys{0x31, 0x14, 0xFF, 0xFF}));

  // Records of one length are counted by themselves.
  EXPECT_EQ(ReadShapeRecord(1, pattern, 5), (TByteArray{0x00, 0x03, 0x00, 0x00, 0x00}));
  // Three records have length 5, so number 3 is the last and number 4 comes back empty.
  EXPECT_EQ(ReadShapeRecord(3, pattern, 5), (TByteArray{0x00, 0x03, 0x00, 0x00, 0x01}));
  EXPECT_TRUE(ReadShapeRecord(4, pattern, 5).empty());
  EXPECT_TRUE(ReadShapeRecord(0, pattern, 0).empty());
  EXPECT_TRUE(ReadShapeRecord(476, pattern, 0).empty());
}

TEST(ShapeTables, DamagedTablesEndTheScan) {
  const std::span<const std::uint8_t> five = EmbeddedShapeTable(TShapeTable::Five);
  const TByteArray cross = ProbeOf(".X./XXX/.X.");
  TShapeKeys keys{};
  ASSERT_TRUE(FindShapeKeys(cross, keys, 4, five));

  // Cut inside the last record: the records before it are still found, the cut one is not.
  const std::span<const std::uint8_t> cut = five.first(five.size() - 3);
  EXPECT_EQ(AllRecords(cut).size(), 54u);
  // A header announcing fewer records hides the later ones.
  TByteArray fewer(five.begin(), five.end());
  // Changing the low byte is enough, since the count of 55 leaves the high byte 0.
  fewer[0] = 10;
  EXPECT_EQ(AllRecords(fewer).size(), 10u);
  // Also for a look-up of one record length: the header counts records of every length.
  const TByteArray mixed{0x02, 0x00, 0x01, 0xAA, 0x02, 0xBB, 0xCC, 0x01, 0xDD};
  // The header covers AA and BB CC only. DD would be the second record of length 1, but lies
  // beyond the announced two.
  EXPECT_EQ(ReadShapeRecord(1, mixed, 1), (TByteArray{0xAA}));
  EXPECT_TRUE(ReadShapeRecord(2, mixed, 1).empty());
  fewer[0] = 0;
  EXPECT_FALSE(FindShapeKeys(cross, keys, 4, fewer));
  // A record length running past the end.
  const TByteArray runaway{0x01, 0x00, 0xFF, 0x03, 0x02};
  EXPECT_TRUE(AllRecords(runaway).empty());
  // The probe equals the two bytes left after the length byte, yet must not match, because that
  // length promises 255.
  EXPECT_FALSE(ShapeInTable({0x03, 0x02}, runaway));
  // A single byte is too short even for the header.
  EXPECT_TRUE(ReadShapeRecord(1, TByteArray{0x01}, 0).empty());
}

TEST(KeyPoints, SplitAndEvaluate) {
  int column = 0;
  int row = 0;
  SplitNibbles(0x23, column, row);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 3);

  const TSqureBoard board = Board(R"(
     . . . . . . . . .
     . . O X O . . . .
     . . X a X . . . .
     . . X . X . . . .
     . . X . X X . . .
     . . X . b X . . .
     . . . X X . . . .
     . . . . . . . . .
     . . . . . . . . .)");
  // The last field starts as 0xEE, a value the evaluation does not give, so the tests can tell a
  // written result from an untouched one. Point a has white stones on both upper diagonals and
  // gets 0; b has no white stone around it and gets 1.
  TKeyEntry cut{3, 2, 1, 0xEE};
  EvaluateKeyPoint(cut, board);
  EXPECT_EQ(cut, (TKeyEntry{3, 2, 1, 0}));
  TKeyEntry solid{4, 5, 1, 0xEE};
  EvaluateKeyPoint(solid, board);
  EXPECT_EQ(solid, (TKeyEntry{4, 5, 1, 1}));
  // A missing column, a missing row or colour 0 each leave the entry as it was.
  for (TKeyEntry untouched : {TKeyEntry{0xFF, 2, 1, 0xEE}, TKeyEntry{3, 0xFF, 1, 0xEE}, TKeyEntry{3, 2, 0, 0xEE}}) {
    const TKeyEntry before = untouched;
    EvaluateKeyPoint(untouched, board);
    EXPECT_EQ(untouched, before);
  }
}

TEST(KeyPoints, LookUpAnEyeSpaceOnTheBoard) {
  // A five-point eye space of black, X./X./X./XX from (3,2); white cuts its upper end.
  const TSqureBoard board = Board(R"(
     . . . . . . . . .
     . . O X O . . . .
     . . X . X . . . .
     . . X . X . . . .
     . . X . X X . . .
     . . X . . X . . .
     . . . X X . . . .
     . . . . . . . . .
     . . . . . . . . .)");
  const TKeyPointLookup found = LookUpKeyPoints(ShapePoints("X./X./X./XX", 3, 2), 1, board);
  EXPECT_EQ(found.Result, TKeyLookupResult::Found);
  // The keys 0x11 and 0x24 count from 1 inside the box, whose corner is (3,2): column 3 + 2 - 1 =
  // 4 and row 2 + 4 - 1 = 5 give the second entry.
  EXPECT_EQ(found.Entries, (std::vector<TKeyEntry>{{3, 2, 1, 0}, {4, 5, 1, 1}}));
  EXPECT_EQ(found.SolidCount(), 1);

  EXPECT_EQ(LookUpKeyPoints(ShapePoints("X../XXX/.X.", 3, 2), 1, board).Result, TKeyLookupResult::NotFound);
  EXPECT_EQ(LookUpKeyPoints(ShapePoints("XXXXX", 2, 7), 1, board).Result, TKeyLookupResult::NoCutOut);
  // Three points do give a grid, but no key table exists for that size, a different answer from a
  // line without a grid or a shape its table lacks.
  EXPECT_EQ(LookUpKeyPoints(ShapePoints("XX/X.", 3, 2), 1, board).Result, TKeyLookupResult::NoTable);
  // Some of these points carry stones on the board; the look-up still finds the shape, as it goes
  // by the points it is given.
  const TKeyPointLookup six = LookUpKeyPoints(ShapePoints("XXXX/X.../X...", 1, 1), 1, board);
  EXPECT_EQ(six.Result, TKeyLookupResult::Found);
  EXPECT_EQ(six.Entries.size(), 2u);
}

}  // namespace
}  // namespace qz
