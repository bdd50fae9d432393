#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "judger/analysis/board/analysis_types.h"
#include "record/tree/board_common.h"

// The small types and routines the whole judging library shares: float squares for ownership
// and policy, the ten-best-points record, the point-set adders and membership test, the empty
// points of a board, and the event types of the single game.
namespace qz {

// A growable array of floats, and a square of them indexed [y][x] (ownership and policy).
using TDynSingle = SingleLine;
using TSingleSqure = SingleSqure;

// One point of two bytes.
struct pPoint {
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  friend bool operator==(const pPoint&, const pPoint&) = default;
};

// A point with the value a square gives it.
struct aPoint {
  pPoint point;
  float value = 0;
};

// The ten best points of a square, best first.
using mPoints = std::array<aPoint, 10>;

class TSingleGame;
// The notice event of a single game: the sender and a text the owner may answer in.
using TSendOutwithObject = std::function<void(TSingleGame* Send, std::string& Msg)>;
// Asks the host for a move of colour cColor, written into X and Y.
using TRequireXY = std::function<void(TSingleGame* Sender, std::uint8_t cColor, std::uint8_t& X, std::uint8_t& Y)>;

// With singleBytes: whether some byte of points equals x. Otherwise whether some pair at an
// even offset equals (x, y); a set of fewer than two bytes holds no pair.
[[nodiscard]] bool PointSetContains(int x, int y, const TPointSet& points, bool singleBytes = false);

// Appends x (singleByte) or the pair (x, y) unless already present; true when appended.
bool PointSetAdd(int x, int y, TPointSet& points, bool singleByte = false);

// PointSetAdd of every byte (singleBytes) or every pair of src, in order.
void PointSetAddAll(const TPointSet& src, TPointSet& dst, bool singleBytes = false);

// The empty points of a board as (x, y) pairs, row by row from y = 0 and within a row from x = 0.
[[nodiscard]] TPointSet EmptyPointsOfBoard(const TSqureBoard& board);

// Releases a board; it becomes the absent (empty) board.
inline void FreeSqureBoard(TSqureBoard& board) { TSqureBoard().swap(board); }

// The ten best points of a square: each entry takes the largest value above 0 left in a working
// copy, scanning row by row and keeping the first of equal values, and that value is then set to
// 0 in the copy. Once no value above 0 is left, an entry repeats the previous entry's point ((0,
// 0) for the first) with the copy's value there (0 where the square has no such point).
[[nodiscard]] mPoints PickTopTen(const TSingleSqure& square);

}  // namespace qz
