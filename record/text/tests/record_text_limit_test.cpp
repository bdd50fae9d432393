#include <gtest/gtest.h>

#include <string>

#include "record/text/record_text_reader.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

using test::Dump;

// A text holding more moves than the reading takes stops at the node past the limit, whatever
// line it lies on: every node counts, variations and other top-level lines too, and nothing
// after that node is read.
TEST(RecordTextLimit, ReadingStopsAtTheNodePastTheLimit) {
  const struct {
    const char* text;
    std::size_t most;
    const char* read;
    const char* rest;  // the text from the node past the limit on; none when everything was read
  } cases[] = {
      {"B[AA];W[BB];B[CC];", 3, "0: B[AA] W[BB] B[CC]\n", nullptr},
      {"B[AA];W[BB];B[CC];W[DD];B[EE];", 3, "0: B[AA] W[BB] B[CC]\n", "W[DD];B[EE];"},
      {"B[AA];W[BB]<V B[CC];W[DD];/V>;B[EE];", 3, "0: B[AA] W[BB](B[CC])\n", "W[DD];/V>;B[EE];"},
      {"B[AA]<V W[BB]<V B[CC];/V>;B[DD];/V>;W[EE];", 2, "0: B[AA](W[BB])\n", "B[CC];/V>;B[DD];/V>;W[EE];"},
      {"B[AA];W[BB];\r\n<R B[AA];W[CC];/R>", 3, "0: B[AA] W[BB]\n2: B[AA]\n", "W[CC];/R>"},
      {"B[AA];W[BB];\r\n<R B[AA];/R>\r\n<R B[AA];/R>", 3, "0: B[AA] W[BB]\n2: B[AA]\n", "B[AA];/R>"},
      {"B[AA];W[BB];B[CC];W[DD];", 0, "0: \n", "B[AA];W[BB];B[CC];W[DD];"},
  };
  for (const auto& c : cases) {
    const std::string_view text = c.text;
    TSubSteps set;
    const TTextReading reading = ReadSetText(set, text, {}, TNodeTextStyle::Record, c.most);
    EXPECT_EQ(Dump(set), c.read) << text;
    if (!c.rest) {
      EXPECT_FALSE(reading.cut) << text;
      continue;
    }
    ASSERT_TRUE(reading.cut) << text;
    EXPECT_TRUE(reading.cut->overLimit) << text;
    EXPECT_EQ(text.substr(reading.cut->offset), c.rest) << text;
    EXPECT_EQ(reading.cut->lost, "No move from there on was read.");
    EXPECT_NE(reading.cut->message.find("more than " + std::to_string(c.most) + " moves"), std::string::npos)
        << reading.cut->message;
  }
}

// Reaching the limit is told even when damage lies before it: it is what the text lost most.
TEST(RecordTextLimit, TheLimitOutweighsEarlierDamage) {
  TSubSteps set;
  const TTextReading reading =
      ReadSetText(set, "B[AA]<V W[ZZ];/V>;W[BB];B[CC];W[DD];", {}, TNodeTextStyle::Record, 2);
  ASSERT_TRUE(reading.cut);
  EXPECT_TRUE(reading.cut->overLimit);
  EXPECT_EQ(Dump(set), "0: B[AA] W[BB]\n");
}

// Without a limit of its own a reading takes kMostRecordMoves moves.
TEST(RecordTextLimit, TheRecordLimitHolds) {
  std::string text;
  text.reserve((kMostRecordMoves + 1) * 6);
  for (std::size_t i = 0; i <= kMostRecordMoves; ++i) text += i % 2 ? "W[BB];" : "B[AA];";
  TSubSteps set;
  const TTextReading reading = ReadSetText(set, text, {});
  ASSERT_TRUE(reading.cut);
  EXPECT_TRUE(reading.cut->overLimit);
  EXPECT_EQ(reading.cut->offset, kMostRecordMoves * 6);
  EXPECT_EQ(static_cast<std::size_t>(set.Item(0)->Count()), kMostRecordMoves);
}

}  // namespace
}  // namespace qz
