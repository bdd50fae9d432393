// Records read from files hold at most kMostRecordMoves moves: a longer move tree is read up to
// the limit and the load tells so, before the rest takes memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "record/game/alias_qipu.h"

namespace qz {
namespace {

TEST(RecordLimit, AFileOverTheLimitKeepsTheLimitsMovesAndTellsWhy) {
  std::string text;
  text.reserve((kMostRecordMoves + 1) * 6);
  for (std::size_t i = 0; i <= kMostRecordMoves; ++i) text += i % 2 ? "W[DP];" : "B[PD];";
  TAliasQipu written;
  written.BoardSize = 19;
  written.MostMoves = kMostRecordMoves + 1;
  ASSERT_FALSE(written.LoadFromString(text));
  const auto path = std::filesystem::temp_directory_path() / ("qz_limit_" + std::to_string(::getpid()) + ".ctn");
  written.SaveToFile(path, kRecordVersion3500);
  for (const bool fromStream : {false, true}) {
    TAliasQipu record;
    const std::string bytes = written.SaveToBytes(kRecordVersion3500);
    const auto cut = fromStream ? record.LoadFromStream(bytes) : record.LoadFromFile(path);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->overLimit);
    EXPECT_EQ(cut->message.rfind("The move tree of the record file", 0), 0U) << cut->message;
    EXPECT_NE(cut->message.find("more than " + std::to_string(kMostRecordMoves) + " moves"), std::string::npos);
    record.GotoStep(-5);
    EXPECT_EQ(static_cast<std::size_t>(record.GetTotalSteps()), kMostRecordMoves);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace qz
