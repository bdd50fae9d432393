#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The vocabulary shared by the record model, the rules board, the board view and the judger:
// point letters, square boards, the 95-byte packed board, drawing points, callbacks and the
// board-view enumerations.
namespace qz {

// The largest board side the record model knows.
inline constexpr int kMaxBoardSize = 21;

// Square boards indexed [row - 1][column - 1]; an empty array is the absent board.
using TSingleLine = std::vector<std::uint8_t>;
using TSqureBoard = std::vector<TSingleLine>;  // 0 empty, 1 black, 2 white
using TSingleIntLine = std::vector<std::int32_t>;
using TSqureInt = std::vector<TSingleIntLine>;
using SingleLine = std::vector<float>;
using SingleSqure = std::vector<SingleLine>;

// A side x side board of zeros.
[[nodiscard]] TSqureBoard MakeSqureBoard(int side);

// A whole board of up to 19 lines at two bits a point.
using TSelfDefinedData = std::array<std::uint8_t, 95>;

struct TRealPoint {
  float x = 0;
  float y = 0;
  friend bool operator==(const TRealPoint&, const TRealPoint&) = default;
};

struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

enum class TDrawingType : std::uint8_t { tdNothing = 0, tdLine = 1, tdCircle = 2, tdRectangle = 3, tdFree = 4 };

// One drawing: a line, circle or rectangle by two points, a free-hand stroke by many.
struct TDrawPoint {
  TDrawingType DrawMethod = TDrawingType::tdNothing;
  std::vector<TRealPoint> Data;
  friend bool operator==(const TDrawPoint&, const TDrawPoint&) = default;
};

// Hands a message to an owner, which may write an answer back into the same text.
using TSendOut = std::function<void(std::string& msg)>;

enum class TAliasBoardType : std::uint8_t {
  taBTNULL = 0, taBTLocal, taBTObserve, taBTSelfblack, taBTSelfwhite, taBTCalc, taBTLocalCalc, taBTNothing
};

enum class TShapeClick : std::uint8_t {
  tSNothing = 0, tSCircle, tSTrigle, tSCross, tSItalCross, tSRectangle, tSStar, tsEmo
};

// The letter of a coordinate 1..21 (A..V without I); 0 gives "0"; above 21 an empty text.
[[nodiscard]] std::string BoardIndexToLetter(int value);

// The coordinate of a letter of either case; any other character (I, i, "0" included) is 0.
[[nodiscard]] std::uint8_t BoardLetterToIndex(char ch);

// Packs a square board of side 1..19; RecordError for a larger one.
[[nodiscard]] TSelfDefinedData PackBoard95(const TSqureBoard& board);

// Unpacks a packed board into a side x side board and its side; RecordError when byte 94
// holds a value no writer produces (43..99 or above 117).
[[nodiscard]] TSqureBoard UnpackBoard95(const TSelfDefinedData& data, int& side);

// Euclidean distance between two integer points.
[[nodiscard]] float PointDistance(TPoint p, TPoint q);

// Control points of the cubic Bézier from p1 to p2 of a smoothed stroke through p0..p3, with
// all points first multiplied by scale. Coinciding points give finite results.
void GetCurveControlPoints(TRealPoint p0, TRealPoint p1, TRealPoint p2, TRealPoint p3, TRealPoint& c1,
                           TRealPoint& c2, float scale);

// Takes the next sep-separated field from src: src is trimmed, the token is the trimmed text
// before the first sep, src keeps the (untrimmed) rest; without sep the whole text.
std::string CutToken(std::string& src, char sep);

}  // namespace qz
