#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "record/tree/board_common.h"

// The vocabulary of the life-and-death analysis: verdict enumerations, point sets, packed
// points, squares of 16-bit values, position classes and the callbacks through which the
// analysis objects ask the judging board for data.
//
// Coordinates are 0-based, x the column and y the row; every square is indexed [y][x] and its
// size N is its number of rows. Colours: 0 empty, 1 black, 2 white.
namespace qz {

// The name of the shape of a small point set (an eye space or a group of stones).
enum class TShapeName : std::uint8_t {
  TSUNNamed = 0,  // not named
  TS1,            // one point
  TS2,            // two points
  TSZ3,           // three in a line
  TSL3,           // three, bent
  TSZ4,           // four in a line
  TSQ4,
  TSPJQ4,
  TSD4,
  TSF4,  // four filling a 2 by 2 square
  TSZ5,  // five in a line
  TSQ5,
  TSD5,
  TSDB5,
  TSMH5,
  TSFQ5,
  TSZ6,  // six in a line
  TSB6,
  TSQ6,
  TSMH6,
  TSNOTDefined  // seven or more points, or a shape no rule names
};

// How many eyes an empty region or a one-point eye gives the stones around it; ESNotDefined
// also means "not computed yet" and "no eye candidate".
enum class TEyeStatus : std::uint8_t { ESNone = 0, ESFake, ESSemi, ESOne, ESOneSemi, ESMore, ESNotDefined };

// The open status field of a valued area (nothing sets it beyond OSFull).
enum class TOpenStatus : std::uint8_t { OSFull = 0, OSTriple, OSTwoSide, OSSemi };

// The verdict on a dragon or loose pattern.
enum class TLiveStatus : std::uint8_t { LSLive = 0, LSDead, LSDLive, LSNotClear, LSNotGood, LSJustOK };

// The state of two loose patterns whose lives depend on each other.
enum class TTWinesStatus : std::uint8_t { TWUNClear = 0, TWIndex1Dead, TWindex2Dead, TWCoLive };

// A growable byte array.
using TByteArray = std::vector<std::uint8_t>;

// A point set: byte 2i is x and byte 2i+1 is y of the i-th point, in insertion order. The same
// type also serves as a set of single bytes (indices, statuses, key bytes).
using TPointSet = TByteArray;

// The number of (x, y) pairs of a point set.
[[nodiscard]] inline int PointCount(const TPointSet& points) { return static_cast<int>(points.size() / 2); }

// An array of byte arrays: the rows of a shape cut-out, or a list of point sets.
using xyLines = std::vector<TByteArray>;

// One point of two bytes.
struct TPointB {
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  friend bool operator==(const TPointB&, const TPointB&) = default;
};

// Squares of signed 16-bit values indexed [y][x]; the influence square has this type.
using TSmallInts = std::vector<std::int16_t>;
using TSingleSmallInt = std::vector<std::int16_t>;
using TSqureSmallInt = std::vector<TSingleSmallInt>;

// A single point packed into 16 bits: x in the low byte, y in the high byte.
inline constexpr std::uint16_t kNoPoint = 0xFFFF;
[[nodiscard]] constexpr std::uint16_t PackPoint(int x, int y) {
  return static_cast<std::uint16_t>((x & 0xFF) | ((y & 0xFF) << 8));
}
[[nodiscard]] constexpr int PackedX(std::uint16_t packed) { return packed & 0xFF; }
[[nodiscard]] constexpr int PackedY(std::uint16_t packed) { return packed >> 8; }

// The coordinate byte of the "no point" value; a point with this x or y is no point.
inline constexpr int kNoCoordinate = 0xFF;

// The colour that opposes c: 2 for black, 1 for anything else (so the opponent of 0 is 1).
[[nodiscard]] constexpr int Opponent(int c) { return c == 1 ? 2 : 1; }

// Where a point lies on the board; the edge and corner tests of the analysis branch on it.
enum class TPositionClass : std::uint8_t {
  FirstColumn = 0,        // x = 0, not a corner
  FirstRow = 1,           // y = 0, not a corner
  LastColumn = 2,         // x = maxIndex, not a corner
  LastRow = 3,            // y = maxIndex, not a corner
  Inside = 4,             // on no edge
  CornerFirstFirst = 5,   // (0, 0)
  CornerLastFirst = 6,    // (maxIndex, 0)
  CornerFirstLast = 7,    // (0, maxIndex)
  CornerLastLast = 8,     // (maxIndex, maxIndex)
};

// True for the four edge classes (not the corners).
[[nodiscard]] constexpr bool IsEdgeClass(TPositionClass p) { return static_cast<int>(p) <= 3; }
// True for the four corner classes.
[[nodiscard]] constexpr bool IsCornerClass(TPositionClass p) { return static_cast<int>(p) >= 5; }

// The analysis objects; the judging board owns them for one judging round.
class TAnalysisObject {
 public:
  virtual ~TAnalysisObject() = default;
};
class TDragon;             // a solidly connected group of stones
class TValuedArea;         // an empty region with an owner
class TLoosePattern;       // dragons of one colour judged together
class TPatternGroup;       // a pattern with the opponent patterns around it
class TTWines;             // two patterns whose lives depend on each other
class TPatternCollection;  // scattered not-live patterns judged together
class TLinkPoint;          // a point that links dragons of a pattern
class TcalcBoard;          // a private judging board for trial moves

// Lists of analysis objects; a list never owns the objects it names.
using TDragonList = std::vector<TDragon*>;
using TValuedAreaList = std::vector<TValuedArea*>;
using TLoosePatternList = std::vector<TLoosePattern*>;
using TPatternGroupList = std::vector<TPatternGroup*>;
using TLinkPointList = std::vector<TLinkPoint*>;
using TAnalysisObjectList = std::vector<TAnalysisObject*>;

// The judging board's board of colours, valid while the position stays as it is.
using TSendBoard = std::function<const TSqureBoard&()>;
// Makes theBoard share the judging board's influence square.
using TSendBigBoard = std::function<void(TSqureSmallInt& theBoard)>;
// A valued area's block callback (declared, never attached).
using TSendBlock = std::function<void(TPointSet& theData)>;
// Stores a list of loose patterns in AllP: all patterns, or those grouped with Sender.
using TSendPatterns = std::function<void(TAnalysisObject* Sender, TLoosePatternList& AllP)>;
// Replaces inDragons with the dragons near Sender.
using TSendDragon = std::function<void(TAnalysisObject* Sender, TDragonList& inDragons)>;
// A loose pattern's check callback; the judging board's handler leaves theIndex as it was.
using TSendCheck = std::function<void(TAnalysisObject* Sender, TAnalysisObjectList& theIndex)>;

}  // namespace qz
