#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "judger/judge_common.h"

// The judging pipelines behind the library's exports. Each takes record text and the board size
// (3 to 19; JudgeError otherwise), and some an engine's data; it creates the judging objects it
// needs, runs them in a fixed order and gives its result. The counts black's and white's
// territory (Mu: territory points plus the opponent's dead stones plus prisoners).
//
// Result records, integers little endian, counts cut to their low 16 bits:
//   199 bytes: packed territory board (95), packed final board (95), white's Mu, black's Mu,
//              a 0 byte, white's prisoners, black's prisoners;
//   196 bytes: the two boards, white's Mu, black's Mu, the points neither side owns.
namespace qz {

inline constexpr int kSmallestJudgedBoard = 3;
inline constexpr int kLargestJudgedBoard = 19;
inline constexpr std::size_t kResult199Size = 199;
inline constexpr std::size_t kResult196Size = 196;

// Black's and white's Mu as a pipeline leaves them for the library.
struct TLastCounts {
  std::int16_t Black = 0;
  std::int16_t White = 0;
};

struct TPipelineResult {
  std::vector<std::uint8_t> Record;       // the result record; empty for the count-only pipeline
  std::optional<TLastCounts> LastCounts;  // set by the pipelines that keep the last counts
};

// The engine's data carries policy and ownership; only the counts come back.
[[nodiscard]] TPipelineResult JudgeMovesWithAIFinal(std::string_view recordText, int size,
                                                    std::span<const std::uint8_t> aiData);
// Policy and ownership; the 199-byte record and the counts.
[[nodiscard]] TPipelineResult JudgeWithPolicyAndOwnership(std::string_view recordText, int size,
                                                          std::span<const std::uint8_t> aiData);
// Ownership floats only; the 199-byte record and the counts.
[[nodiscard]] TPipelineResult JudgeWithOwnershipFloats(std::string_view recordText, int size,
                                                       std::span<const std::uint8_t> aiData);
// Ownership bytes; the 196-byte record and the counts, and two lines on standard output.
[[nodiscard]] TPipelineResult JudgeWithOwnershipBytes(std::string_view recordText, int size,
                                                      std::span<const std::uint8_t> ownership);
// Ownership bytes whose dead stones are taken off before a judgement without removal; the
// 199-byte record, whose prisoners include those stones. An empty record text gives the record
// of the empty board.
[[nodiscard]] TPipelineResult JudgeWithOwnershipBytesV2(std::string_view recordText, int size,
                                                        std::span<const std::uint8_t> ownership);
// The summary text "Mu|Mu|neither|AIMu|AIMu|undecided|Zi|Zi" (black before white, the area
// estimates with two decimals in the locale's form); "0|0|0|0|0|0" for an empty record text.
[[nodiscard]] std::string JudgeOwnershipSummary(std::string_view recordText, int size, const TSingleSqure& ownership);
// Moves only; the 199-byte record.
[[nodiscard]] TPipelineResult JudgeMovesOnly(std::string_view recordText, int size);

// Whether the pipelines judge a board of this size.
[[nodiscard]] constexpr bool JudgedBoardSize(long long size) {
  return size >= kSmallestJudgedBoard && size <= kLargestJudgedBoard;
}

}  // namespace qz
