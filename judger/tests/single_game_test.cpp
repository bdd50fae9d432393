// The single game playing against a user: moves taken from text, the chooser's answers, the host's
// moves, and the judging board's weak move chooser and move checks behind them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judge/single_game.h"
#include "judger/judge/stupid_steper.h"
#include "judger/judge_error.h"
#include "judger/judging_board.h"
#include "record/record_error.h"
#include "judger/tests/diagram.h"
#include "judger/tests/gnugo_status.h"

namespace qz {
namespace {

using test::Board;

// Counts the points holding exactly this colour, 1 for black and 2 for white, so it works on a
// board of any size and gives 0 for an empty one.
int Stones(const TSqureBoard& board, int colour) {
  int n = 0;
  for (const auto& row : board) n += static_cast<int>(std::count(row.begin(), row.end(), colour));
  return n;
}

// A game of the type with its notices collected.
struct GameWithNotices {
  // The type and handler are set before ReStart so that the start runs with both in place; its
  // notices are then dropped, and a test sees only what its own calls announce. The handler keeps
  // this, so an instance must stay where it was built.
  explicit GameWithNotices(int size, std::uint8_t type) : game(size) {
    game.SetGameType(type);
    game.OnTell = [this](TSingleGame*, std::string& notice) { notices.push_back(notice); };
    game.ReStart();
    notices.clear();
  }
  TSingleGame game;
  std::vector<std::string> notices;
};

// The chooser's point on a position, after seeding the process generator.
struct Choice {
  // Both are 0-based. Values past the board are answers too: (255, 255) for no move and (250, 0)
  // for a pass.
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  TSqureBoard after;
};
// Reseeding on each call makes the answer repeatable whatever ran before. DOStep must come before
// GetOut and GetOutBoard, which only read its result. The default forbidden byte, split into two
// four-bit halves, is (15, 15), off the small boards used here.
Choice Choose(const TSqureBoard& position, std::uint8_t colour, std::uint8_t type, unsigned seed,
              std::uint8_t forbidden = 255, std::uint8_t rank = 18) {
  ChooserRandom().seed(seed);
  TStupidSteper chooser(position, colour, forbidden, rank, type);
  chooser.DOStep();
  Choice choice;
  chooser.GetOut(choice.x, choice.y);
  choice.after = chooser.GetOutBoard();
  return choice;
}

TEST(SingleGame, ReceivedMovesSendNoticesAndCountCaptures) {
  GameWithNotices g(5, kInnerGameType);
  // The rows form one game and depend on their order. The two letters are column, then row, so BA
  // is announced as 2 1, followed by the move number; a capture is announced before the move that
  // made it.
  const std::pair<const char*, std::vector<std::string>> moves[] = {
      {"B[BA]", {"S 2 1 1"}},
      {"W[AA]", {"S 1 1 2"}},
      {"B[AB]", {"W 1", "S 1 2 3"}},  // takes the white corner stone
      {"w[ww]", {"S WW 4"}},          // any colour letter but B is white; lowercase pass
  };
  for (const auto& [text, expected] : moves) {
    g.notices.clear();
    g.game.ReceiveAStep(text);
    EXPECT_EQ(g.notices, expected) << text;
  }
  EXPECT_EQ(g.game.WhiteDead, 1);
  // After moves received as text, CurrentColor holds the colour just played, here white's pass.
  // GetNextStep, tested further down, leaves the side to move there instead.
  EXPECT_EQ(g.game.CurrentColor, 2);
  EXPECT_EQ(g.game.totalSteps(), 4);
  // Position is indexed by row, then column, both from 0: the taken stone AA was at [0][0] and BA
  // stands at [0][1].
  EXPECT_EQ(g.game.Position()[0][0], 0);
  EXPECT_EQ(g.game.Position()[0][1], 1);
  // The record lists moves, not stones, so the captured stone's move stays in it.
  EXPECT_EQ(g.game.GetPuString().find("W[AA]") != std::string::npos, true) << g.game.GetPuString();
  EXPECT_THROW(g.game.ReceiveAStep("B["), JudgeError);

  GameWithNotices handicap(19, kInnerGameType);
  handicap.game.ReceiveAStep("B[Z4]");
  EXPECT_EQ(handicap.notices, std::vector<std::string>{"S Z4 1"});
  // One step put down four black stones, yet it was announced as move 1 only.
  EXPECT_EQ(Stones(handicap.game.Position(), 1), 4);
}

// Stepping back through a loaded game announces each position, the initial one included, and a
// move written with the point "00" is a pass.
TEST(SingleGame, StepsBackToTheStartAndReadsZerosAsAPass) {
  GameWithNotices g(19, kInnerGameType);
  g.game.LoadFromString("B[DD];W[00];B[EE];");
  EXPECT_EQ(g.game.totalSteps(), 3);
  EXPECT_EQ(Stones(g.game.Position(), 1), 2);
  EXPECT_EQ(Stones(g.game.Position(), 2), 0);
  // Moves are numbered from 1 in the history. A pass takes a number like any move, but its row
  // holds a marker instead of a coordinate.
  EXPECT_EQ(g.game.GetYCor(2), kMarkerRowW) << "move 2 is a pass";
  EXPECT_EQ(g.game.CurrentColor, 1);

  g.notices.clear();
  // Each -2 goes back one position. Three moves allow three steps, to 2, 1 and 0, and the fourth
  // finds nowhere to go.
  for (int i = 0; i < 4; ++i) g.game.GotoStep(-2);
  EXPECT_EQ(g.notices, (std::vector<std::string>{"S 99 2", "S 99 1", "S 99 0"}))
      << "a step back at the initial position announces nothing";
  EXPECT_EQ(Stones(g.game.Position(), 1), 0);
  g.notices.clear();
  // From the start, -5 jumps forward to the last position in a single step with a single notice.
  g.game.GotoStep(-5);
  EXPECT_EQ(g.notices, std::vector<std::string>{"S 99 3"});
  EXPECT_EQ(Stones(g.game.Position(), 1), 2);
}

TEST(SingleGame, RecordFileKeepsTheGameAndItsSize) {
  // The process id in the name keeps test runs at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qz_single_game_" + std::to_string(::getpid()) + ".rec");
  GameWithNotices played(19, kInnerGameType);
  for (const char* move : {"B[DD]", "W[QQ]", "B[DQ]"}) played.game.ReceiveAStep(move);
  played.game.SaveToFile(file);

  // Starting at size 9 proves that the loaded game takes its size from the file and not from the
  // constructor.
  GameWithNotices loaded(9, kInnerGameType);
  loaded.game.LoadFromFile(file);
  // Removed before the checks, so a failed one leaves nothing behind; the last check also relies
  // on the file being gone to get its RecordError.
  std::filesystem::remove(file);
  EXPECT_EQ(loaded.game.BoardSize(), 19);
  EXPECT_EQ(loaded.game.Position(), played.game.Position());
  EXPECT_EQ(loaded.game.totalSteps(), 3);
  EXPECT_EQ(loaded.game.CurrentColor, 1);
  EXPECT_EQ(loaded.notices.back(), "S 99 0");
  EXPECT_EQ(loaded.game.GetPuString(), played.game.GetPuString());
  EXPECT_THROW(loaded.game.LoadFromFile(file), RecordError);
}

TEST(SingleGame, StartOfEachGameType) {
  struct Row {
    std::uint8_t type;
    std::uint8_t colour;  // CurrentColor after the start
    bool notice;          // the empty start notice
    int moves;            // opening stones played
  };
  // Types 3 and 4 are the ones that send the start notice, and only type 3 plays stones by itself.
  const Row rows[] = {{0, 0, false, 0}, {1, 1, false, 0}, {2, 2, false, 0},
                      {3, 1, true, 4},  {4, 1, true, 0},  {kInnerGameType, 1, false, 0}};
  for (const Row& row : rows) {
    GameWithNotices g(19, row.type);
    // The constructor has already started the game but cleared its notices, so a second start is
    // needed to see them.
    g.game.ReStart();
    EXPECT_EQ(g.game.CurrentColor, row.colour) << int(row.type);
    // The comparison is true only for exactly one notice with empty text; an empty list gives
    // false.
    EXPECT_EQ(g.notices == std::vector<std::string>{""}, row.notice) << int(row.type);
    EXPECT_EQ(g.game.totalSteps(), row.moves) << int(row.type);
  }
  // Game type 3 opens with a black-white cross in the middle of the 1-based points 10 and 11.
  GameWithNotices g(19, 3);
  const TSqureBoard& p = g.game.Position();
  // Equal colours face each other diagonally: black at [9][9] and [10][10], white at the other two
  // points.
  EXPECT_EQ(p[9][9], 1);
  EXPECT_EQ(p[9][10], 2);
  EXPECT_EQ(p[10][10], 1);
  EXPECT_EQ(p[10][9], 2);
  EXPECT_EQ(Stones(p, 1) + Stones(p, 2), 4);
  // Another size starts a new board; the opening stones off a 9 x 9 board are left out.
  g.game.Restart(9);
  EXPECT_EQ(g.game.BoardSize(), 9);
  EXPECT_EQ(g.game.Position().size(), 9U);
  EXPECT_EQ(Stones(g.game.Position(), 1) + Stones(g.game.Position(), 2), 0);
  EXPECT_THROW(g.game.Restart(22), JudgeError);
}

TEST(SingleGame, MoveHistoryAnswersOnlyInsideTheGame) {
  GameWithNotices g(19, 3);
  // The four opening stones are moves 1 to 4, with 1-based column and row: move 2 at (11, 10) is
  // the white stone at [9][10]. An index below or past the game gives 255 for both.
  const std::pair<int, std::pair<int, int>> points[] = {{1, {10, 10}}, {2, {11, 10}}, {4, {10, 11}},
                                                        {5, {255, 255}}, {-1, {255, 255}}, {99, {255, 255}}};
  for (const auto& [index, point] : points) {
    EXPECT_EQ(g.game.GetXCor(index), point.first) << index;
    EXPECT_EQ(g.game.GetYCor(index), point.second) << index;
  }
  TSelfDefinedData last;
  ASSERT_TRUE(g.game.TheLastShape(last));
  EXPECT_EQ(last, PackBoard95(g.game.Position()));
  TSelfDefinedData image;
  // Move 4 is the last one, so its stored image must equal the last shape.
  g.game.GetImage(4, image);
  EXPECT_EQ(image, last);
  // The value 7 is a sentinel: an index outside the game must leave the caller's image as it was,
  // not clear it.
  TSelfDefinedData untouched{7};
  g.game.GetImage(5, untouched);
  g.game.GetImage(-1, untouched);
  EXPECT_EQ(untouched, TSelfDefinedData{7});
  // A game of type 4 starts its history with the empty board at (255, 255).
  GameWithNotices other(9, 4);
  EXPECT_EQ(other.game.GetXCor(0), 255);
  ASSERT_TRUE(other.game.TheLastShape(last));
  EXPECT_EQ(last, PackBoard95(other.game.Position()));
  GameWithNotices inner(9, kInnerGameType);
  // A freshly started game of this type has no stored shape, which is reported by the return
  // value.
  EXPECT_FALSE(inner.game.TheLastShape(last));
}

TEST(SingleGame, NextStepAtAPointOrPass) {
  GameWithNotices g(19, kInnerGameType);
  // The arguments are 0-based column and row, and no colour is given: the move is for
  // CurrentColor, which then changes sides.
  EXPECT_EQ(g.game.GetNextStep(3, 15), "DQ");  // 1-based (4, 16); the letters skip I
  EXPECT_EQ(g.game.Position()[15][3], 1);
  EXPECT_EQ(g.game.CurrentColor, 2);
  // Column 250 stands for a pass. It uses up white's turn and number 2, so the next stone is black
  // again and is move 3.
  EXPECT_EQ(g.game.GetNextStep(250, 0), "WW");
  EXPECT_EQ(g.game.CurrentColor, 1);
  EXPECT_EQ(g.game.GetNextStep(8, 8), "JJ");
  EXPECT_EQ(g.game.Position()[8][8], 1);
  EXPECT_EQ(g.notices, (std::vector<std::string>{"S 4 16 1", "S WW 2", "S 9 9 3"}));
  EXPECT_EQ(g.game.totalSteps(), 3);
}

TEST(SingleGame, HostIsAskedUntilItsPointIsLegal) {
  GameWithNotices g(9, kInnerGameType);
  g.game.GetNextStep(4, 4);  // black at the centre
  std::vector<std::pair<int, int>> asked;
  // Each question takes the next row, indexed by the number already asked, so the table needs a
  // row for every question the game will put.
  const std::pair<std::uint8_t, std::uint8_t> answers[] = {{4, 4}, {9, 0}, {2, 6}};  // occupied, off, legal
  g.game.OnRequire = [&](TSingleGame*, std::uint8_t colour, std::uint8_t& X, std::uint8_t& Y) {
    EXPECT_EQ(colour, 2);
    X = answers[asked.size()].first;
    Y = answers[asked.size()].second;
    asked.emplace_back(X, Y);
  };
  // The uint8_t argument selects the overload that takes a colour instead of a point. The two
  // refused answers cost no move number: column 2, row 6 becomes CG and is announced as move 2.
  EXPECT_EQ(g.game.GetNextStep(std::uint8_t{2}), "CG");
  EXPECT_EQ(asked.size(), 3U);
  EXPECT_EQ(g.game.Position()[6][2], 2);
  EXPECT_EQ(g.game.CurrentColor, 1);
  EXPECT_EQ(g.notices.back(), "S 3 7 2");
}

TEST(SingleGame, ChooserAnswersTheUser) {
  GameWithNotices g(9, 2);  // the user plays black; the chooser white
  // This form only plays the given move; the form with x and y also lets the chooser answer.
  g.game.ReceiveAStep("B[CC]");
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  g.game.ReceiveAStep("W[DD]", x, y);  // not the user's colour: nothing happens
  // 255 replaces the 0 set above, which tells the caller that no answer was made.
  EXPECT_EQ(x, 255);
  EXPECT_EQ(g.game.totalSteps(), 1);
  ChooserRandom().seed(5);
  g.game.ReceiveAStep("B[DD]", x, y);
  // The answer is used as an index into the board below, so a value such as 255 has to stop the
  // test here.
  ASSERT_LT(x, 9);
  ASSERT_LT(y, 9);
  const TSqureBoard& p = g.game.Position();
  EXPECT_EQ(p[3][3], 1);
  EXPECT_EQ(p[y][x], 2);
  // The three steps are CC, DD and the chooser's reply; the refused white move was not counted.
  EXPECT_EQ(g.game.totalSteps(), 3);
  EXPECT_EQ(g.game.CurrentColor, 2);
  // The chooser plays a liberty of the black stones.
  const bool besideBlack = (x > 0 && p[y][x - 1] == 1) || (x < 8 && p[y][x + 1] == 1) ||
                           (y > 0 && p[y - 1][x] == 1) || (y < 8 && p[y + 1][x] == 1);
  EXPECT_TRUE(besideBlack) << int(x) << "," << int(y);
  // Without the host, the chooser's move is played for the colour asked.
  const std::string answer = g.game.GetNextStep(std::uint8_t{1});
  EXPECT_EQ(Stones(g.game.Position(), 1), 3) << answer;
  EXPECT_EQ(g.game.CurrentColor, 2);
  // PointCanDo takes 0-based coordinates and its own colour, whoever is to move. The point (3, 3)
  // is refused because DD stands there.
  EXPECT_TRUE(g.game.PointCanDo(0, 0, 1));
  EXPECT_FALSE(g.game.PointCanDo(3, 3, 2));
}

TEST(SingleGame, PolicyMoveOnlyWithOwnershipData) {
  GameWithNotices g(3, kInnerGameType);
  // The single weight is at row 1, column 2, which the answer writes column first as CB.
  g.game.SetPN({{0, 0, 0}, {0, 0, 0.9F}, {0, 0, 0}});
  std::string out = "unchanged";
  EXPECT_FALSE(g.game.DoTheAIStep(out));
  EXPECT_EQ(out, "unchanged");
  g.game.SetAN({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  // The call returns false even when it plays, so the move must be recognised by the text in out,
  // not by the result.
  EXPECT_FALSE(g.game.DoTheAIStep(out));
  EXPECT_EQ(out, "W[CB]");  // CurrentColor 1: white plays the best point (2, 1)
  EXPECT_EQ(g.game.Position()[1][2], 2);
  EXPECT_EQ(g.game.CurrentColor, 2);
}

TEST(StupidChooser, SpecialPositions) {
  // White's stone at (2, 0) has black at its left and below it, so (3, 0) is its last liberty and
  // playing there takes it.
  constexpr const char* kCaptureAtari = R"(. X O . .
                                           . . X . .
                                           . . . . .
                                           . . . . .
                                           . . . . .)";
  // The corner stone's only liberty is (0, 1); from there the group also reaches (1, 1) and (0,
  // 2).
  constexpr const char* kSaveOwnStone = R"(X O . . .
                                           . . . . .
                                           . . . . .
                                           . . . . .
                                           . . . . .)";
  constexpr const char* kFull = R"(X X X
                                   O O O
                                   X X X)";
  struct Row {
    const char* name;
    TSqureBoard position;
    std::uint8_t colour;
    std::uint8_t type;
    std::pair<int, int> expected;
  };
  const Row rows[] = {
      {"white waits on an empty board", Board(". . .\n. . .\n. . ."), 2, 1, {255, 255}},
      {"black captures the stone in atari", Board(kCaptureAtari), 1, 1, {3, 0}},
      {"black runs out of atari", Board(kSaveOwnStone), 1, 1, {0, 1}},
      {"nothing on a full board", Board(kFull), 1, 1, {255, 255}},
      {"a pass on a full board", Board(kFull), 1, 2, {250, 0}},
  };
  for (const Row& row : rows) {
    // These answers are forced by the position, so changing the seed must not change them.
    for (unsigned seed : {1U, 2U, 3U}) {
      const Choice c = Choose(row.position, row.colour, row.type, seed);
      EXPECT_EQ(std::make_pair(int(c.x), int(c.y)), row.expected) << row.name;
      // 250 and 255 both lie past the board, so the resulting board is looked at only when a stone
      // was played.
      if (c.x < row.position.size()) {
        EXPECT_EQ(c.after[c.y][c.x], row.colour) << row.name;
      }
    }
  }
  // Black opens on an empty board at some point of it.
  const Choice opening = Choose(Board(". . .\n. . .\n. . ."), 1, 1, 4);
  ASSERT_LT(opening.x, 3);
  EXPECT_EQ(opening.after[opening.y][opening.x], 1);
}

TEST(StupidChooser, AvoidsTheForbiddenRowAndColumnAndIllegalPoints) {
  // White may not play at a (suicide) nor, by the forbidden point, in column 2 or row 3.
  constexpr const char* kPosition = R"(a X . . .
                                       X . . . .
                                       . . . . .
                                       . . . . .
                                       . . . . .)";
  // The column goes in the high four bits and the row in the low four: 2 * 16 + 3 = 35.
  const std::uint8_t forbidden = (2 << 4) | 3;
  const std::string gnugo = test::FindGnuGo();
  std::unique_ptr<test::GtpEngine> engine;
  // Without GNU Go the pointer stays null and only the comparison with it is skipped; the other
  // checks still run.
  if (!gnugo.empty()) {
    engine = std::make_unique<test::GtpEngine>(gnugo, std::vector<std::string>{"--mode", "gtp"},
                                               std::chrono::seconds(60));
    engine->Command("boardsize 5");
    engine->Command("clear_board");
    // GtpVertex counts from 1, so the black stones at (1, 0) and (0, 1) are passed as (2, 1) and
    // (1, 2).
    engine->Command("play B " + test::GtpVertex(2, 1, 5));
    engine->Command("play B " + test::GtpVertex(1, 2, 5));
  }
  // The choice is random, so one seed could miss a barred point by luck; many seeds make that
  // unlikely.
  for (unsigned seed = 0; seed < 40; ++seed) {
    const Choice c = Choose(Board(kPosition), 2, 2, seed, forbidden);
    ASSERT_LT(c.x, 5) << seed;
    EXPECT_NE(c.x, 2) << seed;
    EXPECT_NE(c.y, 3) << seed;
    EXPECT_FALSE(c.x == 0 && c.y == 0) << seed;
    EXPECT_EQ(Board(kPosition)[c.y][c.x], 0) << seed;
    if (engine) {
      // The GTP command is_legal only asks and plays nothing, so the engine keeps the same
      // position for every seed.
      EXPECT_EQ(engine->Command("is_legal W " + test::GtpVertex(c.x + 1, c.y + 1, 5)), "1") << seed;
    }
  }
}

