/*
 * Converts boards and coordinates to and from compact or textual forms, with small geometry and
 * text-splitting helpers. PackBoard95 and UnpackBoard95 share one bit layout and a side marker in
 * the last byte, so a change to one needs the same change in the other. Nothing is kept between
 * calls; CutToken carries its progress in the caller's string.
 */
#include "record/tree/board_common.h"

#include <cmath>
#include <utility>

#include "platform/text.h"
#include "record/record_error.h"

namespace qz {
namespace {

// A letter's position plus one is its coordinate: H is 8 and J is 9.
constexpr std::string_view kLetters = "ABCDEFGHJKLMNOPQRSTUV";  // 1..21, I skipped
constexpr int kPackedSide = 19;
constexpr std::uint8_t kSideMarkerBase = 99;
// That byte holds the last three rows of the last column; three white stones make 2 + 8 + 32 = 42,
// which leaves larger values free for the side marker.
constexpr std::uint8_t kLargestColumnByte = 42;  // byte 94 of a full 19-line board

}  // namespace

TSqureBoard MakeSqureBoard(int side) {
  return TSqureBoard(static_cast<std::size_t>(side), TSingleLine(static_cast<std::size_t>(side), 0));
}

std::string BoardIndexToLetter(int value) {
  if (value == 0) return "0";
  if (value < 1 || value > kMaxBoardSize) return {};
  return std::string(1, kLetters[static_cast<std::size_t>(value - 1)]);
}

std::uint8_t BoardLetterToIndex(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  const std::size_t at = kLetters.find(ch);
  return at == std::string_view::npos ? 0 : static_cast<std::uint8_t>(at + 1);
}

TSelfDefinedData PackBoard95(const TSqureBoard& board) {
  const std::size_t n = board.size();
  if (n > kPackedSide) throw RecordError("A packed board holds at most 19 lines");
  std::array<std::array<std::uint8_t, kPackedSide>, kPackedSide> work{};
  for (std::size_t r = 0; r < n; ++r)
    for (std::size_t c = 0; c < n && c < board[r].size(); ++c) work[r][c] = board[r][c] & 3;
  TSelfDefinedData data{};
  // Four rows share a byte and a column takes five bytes: 0-based row 5, column 2 lands in byte
  // 11, shifted by 2 bits.
  for (std::size_t c = 0; c < kPackedSide; ++c)
    for (std::size_t r = 0; r < kPackedSide; ++r)
      data[5 * c + r / 4] |= static_cast<std::uint8_t>(work[r][c] << (2 * (r % 4)));
  // Below 19 lines the last column is unused, so its final byte can carry the side: 13 is stored
  // as 112.
  if (n < kPackedSide) data[94] = static_cast<std::uint8_t>(n + kSideMarkerBase);
  return data;
}

TSqureBoard UnpackBoard95(const TSelfDefinedData& data, int& side) {
  TSelfDefinedData copy = data;
  side = kPackedSide;
  if (copy[94] > kLargestColumnByte) {
    if (copy[94] <= kSideMarkerBase || copy[94] > kSideMarkerBase + 18)
      throw RecordError("Invalid packed board: side marker " + std::to_string(copy[94]));
    side = copy[94] - kSideMarkerBase;
    copy[94] = 0;
  }
  TSqureBoard board = MakeSqureBoard(side);
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c)
      board[r][c] = static_cast<std::uint8_t>((copy[5 * c + r / 4] >> (2 * (r % 4))) & 3);
  return board;
}

float PointDistance(TPoint p, TPoint q) {
  const std::int64_t dx = p.x - q.x;
  const std::int64_t dy = p.y - q.y;
  return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// The point a divides the line from m01 to m12 in the ratio of the two segment lengths, and c1 is
// p1 shifted by m12 - a; b and c2 mirror this at p2. With scale 1, p0 (0,0), p1 (4,0) and p2 (4,4)
// give a = (3,1) and c1 = (5,1).
void GetCurveControlPoints(TRealPoint p0, TRealPoint p1, TRealPoint p2, TRealPoint p3, TRealPoint& c1,
                           TRealPoint& c2, float scale) {
  for (TRealPoint* p : {&p0, &p1, &p2, &p3}) {
    p->x *= scale;
    p->y *= scale;
  }
  const auto mid = [](TRealPoint a, TRealPoint b) { return TRealPoint{(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}; };
  const auto length = [](TRealPoint a, TRealPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
  // A ratio of two zero lengths (coinciding points) counts as 0 so the result stays finite.
  const auto ratio = [](float part, float whole) { return whole > 0 ? part / whole : 0.0f; };
  const TRealPoint m01 = mid(p0, p1), m12 = mid(p1, p2), m23 = mid(p2, p3);
  const float l01 = length(p0, p1), l12 = length(p1, p2), l23 = length(p2, p3);
  const float k1 = ratio(l01, l01 + l12);
  const float k2 = ratio(l12, l12 + l23);
  const TRealPoint a{m01.x + (m12.x - m01.x) * k1, m01.y + (m12.y - m01.y) * k1};
  const TRealPoint b{m12.x + (m23.x - m12.x) * k2, m12.y + (m23.y - m12.y) * k2};
  constexpr float kSmoothing = 1.0f;
  c1 = {a.x + (m12.x - a.x) * kSmoothing + p1.x - a.x, a.y + (m12.y - a.y) * kSmoothing + p1.y - a.y};
  c2 = {b.x + (m12.x - b.x) * kSmoothing + p2.x - b.x, b.y + (m12.y - b.y) * kSmoothing + p2.y - b.y};
}

// An empty field gives an empty token too: ",b" cut at the comma returns nothing and leaves "b",
// so an empty token does not prove that src is used up.
std::string CutToken(std::string& src, char sep) {
  src = Trim(src);
  if (src.empty()) return {};
  const std::size_t at = src.find(sep);
  if (at == std::string::npos) return std::exchange(src, {});
  std::string token = Trim(std::string_view(src).substr(0, at));
  src.erase(0, at + 1);
  return token;
}

}  // namespace qz
