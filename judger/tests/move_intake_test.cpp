// Move text and engine data as the library takes them in, the inner game's ownership and the
// single game's repetition test.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "judger/judge/inner_ai.h"
#include "judger/judge/move_intake.h"
#include "judger/judge/record_replay.h"
#include "judger/judge/single_game.h"
#include "judger/judge_error.h"
#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> FloatBytes(const std::vector<float>& values) {
  std::vector<std::uint8_t> bytes;
  for (float v : values) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  return bytes;
}

TEST(MoveIntake, TripletsToRecordText) {
  const std::pair<const char*, const char*> rows[] = {
      {"", ""},
      {"BPDWDD", "B[PD];W[DD];"},
      {"BPDBW", "B[PD];B[W"},  // a trailing group stays open
      {"B", "B["},
      {"BZ4WWW", "B[Z4];W[WW];"},
  };
  for (const auto& [moves, text] : rows) EXPECT_EQ(MoveTripletsToRecordText(Bytes(moves)), text) << moves;
  // Every byte value is kept.
  const std::vector<std::uint8_t> odd = {0x00, 0xFF, ';'};
  EXPECT_EQ(MoveTripletsToRecordText(odd), std::string("\0[\xFF;];", 6));
}

TEST(MoveIntake, Utf8TextInGroupsOfThreeCharacters) {
  EXPECT_EQ(MoveTextToRecordText("BPDW"), "B[PD];");  // the fourth character is dropped
  EXPECT_EQ(MoveTextToRecordText("BPDWDDB"), "B[PD];W[DD];");
  EXPECT_EQ(MoveTextToRecordText("B\xC3\xA9" "D"), "B[\xC3\xA9" "D];");  // é is one character
  EXPECT_EQ(MoveTextToRecordText("B\xFF" "D"), "B[\xEF\xBF\xBD" "D];");  // a bad byte reads as U+FFFD
}

TEST(MoveIntake, ValueRules) {
  const std::pair<int, float> bytes[] = {{0, 0},       {60, 0.6F},  {100, 1.0F},  {101, -0.99F},
                                         {150, -0.5F}, {160, -0.4F}, {200, 0},    {255, 0.55F}};
  for (const auto& [c, v] : bytes) EXPECT_FLOAT_EQ(OwnershipOfByte(static_cast<std::uint8_t>(c)), v) << c;
  EXPECT_FLOAT_EQ(PolicyValue(-0.2F), 4.0F);
  EXPECT_FLOAT_EQ(PolicyValue(0.005F), 0);
  EXPECT_FLOAT_EQ(OwnershipValue(0.8F, -1), -0.8F);
  EXPECT_FLOAT_EQ(OwnershipValue(0.009F, 1), 0);
  EXPECT_FLOAT_EQ(OwnershipValue(std::numeric_limits<float>::quiet_NaN(), 1), 0);
  EXPECT_EQ(AIDataStreamFloats(19, true), 723U);
  EXPECT_EQ(AIDataStreamFloats(13, true), 338U);
  EXPECT_EQ(AIDataStreamFloats(9, false), 81U);
}

TEST(MoveIntake, StreamLayoutAndShortData) {
  // 19 x 19 with policy: the value after the policy is dropped, ownership follows.
  std::vector<float> values(723, 0);
  values[0] = 0.5F;    // policy of (0, 0)
  values[361] = 9;     // dropped
  values[362] = 0.7F;  // ownership of (0, 0)
  values[722] = -0.3F; // ownership of (18, 18)
  const TAIData wide = ReadAIDataStream(FloatBytes(values), 19, true, 1);
  EXPECT_FLOAT_EQ(wide.Policy[0][0], 10);
  EXPECT_FLOAT_EQ(wide.Ownership[0][0], 0.7F);
  EXPECT_FLOAT_EQ(wide.Ownership[18][18], -0.3F);
  // Data that stops halfway through a float: the values past its end are 0.
  std::vector<std::uint8_t> shortData = FloatBytes({0.5F, 0.25F});
  shortData.pop_back();
  const TAIData cut = ReadAIDataStream(shortData, 3, false, 1);
  EXPECT_FLOAT_EQ(cut.Ownership[0][0], 0.5F);
  EXPECT_FLOAT_EQ(cut.Ownership[0][1], 0);
  EXPECT_FLOAT_EQ(cut.Ownership[2][2], 0);
  const TSingleSqure fromBytes = ReadOwnershipBytes(std::vector<std::uint8_t>{60, 1}, 2, true);
  EXPECT_EQ(fromBytes, (TSingleSqure{{0.6F, 0.01F}, {0, 0}}));  // the missing bytes read as 0
}

TEST(MoveIntake, ReversedRowsOfOwnershipFloats) {
  const TSingleSqure square = ReadReversedOwnership(FloatBytes({0.1F, 0.2F, 0.3F, 0.004F}), 2);
  EXPECT_EQ(square, (TSingleSqure{{0.3F, 0}, {0.1F, 0.2F}}));
}

// The ownership is relative to the side to move: after a black move white is to move, so a
// positive value is white's and is kept negative.
// Record text is read no further than the move past the most a game holds: a longer text is
// refused as it is read, before its remaining moves take memory.
TEST(MoveIntake, RecordTextIsReadNoFurtherThanTheMovesOfAGame) {
  std::string text;
  for (std::size_t i = 0; i < kMostGameMoves; ++i) text += i % 2 ? "W[WW];" : "B[WW];";
  const TReplayedGame game = ReplayRecordText(text, 9);
  EXPECT_TRUE(WholeGame(game));
  EXPECT_EQ(static_cast<std::size_t>(game.Moves), kMostGameMoves);
  for (int i = 0; i < 5000; ++i) text += "B[WW];";
  const TReplayedGame longer = ReplayRecordText(text, 9);
  EXPECT_FALSE(WholeGame(longer));
  EXPECT_TRUE(longer.Unread);
  EXPECT_EQ(static_cast<std::size_t>(longer.Moves), kMostGameMoves);
}

