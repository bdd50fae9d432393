/*
 * Drives a headless board through game records and checks the position, the capture counts and the
 * notices it sends. Most tests build a Replay, load record text into it and then move with
 * GotoStep: -5 replays the line, -4 goes to its first move and -3 takes one step forward. The
 * record and the board are shared state, so a test often depends on the steps before it, and the
 * notices are cleared wherever only the next call's output matters. Later tests cover dead-stone
 * removal, marks, sizes, display hooks that do nothing, and the analysis steps on the judging
 * board.
 */
#include "judger/no_ui_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judger/judge_error.h"
#include "judger/tests/diagram.h"
#include "judger/tests/random_games.h"

namespace qz {
namespace {

using test::Board;
using Notices = std::vector<std::string>;

// A headless board of the given size with a judging record attached; it records its notices.
struct Replay {
  // The record and the board each get the size, and the notice hook goes on last, so the list
  // starts with what the test itself causes. The hook captures this and the board is given the
  // record's address, so a Replay has to stay where it was built; a copy would still write to the
  // first one's list.
  explicit Replay(int size) : record(TNodeTextStyle::Judging) {
    record.BoardSize = size;
    board.SetBoardSize(size);
    board.SetQipu(&record);
    board.OnSendOut = [this](std::string& notice) { notices.push_back(notice); };
  }
  // Declared before the board because members are destroyed in reverse order: the record the board
  // points to outlives it.
  TAliasQipu record;
  TNoUIBoard board;
  Notices notices;
};

// Black takes the white stone at B2 with B3; white's other moves stand at the edge.
constexpr const char* kBlackTakesOne = "B[BA];W[BB];B[AB];W[EE];B[CB];W[ED];B[BC];";

// White's stone at BB loses its liberties to BA, AB, CB and finally BC, so the capture falls on
// the seventh and last move.
TEST(NoUIBoard, ReplayCountsCaptures) {
  Replay r(5);
  r.board.LoadFromString(kBlackTakesOne);
  EXPECT_EQ(r.board.GetBoard(), Board(R"(
     . X . . .
     X . X . .
     . X . . .
     . . . . O
     . . . . O)"));
  EXPECT_EQ(r.board.WhiteDead(), 1);
  EXPECT_EQ(r.board.BlackDead(), 0);
  EXPECT_EQ(r.notices, (Notices{"WHITED 1", "1"}));
  EXPECT_EQ(r.board.GetCurrentColor(), 2);  // white follows black's last move

  // Replaying again counts afresh: the counts are not doubled.
  r.board.GotoStep(-5);
  // A second replay from the end of the line: a count carried over from the one before would read
  // 2 here.
  r.board.GotoStep(-5);
  EXPECT_EQ(r.board.WhiteDead(), 1);
  EXPECT_EQ(r.board.BlackDead(), 0);

  // Back to the head of the line: one stone, nothing captured.
  r.notices.clear();
  r.board.GotoStep(-4);
  EXPECT_EQ(r.board.WhiteDead(), 0);
  EXPECT_EQ(r.notices, Notices{"1"});
  // The board is indexed row first, so [0][1] is the point BA, the first move of the record.
  EXPECT_EQ(r.board.GetBoard()[0][1], 1);
  EXPECT_EQ(r.board.GetBoard()[1][1], 0);
}

TEST(NoUIBoard, ReplaysOfSpecialRecords) {
  const struct {
    const char* name;
    int size;
    const char* record;
    const char* position;
    int blackDead;
    int whiteDead;
  } cases[] = {
      {"a pass alone", 5, "B[WW];", R"(
         . . . . .
         . . . . .
         . . . . .
         . . . . .
         . . . . .)", 0, 0},
      {"white takes a black stone", 5, "B[AA];W[BA];B[EE];W[AB];", R"(
         . O . . .
         O . . . .
         . . . . .
         . . . . .
         . . . . X)", 1, 0},
      {"a ko taken and taken back: the replay never refuses a repetition", 5,
       "B[BA];W[CA];B[AB];W[DB];B[BC];W[CC];W[BB];B[CB];W[BB];", R"(
         . X O . .
         X O . O .
         . X O . .
         . . . . .
         . . . . .)", 1, 1},
      {"moves off the board are refused and the replay goes on", 5, "B[TT];B[IC];W[CC];", R"(
         . . . . .
         . . . . .
         . . O . .
         . . . . .
         . . . . .)", 0, 0},
      {"a handicap on 9 x 9", 9, "B[Z4];W[EE];", R"(
         . . . . . . . . .
         . . . . . . . . .
         . . X . . . X . .
         . . . . . . . . .
         . . . . O . . . .
         . . . . . . . . .
         . . X . . . X . .
         . . . . . . . . .
         . . . . . . . . .)", 0, 0},
      {"a white stone takes its own last liberty and counts as captured", 5, "B[AB];B[BA];W[AA];", R"(
         . X . . .
         X . . . .
         . . . . .
         . . . . .
         . . . . .)", 0, 1},
      {"a black group takes its own last liberty", 5, "B[BA];W[AA];B[AB];W[EE];W[BB];W[CA];W[AC];B[AA];", R"(
         . . O . .
         . O . . .
         O . . . .
         . . . . .
         . . . . O)", 3, 1},
      {"setup stones after the point", 5, "B[DDBAAWCC];", R"(
         X . . . .
         . . . . .
         . . O . .
         . . . X .
         . . . . .)", 0, 0},
  };
  for (const auto& c : cases) {
    // A fresh board for each row, so neither stones nor capture counts carry over from the
    // previous case.
    Replay r(c.size);
    r.board.LoadFromString(c.record);
    EXPECT_EQ(r.board.GetBoard(), Board(c.position)) << c.name;
    EXPECT_EQ(r.board.BlackDead(), c.blackDead) << c.name;
    EXPECT_EQ(r.board.WhiteDead(), c.whiteDead) << c.name;
  }
}

TEST(NoUIBoard, StepsForwardAndBack) {
  Replay r(5);
  EXPECT_FALSE(r.board.LoadFromString("B[AA];W[BB];B[CC];"));
  // From the first of three moves, one step forward reaches W[BB] and sends "1"; the next reaches
  // B[CC], the last move, and adds "99".
  r.board.GotoStep(-4);
  r.notices.clear();
  r.board.GotoStep(-3);
  EXPECT_EQ(r.notices, Notices{"1"});
  r.notices.clear();
  r.board.GotoStep(-3);
  EXPECT_EQ(r.notices, (Notices{"1", "99"}));  // the end of the line
  EXPECT_EQ(r.board.GetBoard()[2][2], 1);

  // Taking back the last move rebuilds the position without it.
  r.board.Undo();
  EXPECT_EQ(r.board.GetBoard()[2][2], 0);
  EXPECT_EQ(r.board.GetBoard()[1][1], 2);

  Replay idle(5);
  idle.board.GotoStep(-5);  // a record without moves: nothing to replay
  EXPECT_TRUE(idle.notices.empty());
  // This board has no record attached, so replaying and loading must both leave it empty without
  // failing.
  TNoUIBoard detached;
  detached.GotoStep(-5);
  detached.LoadFromString("B[AA];");
  EXPECT_EQ(detached.GetBoard()[0][0], 0);

  // A damaged text replays what precedes the damage and says where it lies.
  Replay damaged(5);
  const auto cut = damaged.board.LoadFromString("B[AA];W[BB];B[ZZ];W[CC];");
  ASSERT_TRUE(cut);
  // The two good moves take six characters each, so the damaged third one starts at offset 12. The
  // valid W[CC] behind it is not played either.
  EXPECT_EQ(cut->offset, 12u);
  EXPECT_EQ(damaged.board.GetBoard()[1][1], 2);
  EXPECT_EQ(damaged.board.GetBoard()[2][2], 0);
}

TEST(NoUIBoard, UndoDoesNotCountCapturesTwice) {
  Replay r(5);
  r.board.LoadFromString(std::string(kBlackTakesOne) + "W[AE];");
  EXPECT_EQ(r.board.WhiteDead(), 1);
  // Undo drops only W[AE]. The capture came a move earlier, so the rebuilt position must count it
  // once more from zero and arrive at 1, not 2.
  r.board.Undo();
  EXPECT_EQ(r.board.WhiteDead(), 1);
  EXPECT_EQ(r.board.GetBoard()[4][0], 0);
}

TEST(NoUIBoard, RemoveDeadStones) {
  Replay r(5);
  r.board.LoadFromString("B[BB];B[BC];W[DD];");
  const struct {
    const char* text;
    int answer;
  } cases[] = {
      {"", 0}, {"B", 0}, {"16", 0}, {"I3", 0}, {"B0", 0}, {"C3", 0},
      {" b2 ", 1002},  // the black group B2, B3: two stones, black
      {"D4", 1},
  };
  // The rows share one board, so their order matters: the texts answered with 0 must leave the
  // stones standing for the last two. The answer is the number of stones removed, plus 1000 when
  // they are black: 1002 for two black stones, 1 for the single white one.
  for (const auto& c : cases) EXPECT_EQ(r.board.RemoveDead(c.text), c.answer) << "'" << c.text << "'";
  EXPECT_EQ(r.board.GetBoard(), MakeSqureBoard(5));
}

TEST(NoUIBoard, GetSPosition) {
  const struct {
    const char* text;
    int x, y;
  } cases[] = {
      {"D16", 4, 16}, {"DP", 4, 15}, {"dp", 4, 15}, {"", 0, 0}, {"D", 4, 0},
      {"D1a", 4, 0},  // no number after the letter
      {"T99999999999", 19, 0}, {"Q3", 16, 3},
  };
  // Columns count from 1 and skip the letter I, which makes T 19 rather than 20. A letter in
  // second place is read the same way, so DP gives row 15, and a number too large to hold gives
  // row 0.
  for (const auto& c : cases) {
    const TPoint p = GetSPosition(c.text);
    EXPECT_EQ(p.x, c.x) << c.text;
    EXPECT_EQ(p.y, c.y) << c.text;
  }
}

TEST(NoUIBoard, MarksOfTheShownPosition) {
  Replay r(5);
  r.board.LoadFromString("B[AA];W[BB];");
  r.record.GetCurrentStep()->GraphStr = "1DD2EE1DD";
  // Each mark is a digit followed by a two-letter point. The text is trimmed and only the first
  // mark on DD goes; the second one, at the end, stays.
  r.board.DeleteGraphOnCor(" DD ");
  EXPECT_EQ(r.record.GetCurrentStep()->GraphStr, "2EE1DD");
  EXPECT_FALSE(r.board.CanClick);
  r.board.DeleteGraphOnCor("CC");
  EXPECT_EQ(r.record.GetCurrentStep()->GraphStr, "2EE1DD");
  r.board.DeleteGraphOnCor("allgraph");
  EXPECT_EQ(r.record.GetCurrentStep()->GraphStr, "");
}

TEST(NoUIBoard, SizesCountsAndModes) {
  Replay r(19);
  r.board.SetBoardSize(9);
  EXPECT_EQ(r.board.JudgingBoard().BoardSize(), 9);
  EXPECT_EQ(r.board.NumericBoard().BoardSize(), 9);
  EXPECT_EQ(r.board.BigValues().BoardSize(), 9);
  EXPECT_THROW(r.board.SetBoardSize(0), JudgeError);
  EXPECT_THROW(r.board.SetBoardSize(22), JudgeError);
  // A refused size leaves both the board and its judging board at 9.
  EXPECT_EQ(r.board.BoardSize(), 9);
  EXPECT_EQ(r.board.JudgingBoard().BoardSize(), 9);

  TSqureBoard position = MakeSqureBoard(13);
  position[0][0] = 1;
  r.board.FeedPureBoard(position);
  EXPECT_EQ(r.board.BoardSize(), 13);
  EXPECT_EQ(r.board.GetBoard(), position);
  // A 2 by 2 position holding a 7 is refused, and the 13 by 13 board stays in place.
  EXPECT_THROW(r.board.FeedPureBoard({{0, 0}, {0, 7}}), JudgeError);
  EXPECT_EQ(r.board.BoardSize(), 13);

  r.board.SetBlackDead(3);
  // Setting the same count again sends no second notice.
  r.board.SetBlackDead(3);
  r.board.SetWhiteDead(2);
  EXPECT_EQ(r.notices, (Notices{"BLACKD 3", "WHITED 2"}));
  r.board.JudgingBoard().SetAN(TSingleSqure(13, TDynSingle(13, 0.9f)));
  // The board has 169 points and one black stone, which leaves 168 empty points, all owned by
  // black at 0.9.
  EXPECT_EQ(r.board.AIBlackMu(), 2 + 168);  // white's dead plus black's owned empty points
  EXPECT_EQ(r.board.AIWhiteMu(), 3);

  r.board.SetBoardType(TAliasBoardType::taBTLocal);
  r.board.SetBoardType(TAliasBoardType::taBTCalc);
  // OriBoardType keeps the type that was set before the latest change.
  EXPECT_EQ(r.board.OriBoardType, TAliasBoardType::taBTLocal);
  EXPECT_EQ(r.board.BoardType(), TAliasBoardType::taBTCalc);

  r.board.AssignMuBoard({});
  EXPECT_TRUE(r.board.MuBoard.empty());
  r.board.AssignMuBoard(position);
  EXPECT_EQ(r.board.MuBoard, position);
}

// A host written for the board view calls its display hooks on the headless board too: each
// leaves the position, the counts and the notices as they were.
TEST(NoUIBoard, DisplayHooksChangeNothing) {
  Replay r(5);
  r.board.LoadFromString(kBlackTakesOne);
  const TSqureBoard position = r.board.GetBoard();
  r.notices.clear();

  // AA lies between black's stones at BA and AB, so a white stone played there would be taken off
  // at once and the position would look unchanged. The white count of 1 and the total of 7 steps
  // checked below would still give it away.
  r.board.ReceiveStep("W[AA]", true);
  r.board.refreshBoard();
  r.board.SetComment("a comment");
  r.board.ShowIndicator(true);
  // The arguments passed by reference start with recognisable values, so a hook that wrote to them
  // would show.
  int blackMu = 7, whiteMu = 8;
  r.board.DrawOutArea(blackMu, whiteMu);
  TSelfDefinedData image{};
  image.fill(0x5A);
  r.board.writeBoardToImage(image);
  r.board.writeCountNumToImage();
  r.board.writeDSToImage();
  r.board.writeGraphToImage();
  r.board.writePointsToImage();
  std::string stream = "kept";
  std::int64_t index = 42;
  r.board.WriteFrameImageToStream(1234, stream, index);
  r.board.SetFJustReadStream(true);

  EXPECT_EQ(r.board.SaveToString(), "");
  EXPECT_EQ(r.board.CheckIfHasGraph(), "");
  EXPECT_FALSE(r.board.FJustReadStream());
  EXPECT_EQ(r.board.GetBoard(), position);
  EXPECT_EQ(r.board.WhiteDead(), 1);
  EXPECT_EQ(r.record.GetTotalSteps(), 7);
  EXPECT_EQ(std::make_pair(blackMu, whiteMu), std::make_pair(7, 8));
  EXPECT_EQ(image[0], 0x5A);
  EXPECT_EQ(std::make_pair(stream, index), std::make_pair(std::string("kept"), std::int64_t{42}));
  EXPECT_TRUE(r.notices.empty());
}

TEST(NoUIBoard, RandomGamesReplayToThePositionTheyWereMadeOn) {
  for (const int size : {9, 13, 19, 21}) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      const test::RandomGame game = test::MakeRandomGame(size, size * size, seed);
      Replay r(size);
      r.board.LoadFromString(game.record);
      r.board.GotoStep(-4);
      // The second full replay runs over the finished position and must rebuild it and count the
      // captures afresh.
      r.board.GotoStep(-5);
      const std::string name = std::to_string(size) + " lines, seed " + std::to_string(seed);
      EXPECT_EQ(r.board.GetBoard(), game.final) << name;
      EXPECT_EQ(r.board.BlackDead(), game.blackCaptured) << name;
      EXPECT_EQ(r.board.WhiteDead(), game.whiteCaptured) << name;
      // Makes sure each game really has captures; otherwise the two count checks could pass by
      // comparing zeros.
      EXPECT_GT(game.blackCaptured + game.whiteCaptured, 0) << name;
    }
  }
}

// The analysis steps run on the judging board: the influence copy follows its square, and the
// territory board kept is the judging board's.
TEST(NoUIBoard, AnalysisStepsRunOnTheJudgingBoard) {
  Replay r(5);
  r.board.LoadFromString(kBlackTakesOne);
  r.board.FillBigValue();
  EXPECT_EQ(r.board.BigValues().Board, r.board.JudgingBoard().BigValue);
  EXPECT_EQ(r.board.BigValues().Board[0][1], 9999);   // black's stone at B1
  EXPECT_EQ(r.board.BigValues().Board[4][4], -9999);  // white's at E5
  r.board.GetOutValuedBlocks();
  r.board.GetOutDragons();
  r.board.GetOutLPatterns();
  // Four lone black stones and one white chain: five dragons, walked in a cycle.
  ASSERT_EQ(r.board.JudgingBoard().Dragons.size(), 5U);
  TDragon* first = r.board.NextDragon();
  for (int k = 1; k < 5; ++k) EXPECT_NE(r.board.NextDragon(), first);
  EXPECT_EQ(r.board.NextDragon(), first);
  r.board.GetOutMu();
  EXPECT_EQ(r.board.MuBoard[0][0], 1);  // the corner behind black's stones
  EXPECT_EQ(r.board.MuBoard[1][1], 1);  // the point of the capture
}

}  // namespace
}  // namespace qz
