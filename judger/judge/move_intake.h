#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "judger/judge_common.h"

// The input formats of the judging library: moves as three-byte groups or as UTF-8 text, and the
// ownership and policy data of an outside engine as floats or bytes.
//
// Data shorter than its layout needs is read as far as it goes; every value past its end is 0.
namespace qz {

// The most moves a game given to the library may hold: far more than any game on 19 x 19 lines
// takes, and few enough that no count can pass the 16 bits the result records keep.
inline constexpr std::size_t kMostGameMoves = 10000;

// The part of move triplets that is the game, checked: the groups up to the first one whose
// colour letter is lower case ("b", "w": the game ends there), in whole groups (a trailing group
// of one or two bytes is ignored). JudgeError when that part holds more than kMostGameMoves
// moves or a group that is no move on a size x size board. The point is read as in record text
// of the judging style: first point letter "W" or the point "00" is a pass, "X" or "V" a marker
// that places no stone, "Z" and a digit a handicap (these letters in either case); anything else
// must be two point letters (either case, "I" unused) within the board. The colour is "B" or "W".
// The groups come back as they were, but that a pass or marker has its first point letter twice
// ("BW;" gives "BWW"), so that whatever byte followed that letter the record text of the game
// reads it alike.
[[nodiscard]] std::string GameTriplets(std::span<const std::uint8_t> moves, int size);

// The record text of the game in move triplets: MoveTripletsToRecordText of their GameTriplets.
[[nodiscard]] std::string GameRecordText(std::span<const std::uint8_t> moves, int size);

// Record text of move groups of three bytes (colour letter, column letter, row letter): "[" after
// the first byte of each group and "];" after its third. A trailing group of one or two bytes
// stays open. Bytes are kept as they are.
[[nodiscard]] std::string MoveTripletsToRecordText(std::span<const std::uint8_t> moves);

// Record text of a UTF-8 move text read in groups of three characters: the first, "[", the
// second and third, "];". A remainder of one or two characters is dropped; a byte sequence that
// is not UTF-8 reads as U+FFFD.
[[nodiscard]] std::string MoveTextToRecordText(std::string_view utf8);

// Reads 32-bit little-endian floats from bytes; past the end every value is 0.
class TFloatReader {
 public:
  explicit TFloatReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  float Next();

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// An ownership value as the judging library keeps it: 0 below 0.01 in magnitude or for a value
// that is not a number, else the value times sign.
[[nodiscard]] float OwnershipValue(float value, float sign);
// A policy value as the library keeps it: its magnitude times 20 from 0.01 up, else 0.
[[nodiscard]] float PolicyValue(float value);
// The ownership an ownership byte stands for: (c - 200) / 100 above 100, else c / 100.
[[nodiscard]] float OwnershipOfByte(std::uint8_t c);

// An engine's data for an N x N board, rows first: policy (N x N floats, and one more dropped on
// 19 x 19) when withPolicy, then ownership (N x N floats) relative to the side to move, which
// ownershipSign turns positive for black.
struct TAIData {
  TSingleSqure Policy;     // empty without policy
  TSingleSqure Ownership;  // positive for black
};
[[nodiscard]] TAIData ReadAIDataStream(std::span<const std::uint8_t> data, int size, bool withPolicy,
                                       float ownershipSign);
// The number of floats an engine's data for an N x N board holds.
[[nodiscard]] std::size_t AIDataStreamFloats(int size, bool withPolicy);

// An ownership square from N x N ownership bytes, rows first; with floor, values below 0.01 in
// magnitude become 0.
[[nodiscard]] TSingleSqure ReadOwnershipBytes(std::span<const std::uint8_t> data, int size, bool floor);

// An ownership square from N x N floats whose first row is the board's last (row N - 1), the next
// row N - 2 and so on; values below 0.01 in magnitude or not numbers become 0.
[[nodiscard]] TSingleSqure ReadReversedOwnership(std::span<const std::uint8_t> data, int size);

}  // namespace qz
