#pragma once
#include <cstdint>

// The shape of the 300-move game with variations the record benchmarks build.
namespace qz::bench {

inline constexpr int kMoves = 300;
inline constexpr int kVariations = 50;
inline constexpr int kVariationMoves = 8;

// A board coordinate 1..19 for any index.
inline std::uint8_t Coordinate(int i) { return static_cast<std::uint8_t>(1 + i % 19); }

}  // namespace qz::bench
