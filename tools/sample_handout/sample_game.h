#pragma once
#include <string_view>

namespace qz::sample {

// A complete 19-line game GNU Go 3.8 played against itself (level 3, seed 7, komi 6.5; white
// won by 9.5 points by its count): 178 moves, black first, colours alternating, no pass before
// the two closing passes (left out). Each move is two lower-case letters, column then row,
// counted from the top-left corner as in SGF.
inline constexpr std::string_view kGameMoves =
    "pdcpppdcepeqfqdqfpcnjpcejcqnqlonnpmnlppfndqdqcqercqjgcrpqqrqolnkrkrjnfcjffenfhnh"
    "lhmglelgsfkhogdhgnjnglilijjkebelhodbjferfrihjjkkhgkjdfcfhkqrprrrfcoqpqopornqmqpo"
    "nroodacaeacbesdsfsdgphqhoiokrhohqipknomompnnknkmkoejinjmechhgiefeedeedfgggegfmdp"
    "nimiemdmpjqkngmhfneofkekfjeiddcdfokfkeighfifieghgefihiqpjgjhpsnjmflnqsrsjojiimhl"
    "hmikhjflgkkgjeriqgshsgsipgojpilolfii";

inline constexpr int kGameMoveCount = static_cast<int>(kGameMoves.size() / 2);

}  // namespace qz::sample