TEST(JudgingBoardMoves, CheckCanStepIn) {
  TAIaliasRealBoard board(5);
  // The stone tried is the colour other than the side to move (black to move: a white stone).
  board.FeedPureBoard(Board(R"(. X . . .
                               X . . . .
                               . . . . .
                               . . . . X
                               . . . X .)"));
  struct Row {
    int x, y;
    std::uint8_t colour;
    bool answer;
    int reason;  // -1: left as it was
  };
  // Coordinates are 1-based. A surrounded point such as (5, 5) and an occupied one such as (2, 1)
  // both give reason 2, and a point past the edge gives 5. A zero coordinate is accepted even when
  // the other is 9 on this 5 x 5 board.
  const Row rows[] = {{5, 5, 1, false, 2},  {5, 5, 0, false, 2}, {3, 3, 1, true, -1}, {1, 1, 1, false, 2},
                      {2, 1, 1, false, 2},  {6, 1, 1, false, 5}, {1, 6, 1, false, 5}, {3, 3, 2, false, 1},
                      {0, 9, 2, true, -1}, {9, 0, 1, true, -1}};
  for (const Row& row : rows) {
    // Reset for each row, so that an accepted move can be seen to leave it alone.
    int reason = -1;
    EXPECT_EQ(board.CheckCanStepIn(row.x, row.y, reason, row.colour), row.answer) << row.x << "," << row.y;
    EXPECT_EQ(reason, row.reason) << row.x << "," << row.y;
  }
  TAIaliasRealBoard empty(9);
  int reason = -1;
  EXPECT_TRUE(empty.CheckCanStepIn(9, 9, reason, 1));
}

TEST(JudgingBoardMoves, CheckDifferenceCollectsPatternsOfTheColour) {
  TAIaliasRealBoard board(7);
  TLoosePatternList found;
  EXPECT_FALSE(board.CheckDifference({}, {}, found));  // no patterns yet
  board.FeedPureBoard(Board(R"(. . . . . . .
                               . O O O . . .
                               . O X O . . .
                               . O O O . . .
                               . . . . . . .
                               . . . . X X .
                               . . . . X . .)"));
  // These steps run in sequence on the fed position and leave the patterns that CheckDifference
  // searches.
  board.FillBigValue();
  board.GetAllValuedBlocks();
  board.GetAllDragons();
  board.GetAllLoosePatterns();
  board.GetAllLivedP();
  // With no points asked about, nothing is collected even though patterns now exist.
  EXPECT_FALSE(board.CheckDifference({}, {}, found));
  EXPECT_TRUE(found.empty());
  // The black stone shut in by white is collected and dead; the white ring is not asked.
  const bool dead = board.CheckDifference({2, 2}, {}, found);
  ASSERT_EQ(found.size(), 1U);
  // The three black stones at the lower right belong to the same colour but hold no asked point,
  // so they are not in the list.
  EXPECT_EQ(found[0]->Color(), 1);
  EXPECT_EQ(found[0]->Count(), 1);
  EXPECT_TRUE(dead);
}

}  // namespace
}  // namespace qz