TEST(InnerAI, OwnershipSignFollowsTheLastMove) {
  const std::pair<const char*, float> rows[] = {{"B[AA];", -0.8F}, {"B[AA];W[CC];", 0.8F}, {"", -0.8F}};
  for (const auto& [moves, stored] : rows) {
    TinnerAI ai;
    ai.CreateBoard(3);
    ai.ReceiveString(moves);
    ai.ReceiveAIData(FloatBytes({0, 0.8F}), false);
    EXPECT_FLOAT_EQ(ai.AN()[0][1], stored) << moves;
  }
}

TEST(InnerAI, AIFinalTakesOffTheStonesTheOwnershipCallsDead) {
  TinnerAI ai;
  ai.CreateBoard(3);
  ai.ReceiveString("B[AA];W[CC];B[BC];");
  TSqureBoard before = MakeSqureBoard(3);
  ai.FillAIFinal(before);
  EXPECT_EQ(before, MakeSqureBoard(3)) << "no ownership data: nothing is written";
  // Ownership bytes, positive for black: the white stone at (2, 2) is black's.
  ai.ReadOwnerShipData(std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 90, 90});
  TSqureBoard after = MakeSqureBoard(3);
  ai.FillAIFinal(after);
  EXPECT_EQ(after, Board(R"(
    X . .
    . . .
    . X .)"));
  EXPECT_EQ(ai.TotalSteps(), 3);
  EXPECT_EQ(ai.Undefined(), 6);
  EXPECT_EQ(ai.BlackMu(), 2 + 0);  // the white stone counts twice, no prisoners
}

TEST(InnerAI, PolicyGivesTheTopPoints) {
  TinnerAI ai;
  ai.CreateBoard(2);
  ai.ReceiveAIData(FloatBytes({0.1F, 0.3F, 0.2F, 0, 0, 0, 0, 0}), true);
  EXPECT_TRUE(ai.CanAutoStep());
  EXPECT_EQ(ai.TopTens()[0].point, (pPoint{1, 0}));
  EXPECT_EQ(ai.TopTens()[1].point, (pPoint{0, 1}));
}

// The policy move is handed out once, for the side to move, and not played; a new size drops it
// and restarts the inner game empty.
TEST(InnerAI, PolicyMoveStepsAndSizes) {
  TinnerAI ai;
  std::string move = "old";
  EXPECT_FALSE(ai.DoTheAIStep(move)) << "no inner game";
  EXPECT_EQ(move, "");
  ai.CreateBoard(2);
  ai.ReceiveStep("B[AA]");
  const std::vector<std::uint8_t> stream = FloatBytes({0.1F, 0.3F, 0.2F, 0, 0, 0, 0, 0});
  ai.ReceiveAIData(stream, true);
  EXPECT_EQ(ai.FReceiveData(), stream);
  EXPECT_EQ(ai.TotalSteps(), 1);
  ASSERT_TRUE(ai.DoTheAIStep(move));
  EXPECT_EQ(move, "W[BA]") << "white follows black's move, at the best policy point";
  EXPECT_FALSE(ai.DoTheAIStep(move)) << "handed out once";
  EXPECT_EQ(move, "");

  ai.ReceiveStep("W[BB]");
  ai.ReceiveAIData(stream, true);
  ASSERT_TRUE(ai.DoTheAIStep(move));
  EXPECT_EQ(move, "B[BA]");
  ai.ReceiveAIData(stream, true);
  ai.ResetSize(2);
  EXPECT_TRUE(ai.CanAutoStep()) << "the same size changes nothing";
  ai.ResetSize(3);
  EXPECT_FALSE(ai.CanAutoStep());
  TSqureBoard final = MakeSqureBoard(3);
  ai.FillAIFinal(final);
  EXPECT_EQ(final, MakeSqureBoard(3));
  ai.ReceiveString("B[CC];");
  ai.ReadOwnerShipData(std::vector<std::uint8_t>(9, 90));
  EXPECT_EQ(ai.TotalSteps(), 1) << "the restarted game is 3 x 3 and holds only the new move";
  EXPECT_THROW(ai.ResetSize(22), JudgeError);
}

TEST(SingleGame, RepetitionAndPrisoners) {
  TSingleGame game(5);
  game.SetGameType(kInnerGameType);
  std::vector<std::string> notices;
  game.OnTell = [&](TSingleGame*, std::string& notice) { notices.push_back(notice); };
  // Black takes the white stone in the corner; moves 4 and 5 are passes, so the position after
  // them equals the one after move 3, the fourth entry of the history.
  game.LoadFromString("B[BA];W[AA];B[AB];W[WW];B[WW];");
  EXPECT_EQ(game.WhiteDead, 1);
  EXPECT_EQ(game.CurrentColor, 1);
  EXPECT_EQ(game.RepetitionAnswer(), "OK 4");
  EXPECT_EQ(notices.back(), "S 99 0");
  EXPECT_NE(std::find(notices.begin(), notices.end(), "W 1"), notices.end());
  TSqureBoard untouched = MakeSqureBoard(5);
  EXPECT_FALSE(game.GetOutAIFinal(untouched));
}

}  // namespace
}  // namespace qz
