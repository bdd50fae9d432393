// The server judge: the last-move colour of a record text, the counts of a replayed game, the
// stones the ownership takes off and the counts from the ownership alone, with GNU Go's final
// statuses as the oracle of the ownership removal.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "judger/judge/old_judger_for_server.h"
#include "judger/tests/diagram.h"
#include "record/testing/gnugo_games.h"

namespace qz {
namespace {

using test::Board;

int PointsOf(const TSqureBoard& board, int value) {
  int count = 0;
  for (const TSingleLine& row : board)
    for (const std::uint8_t v : row) count += v == value ? 1 : 0;
  return count;
}

TSingleSqure Filled(int size, float value) {
  return TSingleSqure(static_cast<std::size_t>(size), TDynSingle(static_cast<std::size_t>(size), value));
}

TOldJudgerForServer JudgedWithOwnership(const TSqureBoard& board, const TSingleSqure& ownership) {
  TOldJudgerForServer judge;
  judge.CreateBoard(static_cast<int>(board.size()));
  judge.FeedBoardAndOwnerShip(board, ownership);
  return judge;
}

TEST(ServerJudge, LastMoveColour) {
  const std::pair<const char*, int> rows[] = {
      {"B[PD];W[DD];", 2},
      {"  B[PD];W[DD] ;  ", 2},
      {"B[PD];W[DD]", 1},           // no closing ";"
      {"W[DD]<C x/C>;", 1},         // a tag stops the "]" test
      {"W[PD];B[DD];", 1},
      {"W[DD];", 2},
      {"W[];", 1},
      {"", 1},
  };
  for (const auto& [text, colour] : rows) EXPECT_EQ(LastMoveColorOf(text), colour) << text;
}

// Black takes the white stone at B2 (1, 1); its corner (0, 0) and the point of the capture are
// black's territory, and the prisoner and the white stones the judge takes off count with them.
TEST(ServerJudge, CountsOfAReplayedGame) {
  TOldJudgerForServer judge;
  judge.CreateBoard(5);
  judge.ReceiveStringAndDoJudge("B[BA];W[BB];B[AB];W[EE];B[CB];W[ED];B[BC];");
  EXPECT_EQ(judge.WhiteDead(), 1);
  EXPECT_EQ(judge.BlackDead(), 0);
  const int whiteTakenOff = PointsOf(judge.OriBoard(), 2) - PointsOf(judge.GetTheFinal(), 2);
  EXPECT_EQ(PointsOf(judge.GetTheFinal(), 1), PointsOf(judge.OriBoard(), 1));
  EXPECT_EQ(judge.BlackMu(), PointsOf(judge.GetTheMu(), 1) + whiteTakenOff + 1);
  EXPECT_EQ(judge.WhiteMu(), PointsOf(judge.GetTheMu(), 2));
  EXPECT_EQ(judge.GetTheMu()[0][0], 1);
  EXPECT_EQ(judge.GetTheMu()[1][1], 1);
}

// A stone is taken off from 60 percent of ownership against it: 0.6 is, 0.59 is not, for both
// colours; the stones taken off count as prisoners and as the opponent's territory.
TEST(ServerJudge, OwnershipRemovalThreshold) {
  const TSqureBoard board = Board(R"(
    O O . . .
    . . . . .
    . . . . .
    . . . . .
    . . . X X)");
  TSingleSqure ownership = Filled(5, 0);
  ownership[0][0] = 0.6F;
  ownership[0][1] = 0.59F;
  ownership[4][3] = -0.6F;
  ownership[4][4] = -0.59F;
  const TOldJudgerForServer judge = JudgedWithOwnership(board, ownership);
  EXPECT_EQ(judge.GetTheFinal(), Board(R"(
    . O . . .
    . . . . .
    . . . . .
    . . . . .
    . . . . X)"));
  EXPECT_EQ(judge.WhiteDead(), 1);
  EXPECT_EQ(judge.BlackDead(), 1);
  EXPECT_EQ(judge.BlackMu(), PointsOf(judge.GetTheMu(), 1) + 1);
  EXPECT_EQ(judge.WhiteMu(), PointsOf(judge.GetTheMu(), 2) + 1);
}

// The territory threshold by board size, checked just above and just below it.
TEST(ServerJudge, OwnershipTerritoryThresholds) {
  const std::pair<int, int> rows[] = {{19, 55}, {13, 57}, {9, 60}, {7, 70}, {18, 70}};
  for (const auto& [size, threshold] : rows) {
    const TSqureBoard empty = MakeSqureBoard(size);
    const float above = (static_cast<float>(threshold) + 0.5F) / 100;
    const float below = (static_cast<float>(threshold) - 0.5F) / 100;
    EXPECT_EQ(JudgedWithOwnership(empty, Filled(size, above)).AIBlackMu(), size * size) << size;
    EXPECT_EQ(JudgedWithOwnership(empty, Filled(size, below)).AIBlackMu(), 0) << size;
    EXPECT_EQ(JudgedWithOwnership(empty, Filled(size, -above)).AIWhiteMu(), size * size) << size;
    EXPECT_EQ(JudgedWithOwnership(empty, Filled(size, -below)).AIWhiteMu(), 0) << size;
  }
}

TEST(ServerJudge, AreaEstimates) {
  // 19 x 19 at 0.4 everywhere: 361 half points, 180.5 rounds to the even 180.
  const TOldJudgerForServer wide = JudgedWithOwnership(MakeSqureBoard(19), Filled(19, 0.4F));
  EXPECT_FLOAT_EQ(wide.AliasBlackMu(), 180.5F);
  EXPECT_FLOAT_EQ(wide.AliasWhiteMu(), 0);
  EXPECT_FLOAT_EQ(wide.AIBlackZi(), 270.5F);
  EXPECT_FLOAT_EQ(wide.AIWhiteZi(), 90.5F);
  EXPECT_EQ(wide.NotDefinedFromAI(), 361);
  // 7 x 7: the halved rounded difference alone (24.5 rounds to 24).
  const TOldJudgerForServer small = JudgedWithOwnership(MakeSqureBoard(7), Filled(7, 0.4F));
  EXPECT_FLOAT_EQ(small.AIBlackZi(), 12);
  EXPECT_FLOAT_EQ(small.AIWhiteZi(), -12);
  // Without ownership every ownership count is 0.
  TOldJudgerForServer none;
  none.CreateBoard(9);
  none.ReceiveString("B[CC];");
  EXPECT_EQ(none.AIBlackMu(), 0);
  EXPECT_EQ(none.NotDefinedFromAI(), 0);
  EXPECT_FLOAT_EQ(none.AIBlackZi(), 0);
}

// Stones of each colour with ownership 0.6 for their colour add to the stone balance; the alias
// counts take it for the side it favours.
TEST(ServerJudge, StoneBalanceInAliasCounts) {
  const TSqureBoard board = Board(R"(
    X X . . .
    . . . . .
    . . . . .
    . . . . .
    . . . . O)");
  TSingleSqure ownership = Filled(5, 0);
  ownership[0][0] = 0.6F;
  ownership[0][1] = 0.6F;
  ownership[4][4] = -0.6F;
  ownership[2][2] = 0.4F;
  const TOldJudgerForServer judge = JudgedWithOwnership(board, ownership);
  EXPECT_FLOAT_EQ(judge.AliasBlackMu(), 0.5F + 1);
  EXPECT_FLOAT_EQ(judge.AliasWhiteMu(), 0);
}

// GNU Go's final statuses of a finished game made into ownership (0.9 towards the owner of every
// territory point and dead stone, 0 for dame and seki) take off exactly GNU Go's dead stones.
TEST(ServerJudge, OwnershipFromGnuGoStatusesRemovesItsDeadStones) {
  if (test::FindGnuGo().empty()) GTEST_SKIP() << "GNU Go is not installed";
  constexpr int kSize = 9;
  test::GtpEngine engine = test::StartGnuGo();
  engine.Command("boardsize 9");
  engine.Command("clear_board");
  engine.Command("komi 0");
  // Random moves scatter stones that cannot live; GNU Go then plays on against itself until two
  // passes end the game.
  std::mt19937 random(7);
  for (int move = 0; move < 24; ++move)
    static_cast<void>(test::PlayRandomMove(engine, move % 2 == 0 ? 1 : 2, kSize, random));
  int passes = 0;
  for (int move = 0; move < 200 && passes < 2; ++move) {
    const std::string vertex = engine.Command(std::string("genmove ") + (move % 2 == 0 ? "b" : "w"));
    passes = vertex == "PASS" || vertex == "pass" ? passes + 1 : 0;
  }
  const TSqureBoard position = test::EngineBoard(engine, kSize);
  const auto points = [&](const std::string& query) {
    std::set<std::pair<int, int>> set;
    std::istringstream words(engine.Command("final_status_list " + query));
    for (std::string vertex; words >> vertex;) {
      const auto [column, row] = test::VertexPoint(vertex, kSize);
      set.insert({column - 1, row - 1});
    }
    return set;
  };
  const auto dead = points("dead");
  ASSERT_FALSE(dead.empty()) << "a game with dead stones shows the removal";
  TSingleSqure ownership = Filled(kSize, 0);
  for (const auto& [x, y] : points("black_territory")) ownership[y][x] = 0.9F;
  for (const auto& [x, y] : points("white_territory")) ownership[y][x] = -0.9F;
  for (const auto& [x, y] : dead) ownership[y][x] = position[y][x] == 2 ? 0.9F : -0.9F;
  const TOldJudgerForServer judge = JudgedWithOwnership(position, ownership);
  std::set<std::pair<int, int>> removed;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (position[y][x] != 0 && judge.GetTheFinal()[y][x] == 0) removed.insert({x, y});
  EXPECT_EQ(removed, dead);
}

}  // namespace
}  // namespace qz
