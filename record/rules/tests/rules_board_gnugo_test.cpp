// Oracle test: seeded random games played on the rules board and on GNU Go side by side. Every
// candidate move must be judged alike by both (the owner answers the repetition question the
// way GNU Go's simple ko rule does), and the stones must agree after every move.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "record/rules/point_items.h"
#include "record/rules/rules_board.h"
#include "record/testing/board_diagram.h"
#include "record/testing/gtp_engine.h"

namespace qz {
namespace {

using test::GtpEngine;

constexpr std::uint8_t kPass = 253;

struct PlayedMove {
  int x;
  int y;  // kPass for a pass
  std::uint8_t colour;
};

// GTP vertex of a 0-based point: rows count from the bottom in GTP, from the top here.
std::string Vertex(int side, int x, int y) { return BoardIndexToLetter(x + 1) + std::to_string(side - y); }

std::set<std::string> OurStones(const TaliasRealBoard& board, std::uint8_t colour) {
  std::set<std::string> stones;
  for (int y = 0; y < board.BoardSize(); ++y)
    for (int x = 0; x < board.BoardSize(); ++x)
      if (board.At(x, y) == colour) stones.insert(Vertex(board.BoardSize(), x, y));
  return stones;
}

std::set<std::string> EngineStones(GtpEngine& engine, const char* colour) {
  std::istringstream words(engine.Command(std::string("list_stones ") + colour));
  std::set<std::string> stones;
  for (std::string word; words >> word;) stones.insert(word);
  return stones;
}

// The owner of the board: keeps the position after every move and refuses a move that would
// bring back the position before the opponent's last move, which for single moves is exactly
// the simple ko rule; it also adds up the capture reports.
class KoKeeper {
 public:
  explicit KoKeeper(TaliasRealBoard& board) : board_(board) {
    Remember();
    board.OnMessage = [this](std::string& message) { Handle(message); };
  }
  void Remember() {
    TSqureBoard position;
    board_.CopyOutBoard(position);
    positions_.push_back(std::move(position));
  }
  int captured[3] = {0, 0, 0};  // stones captured by black [1] and by white [2]
  int koRefusals = 0;           // repetition questions answered with a refusal

 private:
  void Handle(std::string& message) {
    if (message == "6") {
      TSqureBoard now;
      board_.CopyOutBoard(now);
      const std::size_t n = positions_.size();
      message = n >= 2 && positions_[n - 2] == now ? "OK " + std::to_string(n - 2) : "";
      if (!message.empty()) ++koRefusals;
    } else if (message.rfind("22 ", 0) == 0) {
      captured[message[3] == 'W' ? 1 : 2] += std::stoi(message.substr(5));
    }
  }
  TaliasRealBoard& board_;
  std::vector<TSqureBoard> positions_;
};

struct OracleGame {
  int side;
  std::uint32_t seed;
  int moves;
};

class RulesBoardAgainstGnuGo : public ::testing::TestWithParam<OracleGame> {};

TEST_P(RulesBoardAgainstGnuGo, RandomGameAgrees) {
  const OracleGame game = GetParam();
  const std::string gnugo = test::FindGnuGo();
  ASSERT_FALSE(gnugo.empty()) << "GNU Go is not installed (gnugo, installed by ./dev setup)";
  GtpEngine engine(gnugo, {"--mode", "gtp", "--level", "0"}, std::chrono::seconds(20));
  engine.Command("boardsize " + std::to_string(game.side));
  engine.Command("clear_board");

  TaliasRealBoard board(game.side);
  KoKeeper owner(board);
  std::mt19937 random(game.seed);
  std::vector<PlayedMove> played;
  int refusals = 0;
  for (int move = 0; move < game.moves; ++move) {
    const std::uint8_t colour = move % 2 == 0 ? 1 : 2;
    const char* name = colour == 1 ? "black" : "white";
    std::vector<int> empty;
    for (int y = 0; y < game.side; ++y)
      for (int x = 0; x < game.side; ++x)
        if (board.At(x, y) == 0) empty.push_back(y * game.side + x);
    std::shuffle(empty.begin(), empty.end(), random);
    // Trying first the point of a stone just captured alone makes ko retakes come up often.
    if (!board.recordString.empty() && random() % 4 != 0) {
      const TPoint taken = ParsePointList(board.recordString).front();
      std::iter_swap(empty.begin(), std::find(empty.begin(), empty.end(), taken.y * game.side + taken.x));
    }
    PlayedMove chosen{0, kPass, colour};
    for (const int point : empty) {
      const int x = point % game.side;
      const int y = point / game.side;
      const std::string vertex = Vertex(game.side, x, y);
      const bool ours = board.inStepCheck(x, y, colour, 0);
      const bool theirs = engine.Command(std::string("is_legal ") + name + " " + vertex) == "1";
      ASSERT_EQ(ours, theirs) << "move " << move << ": " << name << " " << vertex << test::Diagram(board);
      if (ours) {
        ASSERT_TRUE(board.inStep(x, y, colour, 0)) << "move " << move << ": " << vertex;
        chosen = {x, y, colour};
        break;
      }
      ++refusals;
      ASSERT_FALSE(board.inStep(x, y, colour, 0)) << "move " << move << ": " << vertex;
    }
    engine.Command(std::string("play ") + name + " " +
                   (chosen.y == kPass ? std::string("pass") : Vertex(game.side, chosen.x, chosen.y)));
    if (chosen.y == kPass) board.inStep(0, kPass, colour, 0);
    played.push_back(chosen);
    owner.Remember();
    ASSERT_EQ(OurStones(board, 1), EngineStones(engine, "black")) << "move " << move << test::Diagram(board);
    ASSERT_EQ(OurStones(board, 2), EngineStones(engine, "white")) << "move " << move << test::Diagram(board);
  }
  EXPECT_EQ(owner.captured[1], std::stoi(engine.Command("captures black")));
  EXPECT_EQ(owner.captured[2], std::stoi(engine.Command("captures white")));
  EXPECT_GT(owner.captured[1] + owner.captured[2], 0);
  EXPECT_GT(refusals, 0) << "the game never met an illegal point";
  EXPECT_GT(owner.koRefusals, 0) << "the game never met a ko";
  RecordProperty("ko_refusals", owner.koRefusals);
  RecordProperty("captured", owner.captured[1] + owner.captured[2]);

  // The replay path rebuilds the same position from the moves alone.
  TaliasRealBoard replay(game.side);
  for (const PlayedMove& m : played) ASSERT_TRUE(replay.inStep(m.x, m.y, m.colour, kReplayWay));
  EXPECT_EQ(test::Diagram(replay), test::Diagram(board));
}

INSTANTIATE_TEST_SUITE_P(Seeded, RulesBoardAgainstGnuGo,
                         ::testing::Values(OracleGame{9, 7, 200}, OracleGame{9, 2, 200}, OracleGame{13, 3, 350},
                                           OracleGame{13, 4, 350}, OracleGame{19, 5, 600}, OracleGame{19, 6, 600}),
                         [](const ::testing::TestParamInfo<OracleGame>& info) {
                           return "Lines" + std::to_string(info.param.side) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace qz
