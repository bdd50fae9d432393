#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "judger/analysis/board/analysis_types.h"

// The four shape tables and their look-ups. A table is a little-endian 16-bit record count
// followed by records [L, rows (0 for a line), columns, cells..., key bytes...], L counting the
// bytes after itself. The key tables list eye spaces of four, five and six points with their end
// points as keys; the pattern table lists stone-and-space shapes. The tables are built into the
// library, so a look-up never depends on files in the current folder.
namespace qz {

enum class TShapeTable : std::uint8_t { Four, Five, Six, Pattern };

// The bytes of a built-in table, exactly as its file holds them.
[[nodiscard]] std::span<const std::uint8_t> EmbeddedShapeTable(TShapeTable table);

// The file name under which the library interface writes a table.
[[nodiscard]] std::string_view ShapeTableFileName(TShapeTable table);

// The L bytes after the length byte of the n-th record (from 1) among the records whose L equals
// length (all records when length is 0); empty when there is no such record.
[[nodiscard]] TByteArray ReadShapeRecord(int n, std::span<const std::uint8_t> table, int length);

// The four key bytes of a record, in record order.
using TShapeKeys = std::array<std::uint8_t, 4>;

// Finds the first record of the probe's length whose first L - tail bytes equal the probe's and
// gives its last four bytes as keys. False for an empty probe or table, or when none matches.
[[nodiscard]] bool FindShapeKeys(const TByteArray& probe, TShapeKeys& keys, int tail,
                                 std::span<const std::uint8_t> table);

// Whether some record equals the shape bytes in length and every byte.
[[nodiscard]] bool ShapeInTable(const TByteArray& shapeBytes, std::span<const std::uint8_t> table);

// The column (high nibble) and row (low nibble) of a key byte, both counted from 1.
void SplitNibbles(std::uint8_t key, int& column, int& row);

// A key point to evaluate: x, y, colour, verdict.
using TKeyEntry = std::array<std::uint8_t, 4>;

// For a point (x and y not 255) of colour 1 or 2: verdict 0 when the diagonal cut test holds at
// the point for the colour, else 1 ("solid"). Other entries are left as they are. Fills
// LastCutPoints as the cut test does.
void EvaluateKeyPoint(TKeyEntry& entry, const TSqureBoard& board);

// How a key-table look-up of an eye space ended.
enum class TKeyLookupResult : std::uint8_t {
  NoTable,   // no key table for the eye space's size
  NoCutOut,  // the eye space gives no grid (a line, or two points or fewer)
  NotFound,  // the shape is not in the table
  Found,     // Entries holds the evaluated key points
};

struct TKeyPointLookup {
  TKeyLookupResult Result = TKeyLookupResult::NoTable;
  std::vector<TKeyEntry> Entries;  // the record's key points in key order, evaluated
  // The number of key points whose verdict is 1 (not cut).
  [[nodiscard]] int SolidCount() const;
};

// Looks an eye space of colour up in the key table of its size (four, five or six points) and
// evaluates each key point on the board.
[[nodiscard]] TKeyPointLookup LookUpKeyPoints(const TPointSet& eyeSpace, int colour, const TSqureBoard& board);

}  // namespace qz
