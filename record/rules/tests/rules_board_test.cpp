/*
 * Plays moves on small drawn positions and checks four things together: the return value, the
 * messages sent to the owner, the stones left and the records kept on the board. A message log
 * stands in for the owner: it collects what the board sends and supplies the reply to the question
 * "6", where an empty reply lets the move stand. Most boards are filled from a diagram before the
 * log is attached, so the setup leaves no messages in it. Later tests take dead groups off, put
 * them back through the text in RemovedString, and count area with those removals in place. In
 * point texts such as "B3" the row counts from the top, so B3 is x 1, y 2.
 */
#include "record/rules/rules_board.h"

#include <gtest/gtest.h>

#include <random>

#include "record/record_error.h"
#include "record/testing/board_diagram.h"

namespace qz {
namespace {

using test::Diagram;
using test::MessageLog;
using test::SetUpDiagram;
using Messages = std::vector<std::string>;

// White B2 in atari; black B3 takes it.
constexpr std::string_view kSingle = R"(
. X . . .
X O X . .
. . . . .
. . . . .
. . . . .
)";

// The white group B1, B2, A2 has A1 as its only liberty.
constexpr std::string_view kCorner = R"(
. O X . .
O O X . .
X X . . .
. . . . .
. . . . .
)";

// The black group A1, B1, A2 has B2 as its only liberty, reached from A2 and from B1.
constexpr std::string_view kTwoSides = R"(
X X O . .
X . . . .
O . . . .
. . . . .
. . . . .
)";

// Whether the owner's answer to "6" refused the move ("7" or "8" last).
bool RefusedByAnswer(const Messages& messages) {
  // The emptiness test must come first, because back() on an empty vector is undefined. Only the
  // last message matters: a move refused by the answer ends with "7 " or "8 ", while one refused
  // for its point or as suicide ends with "1" or "3", or sends nothing when it is off the board.
  return !messages.empty() && (messages.back().starts_with("7 ") || messages.back().starts_with("8 "));
}

// One move on a five-line board with everything it should cause. The messages are compared as a
// whole list, so their order counts as much as their text.
struct MoveCase {
  const char* name;
  std::string_view before;
  int x;
  int y;
  std::uint8_t colour;
  // With 0 the board asks "6" before a legal move stands; with kReplayWay it never asks, and
  // suicide is carried out instead of refused.
  int way;
  std::string answer;  // to the question "6"
  Messages messages;
  // The expected return value of inStep. It can be true although the board looks unchanged, as
  // when a replayed lone stone is put down and at once removed.
  bool stands;
  std::string_view after;  // empty: the board is unchanged
  // With 0 an asked suicide is refused; the cases that pass 1 let it go on to the question "6"
  // like other moves.
  std::uint8_t ruleType = 0;
};

TEST(RulesBoard, MessageSequences) {
  // Captured points are announced in "23" before the question, but "22" with the colour and number
  // of the lost stones follows only once the move stands. A refusal ends with "8" if the move
  // would have captured and with "7" if not, followed by what comes after the blank in the answer:
  // "OK 12" gives "8 12", while "again" has no blank and is passed on whole as "7 again".
  const MoveCase cases[] = {
      {"replay capture", kSingle, 1, 2, 1, kReplayWay, "", {"23 B2;", "22 W 1"}, true, R"(
. X . . .
X . X . .
. X . . .
. . . . .
. . . . .
)"},
      {"asked capture allowed", kSingle, 1, 2, 1, 0, "", {"23 B2;", "6", "22 W 1"}, true, R"(
. X . . .
X . X . .
. X . . .
. . . . .
. . . . .
)"},
      {"asked capture refused", kSingle, 1, 2, 1, 0, "OK 12", {"23 B2;", "6", "8 12"}, false, {}},
      {"asked quiet move allowed", kSingle, 4, 4, 2, 0, "", {"23 ", "6"}, true, R"(
. X . . .
X O X . .
. . . . .
. . . . .
. . . . O
)"},
      {"asked quiet move refused, answer without blank", kSingle, 4, 4, 2, 0, "again", {"23 ", "6", "7 again"}, false, {}},
      {"replay quiet move", kSingle, 4, 4, 2, kReplayWay, "", {"23 "}, true, R"(
. X . . .
X O X . .
. . . . .
. . . . .
. . . . O
)"},
      {"occupied point", kSingle, 1, 1, 1, 0, "", {"1"}, false, {}},
      {"single-stone suicide", kSingle, 0, 0, 2, 0, "", {"23 ", "3"}, false, {}},
      {"group suicide", kCorner, 0, 0, 2, 0, "", {"23 ", "1"}, false, {}},
      // A recorded move that takes its own group's last liberty removes that group, which
      // counts as captured by the opponent.
      {"replay group takes its own life", kCorner, 0, 0, 2, kReplayWay, "", {"23 ", "4", "5", "22 W 4"}, true, R"(
. . X . .
. . X . .
X X . . .
. . . . .
. . . . .
)"},
      {"replay stone takes its own life", kSingle, 0, 0, 2, kReplayWay, "", {"23 ", "4", "5", "22 W 1"}, true, {}},
      {"replay black stone takes its own life", R"(
. O . . .
O . . . .
. . . . .
. . . . .
. . . . .
)", 0, 0, 1, kReplayWay, "", {"23 ", "4", "5", "22 B 1"}, true, {}},
      {"replay capture is no suicide", kCorner, 0, 0, 1, kReplayWay, "", {"23 B1;B2;A2;", "22 W 3"}, true, R"(
X . X . .
. . X . .
X X . . .
. . . . .
. . . . .
)"},
      {"capture into a point without liberties", kCorner, 0, 0, 1, 0, "", {"23 B1;B2;A2;", "6", "22 W 3"}, true,
       R"(
X . X . .
. . X . .
X X . . .
. . . . .
. . . . .
)"},
      {"group reached from two sides counted once", kTwoSides, 1, 1, 2, 0, "", {"23 A2;A1;B1;", "6", "22 B 3"},
       true, R"(
. . O . .
. O . . .
O . . . .
. . . . .
. . . . .
)"},
      {"off the board", kSingle, 5, 0, 1, 0, "", {}, false, {}},
      {"off the board, replay", kSingle, 0, 5, 1, kReplayWay, "", {}, false, {}},
      {"negative column", kSingle, -1, 0, 1, 0, "", {}, false, {}},
      {"colour 0", kSingle, 4, 4, 0, 0, "", {}, false, {}},
      {"colour 3", kSingle, 4, 4, 3, kReplayWay, "", {}, false, {}},
      {"marker row", kSingle, 0, 253, 1, 0, "", {}, true, {}},
      {"handicap on five lines", kSingle, 4, kHandicapRow, 1, 0, "", {"1"}, false, {}},
      {"suicide allowed by another rule", kCorner, 0, 0, 2, 0, "", {"23 ", "4", "5", "6", "22 W 4"}, true, R"(
. . X . .
. . X . .
X X . . .
. . . . .
. . . . .
)",
       1},
      {"suicide under another rule refused", kCorner, 0, 0, 2, 0, "OK 3", {"23 ", "4", "5", "6", "7 3"}, false, {},
       1},
  };
  // A new board per case keeps stones, records and flags from leaking into the next one.
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    TaliasRealBoard board(5);
    SetUpDiagram(board, c.before);
    board.RuleType = c.ruleType;
    // A capture record that none of these moves would write themselves, so that emptying it and
    // giving it back can be told apart afterwards.
    board.recordString = "E5;";
    const std::string before = Diagram(board);
    MessageLog log{.messages = {}, .answer = c.answer};
    board.OnMessage = log.Sink();
    EXPECT_EQ(board.inStep(c.x, c.y, c.colour, c.way), c.stands);
    EXPECT_EQ(log.messages, c.messages);
    EXPECT_EQ(Diagram(board), c.after.empty() ? before : std::string(c.after));
    // Only an asked move that stands on a real point ends the cleared state. Replayed moves,
    // marker rows and refused moves leave the flag true.
    EXPECT_EQ(board.isCleared, !(c.stands && c.way != kReplayWay && c.y < kFirstMarkerRow));
    // A move empties the capture record first: refused for its point, off the board or as
    // suicide it leaves the record empty; only a refusal by the owner's answer gives it back.
    if (!c.stands && (c.colour == 1 || c.colour == 2)) {
      EXPECT_EQ(board.recordString, RefusedByAnswer(log.messages) ? "E5;" : "");
    }
  }
}

// recordString names a captured stone only when the move took exactly one, which is what an owner
// needs to spot a possible ko. Larger captures leave it empty.
TEST(RulesBoard, CaptureRecord) {
  // Four single white stones around C2; black C2 takes all of them at once.
  constexpr std::string_view kFour = R"(
. X O X .
X O . O X
. X O X .
. . X . .
. . . . .
)";
  TaliasRealBoard board(5);
  SetUpDiagram(board, kFour);
  MessageLog log;
  board.OnMessage = log.Sink();
  EXPECT_TRUE(board.inStep(2, 1, 1, 0));
  // The neighbours are examined left, right, up, down, which gives B2, D2, C1, C3 around C2. Four
  // separate groups of one stone still add up to a single "22 W 4", and four is not one, so the
  // capture record stays empty.
  EXPECT_EQ(log.messages, (Messages{"23 B2;D2;C1;C3;", "6", "22 W 4"}));
  EXPECT_EQ(board.recordString, "");

  TaliasRealBoard single(5);
  SetUpDiagram(single, kSingle);
  EXPECT_TRUE(single.inStep(1, 2, 1, 0));
  EXPECT_EQ(single.recordString, "B2;");
  // A refused move gives the capture record back as it was.
  MessageLog refuse{.messages = {}, .answer = "OK 1"};
  // The same log serves two boards in this test. That is harmless to the checks because only the
  // capture records are compared, not the messages collected.
  single.OnMessage = refuse.Sink();
  EXPECT_FALSE(single.inStep(4, 4, 2, 0));
  EXPECT_EQ(single.recordString, "B2;");
  // A stone that stands without capturing clears it.
  single.OnMessage = nullptr;
  EXPECT_TRUE(single.inStep(4, 4, 2, 0));
  EXPECT_EQ(single.recordString, "");

  // Three stones taken as one group are no single capture either, so nothing is recorded.
  TaliasRealBoard group(5);
  SetUpDiagram(group, kTwoSides);
  EXPECT_TRUE(group.inStep(1, 1, 2, kReplayWay));
  EXPECT_EQ(group.recordString, "");

  // A capture refused by the owner leaves no trace of the stone it would have taken.
  TaliasRealBoard refused(5);
  SetUpDiagram(refused, kSingle);
  refused.OnMessage = refuse.Sink();
  EXPECT_FALSE(refused.inStep(1, 2, 1, 0));
  EXPECT_EQ(refused.recordString, "");
}

// The board does not detect repetition itself: it would let white retake at once, and only the
// owner's answer stops it.
TEST(RulesBoard, KoIsLeftToTheOwner) {
  constexpr std::string_view kKo = R"(
. X O . .
X O . O .
. X O . .
. . . . .
. . . . .
)";
  TaliasRealBoard board(5);
  SetUpDiagram(board, kKo);
  MessageLog log;
  board.OnMessage = log.Sink();
  // Black fills C2 with no liberty of its own and takes B2.
  EXPECT_TRUE(board.inStep(2, 1, 1, 0));
  // The capture is worked out before liberties are judged. C2 is surrounded by white on four
  // sides, yet taking B2 frees a liberty, so no suicide message appears.
  EXPECT_EQ(log.messages, (Messages{"23 B2;", "6", "22 W 1"}));
  EXPECT_EQ(board.recordString, "B2;");
  // The owner refuses the immediate retake; the position stays as black left it.
  const std::string afterTake = Diagram(board);
  log.messages.clear();
  // The sink installed earlier replies with whatever the log holds at that moment, so changing the
  // answer here is enough and the board needs no new handler.
  log.answer = "OK 7";
  EXPECT_FALSE(board.inStepCheck(1, 1, 2, 0));
  EXPECT_FALSE(board.inStep(1, 1, 2, 0));
  // The first "6" comes from the check, which announces no captures; the other three messages come
  // from the real attempt. Had the check changed the board, the attempt could not have reported C2
  // as captured.
  EXPECT_EQ(log.messages, (Messages{"6", "23 C2;", "6", "8 7"}));
  EXPECT_EQ(Diagram(board), afterTake);
  EXPECT_EQ(board.recordString, "B2;");
  // Allowed, the retake stands.
  log.answer.clear();
  EXPECT_TRUE(board.inStep(1, 1, 2, 0));
  EXPECT_EQ(board.recordString, "C2;");
}

// inStepCheck tries a move without playing it. It sends nothing but the question, and not even
// that when the point itself rules the move out.
TEST(RulesBoard, CheckAsksOnlyAndRestores) {
  struct CheckCase {
    const char* name;
    std::string_view before;
    int x;
    int y;
    std::uint8_t colour;
    std::string answer;
    Messages messages;
    bool accepted;
  };
  // Rows from 250 on are accepted without a question, so the refusing answer in the last case has
  // no effect, while row 249 still counts as a point off the board.
  const CheckCase cases[] = {
      {"capture", kCorner, 0, 0, 1, "", {"6"}, true},
      {"capture refused", kCorner, 0, 0, 1, "OK 2", {"6"}, false},
      {"quiet move", kSingle, 3, 3, 2, "", {"6"}, true},
      {"occupied", kSingle, 1, 1, 2, "", {}, false},
      {"single suicide", kSingle, 0, 0, 2, "", {}, false},
      {"group suicide", kCorner, 0, 0, 2, "", {}, false},
      {"off the board", kSingle, 7, 1, 1, "", {}, false},
      {"far off the board", kSingle, 1, 249, 1, "", {}, false},
      {"marker row", kSingle, 0, 250, 1, "OK 1", {}, true},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TaliasRealBoard board(5);
    SetUpDiagram(board, c.before);
    board.recordString = "E5;";
    const std::string before = Diagram(board);
    MessageLog log{.messages = {}, .answer = c.answer};
    board.OnMessage = log.Sink();
    EXPECT_EQ(board.inStepCheck(c.x, c.y, c.colour, 0), c.accepted);
    EXPECT_EQ(log.messages, c.messages);
    EXPECT_EQ(Diagram(board), before);
    EXPECT_EQ(board.recordString, "E5;");
    // The flag stays true even for accepted moves, since a check never counts as a move.
    EXPECT_TRUE(board.isCleared);
  }
}

// Over many random positions, the check answers as the asked move does, and a move the owner
// refuses leaves every part of the board as it was.
TEST(RulesBoard, CheckAgreesWithMoveAndRefusalsRestore) {
  // A fixed seed makes a failure repeatable.
  std::mt19937 random(20240611);
  for (int game = 0; game < 8; ++game) {
    TaliasRealBoard board(7);
    std::uniform_int_distribution<int> point(0, 6);
    for (int move = 0; move < 50; ++move) {
      // The result is ignored on purpose: random points are often occupied or suicidal, and such
      // moves simply leave the position for the next round. No handler is set, so legal moves
      // stand unasked.
      board.inStep(point(random), point(random), static_cast<std::uint8_t>(1 + move % 2), 0);
      // A removal record that is not empty, so that its loss during a refused move would show.
      board.RemovedString = "A1;W|";
      for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
          for (std::uint8_t colour : {1, 2}) {
            // Trials run on copies, so the 98 attempts per position, 49 points in two colours, do
            // not disturb the game itself.
            TaliasRealBoard allowed = board;
            MessageLog yes;
            allowed.OnMessage = yes.Sink();
            const bool check = allowed.inStepCheck(x, y, colour, 0);
            ASSERT_EQ(Diagram(allowed), Diagram(board));
            // The move is played on the very copy that was just checked, which also shows that the
            // check left nothing behind that changes the outcome.
            ASSERT_EQ(allowed.inStep(x, y, colour, 0), check) << x << "," << y;

            TaliasRealBoard refused = board;
            MessageLog no{.messages = {}, .answer = "OK 0"};
            refused.OnMessage = no.Sink();
            // With a refusing owner no move can stand: an illegal one fails before the question
            // and a legal one fails on the answer. Both ways out must restore the board.
            ASSERT_FALSE(refused.inStep(x, y, colour, 0));
            ASSERT_EQ(Diagram(refused), Diagram(board));
            // Refused by the answer the capture record is given back; refused for its point or
            // as suicide the move emptied it.
            ASSERT_EQ(refused.recordString, RefusedByAnswer(no.messages) ? board.recordString : "");
            ASSERT_EQ(refused.RemovedString, board.RemovedString);
            ASSERT_EQ(refused.isCleared, board.isCleared);
          }
        }
      }
    }
  }
}

// For a handicap node the x argument carries the number of stones and the row is kHandicapRow; the
// stones take the colour passed in.
TEST(RulesBoard, Handicap) {
  struct HandicapCase {
    int side;
    int stones;
    bool placed;
    Messages messages;
    std::vector<TPoint> points;
  };
  // The corner points lie on index 3 and on side - 4, so 19 lines give 3 and 15, and 10 lines give
  // 3 and 6. Five, seven and nine stones also use the centre, and from six on side midpoints
  // appear; these need an odd side, so 18 lines refuse five stones but take four. Nine lines are
  // refused even for 0 stones, whereas 0 or 10 on 19 lines is accepted and places nothing.
  const HandicapCase cases[] = {
      {19, 5, true, {}, {{3, 3}, {15, 15}, {3, 15}, {15, 3}, {9, 9}}},
      {18, 5, false, {"1"}, {}},
      {18, 4, true, {}, {{3, 3}, {14, 14}, {3, 14}, {14, 3}}},
      {9, 1, false, {"1"}, {}},
      {9, 0, false, {"1"}, {}},
      {19, 1, true, {}, {{15, 15}}},
      {19, 3, true, {}, {{15, 15}, {3, 3}, {15, 3}}},
      {19, 6, true, {}, {{3, 3}, {15, 15}, {3, 15}, {15, 3}, {3, 9}, {15, 9}}},
      {19, 7, true, {}, {{3, 3}, {15, 15}, {3, 15}, {15, 3}, {3, 9}, {15, 9}, {9, 9}}},
      {19, 8, true, {}, {{3, 3}, {15, 15}, {3, 15}, {15, 3}, {3, 9}, {15, 9}, {9, 3}, {9, 15}}},
      {21, 9, true, {}, {{3, 3}, {17, 17}, {3, 17}, {17, 3}, {3, 10}, {17, 10}, {10, 3}, {10, 17}, {10, 10}}},
      {20, 9, false, {"1"}, {}},
      {10, 2, true, {}, {{3, 3}, {6, 6}}},
      {19, 0, true, {}, {}},
      {19, 10, true, {}, {}},
  };
  for (const HandicapCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " lines, " + std::to_string(c.stones) + " stones");
    TaliasRealBoard board(c.side);
    board.recordString = "A1;";
    MessageLog log;
    board.OnMessage = log.Sink();
    EXPECT_EQ(board.inStep(c.stones, kHandicapRow, 2, 0), c.placed);
    EXPECT_EQ(log.messages, c.messages);
    EXPECT_EQ(board.isCleared, !c.placed);
    // A handicap node empties the capture record, also when its stones are refused.
    EXPECT_EQ(board.recordString, "");
    TaliasRealBoard expected(c.side);
    // The expected position is built stone by stone through replay, so the order in which the
    // handicap stones are set does not matter.
    for (const TPoint& p : c.points) expected.inStep(p.x, p.y, 2, kReplayWay);
    EXPECT_EQ(Diagram(board), Diagram(expected));
  }
}

// StartRemove takes the whole group at a point and returns its size, with 1000 added for black:
// 1005 is five black stones, 3 is three white ones, and 0 means an empty point or one off the
// board.
TEST(RulesBoard, DeadGroupsRemovedAndRestored) {
  constexpr std::string_view kGroups = R"(
. X X . . . .
. X . . O . .
X X . O O . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
)";
  TaliasRealBoard board(7);
  SetUpDiagram(board, kGroups);
  const std::string start = Diagram(board);
  EXPECT_EQ(board.StartRemove(6, 6), 0);
  EXPECT_EQ(board.StartRemove(7, 0), 0);
  EXPECT_EQ(board.StartRemove(-1, 0), 0);
  EXPECT_EQ(board.StartRemove(1, 1), 1005);
  EXPECT_EQ(board.StartRemove(4, 2), 3);
  // An entry holds the group's points, each closed by a semicolon, then the colour letter and a
  // bar. The points follow the search, which goes as deep as it can before trying the next
  // neighbour: B2, up to B1, on to C1, then back for B3 and A3.
  EXPECT_EQ(board.RemovedString, "B2;B1;C1;B3;A3;B|E3;D3;E2;W|");
  EXPECT_EQ(Diagram(board), Diagram(TaliasRealBoard(7)));
  // CheckUndoRemove finds the entry holding the point and returns the same number as the removal
  // did, but changes neither the stones nor the record. Any stone of the group will do, not just
  // the one first named.
  EXPECT_EQ(board.CheckUndoRemove("E2;"), 3);
  EXPECT_EQ(board.CheckUndoRemove("A3;"), 1005);
  EXPECT_EQ(board.CheckUndoRemove("G7;"), 0);
  EXPECT_EQ(board.CheckUndoRemove(""), 0);
  EXPECT_EQ(board.RemovedString, "B2;B1;C1;B3;A3;B|E3;D3;E2;W|");

  // The oldest matching entry goes; the others keep their order.
  EXPECT_EQ(board.UndoRemove("C1;"), 1005);
  EXPECT_EQ(board.RemovedString, "E3;D3;E2;W|");
  EXPECT_EQ(board.UndoRemove("C1;"), 0);
  EXPECT_EQ(board.UndoRemove(), 3);
  EXPECT_EQ(board.UndoRemove(), 0);
  EXPECT_EQ(board.RemovedString, "");
  EXPECT_EQ(Diagram(board), start);
  EXPECT_EQ(board.UndoRemoveAll(), "");

  // clear keeps the record of removals, so they can still be put back.
  EXPECT_EQ(board.StartRemove(4, 1), 3);
  board.clear();
  EXPECT_EQ(board.UndoRemoveAll(), "0$3");
}

TEST(RulesBoard, UndoRemoveAllCountsBothColours) {
  constexpr std::string_view kFiveAndThree = R"(
X X X . .
X . X . .
. . . . .
. . O O O
. . . . .
)";
  TaliasRealBoard board(5);
  SetUpDiagram(board, kFiveAndThree);
  const std::string start = Diagram(board);
  EXPECT_EQ(board.StartRemove(0, 0), 1005);
  EXPECT_EQ(board.StartRemove(3, 3), 3);
  // Black's total comes first, without the added 1000, then white's after the dollar sign.
  EXPECT_EQ(board.UndoRemoveAll(), "5$3");
  EXPECT_EQ(board.RemovedString, "");
  EXPECT_EQ(Diagram(board), start);
}

TEST(RulesBoard, RemovalRecordWrittenByTheOwnerIsReadSafely) {
  TaliasRealBoard board(5);
  // RemovedString is a public field, so its text may be anything: missing bars or colours, points
  // outside the board, repeated points, or bytes that are no letters.
  const std::string broken[] = {"|||", "Z9;X;B", "A0;A6;W99;A123;;B|", "E5;", "A1;A1;B|C3;||", "\xFF;B|"};
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    board.RemovedString = text;
    TSqureBoard area;
    int black = -1;
    int white = -1;
    board.OutAreaBoard(area, black, white);
    EXPECT_EQ(area.size(), 5u);
    (void)board.CheckUndoRemove("A1;");
    (void)board.UndoRemoveAll();
    // The record ends up empty even where the closing bar is missing, so unreadable text cannot
    // linger and be met again.
    EXPECT_EQ(board.RemovedString, "");
  }
  // Only on-board points of a broken record come back.
  board.clear();
  board.RemovedString = "A1;A6;F1;E5;B|";
  // The number counts the points named in the entry, not the stones put back: four points give
  // 1004, although A6 and F1 lie outside five lines and only two stones return.
  EXPECT_EQ(board.UndoRemove(), 1004);
  EXPECT_EQ(Diagram(board), R"(
X . . . .
. . . . .
. . . . .
. . . . .
. . . . X
)");
}

TEST(RulesBoard, AreaMarking) {
  TaliasRealBoard empty(9);
  TSqureBoard area;
  int black = -1;
  int white = -1;
  empty.OutAreaBoard(area, black, white);
  // Empty points that touch no stone at all are neutral, code 30, and count for neither side.
  EXPECT_EQ(area, TSqureBoard(9, TSingleLine(9, 30)));
  EXPECT_EQ(black, 0);
  EXPECT_EQ(white, 0);

  constexpr std::string_view kWalls = R"(
. . X O O . .
. . X . O . .
X . X . O . O
. . X . O . .
O . X . O . X
. . X . O . .
. . X X O . .
)";
  TaliasRealBoard board(7);
  SetUpDiagram(board, kWalls);
  // Dead stones have to be removed before counting. Left standing, the white stone at A5 would
  // make the left region touch both colours, and it would no longer be black's.
  EXPECT_EQ(board.StartRemove(0, 2), 1001);  // black in black area
  EXPECT_EQ(board.StartRemove(0, 4), 1);     // white in black area
  EXPECT_EQ(board.StartRemove(6, 2), 1);     // white in white area
  EXPECT_EQ(board.StartRemove(6, 4), 1001);  // black in white area
  board.OutAreaBoard(area, black, white);
  // Open points are 10 in black's area, 20 in white's and 30 where a region touches both, as the
  // middle column does. Points of removed stones keep their own codes: 70 and 130 for black and
  // white in black's area, 80 and 140 for black and white in white's.
  EXPECT_EQ(test::CodeDiagram(area, 7), R"(
10 10 1 2 2 20 20
10 10 1 30 2 20 20
70 10 1 30 2 20 140
10 10 1 30 2 20 20
130 10 1 30 2 20 80
10 10 1 30 2 20 20
10 10 1 1 2 20 20
)");
  // Two columns of seven points. The removed stones' points count once like the rest, with no
  // extra point for the prisoner: twelve 10s, one 70 and one 130 make 14.
  EXPECT_EQ(black, 14);
  EXPECT_EQ(white, 14);

  // Removed stones on neutral points, and a caller's board that is too small.
  TaliasRealBoard neutral(5);
  SetUpDiagram(neutral, R"(
X . . . O
. . . . .
. . O . .
. . . . .
. . . . .
)");
  EXPECT_EQ(neutral.StartRemove(2, 2), 1);
  TSqureBoard small(2, TSingleLine(1, 0));
  neutral.OutAreaBoard(small, black, white);
  // The caller's board is brought to the full size whatever it held. The removed white stone gets
  // 150 because its region touches both colours, so it scores for nobody.
  EXPECT_EQ(test::CodeDiagram(small, 5), R"(
1 30 30 30 2
30 30 30 30 30
30 30 150 30 30
30 30 30 30 30
30 30 30 30 30
)");
  EXPECT_EQ(black + white, 0);
}

// CopyOutBoard gives the target exactly the board's size. CopyBoardOut only enlarges it where
// needed and leaves cells beyond the board alone, which is why the 9s survive.
TEST(RulesBoard, CopiesAndClear) {
  TaliasRealBoard board(5);
  SetUpDiagram(board, kSingle);
  TSqureBoard exact;
  board.CopyOutBoard(exact);
  ASSERT_EQ(exact.size(), 5u);
  // The copy is indexed by row first, then column.
  EXPECT_EQ(exact[1], (TSingleLine{1, 2, 1, 0, 0}));
  TSqureBoard larger(7, TSingleLine(7, 9));
  board.CopyBoardOut(larger);
  EXPECT_EQ(larger[1], (TSingleLine{1, 2, 1, 0, 0, 9, 9}));
  TSqureBoard smaller;
  board.CopyBoardOut(smaller);
  EXPECT_EQ(smaller, exact);
  TSqureBoard big(9, TSingleLine(9, 9));
  board.CopyOutBoard(big);
  EXPECT_EQ(big, exact);

  board.recordString = "B2;";
  // Set away from its starting value so that the reset by clear can be seen.
  board.CurrentColor = 2;
  board.inStep(4, 4, 1, 0);
  EXPECT_FALSE(board.isCleared);
  board.clear();
  EXPECT_EQ(Diagram(board), Diagram(TaliasRealBoard(5)));
  EXPECT_EQ(board.CurrentColor, 1);
  EXPECT_TRUE(board.isCleared);
}

// Sides from 1 to 21 are accepted; the constructor throws for others, so no board with an unusable
// size can exist.
TEST(RulesBoard, SizesOutsideThePointLettersAreRefused) {
  EXPECT_THROW(TaliasRealBoard(0), RecordError);
  EXPECT_THROW(TaliasRealBoard(22), RecordError);
  EXPECT_THROW(TaliasRealBoard(-19), RecordError);
  EXPECT_NO_THROW(TaliasRealBoard(1));
  TaliasRealBoard one(1);
  EXPECT_FALSE(one.inStep(0, 0, 1, 0));  // no liberty on a one-point board
  EXPECT_EQ(one.At(0, 0), 0);
}

TEST(RulesBoard, TwentyAndTwentyOneLines) {
  for (const int side : {20, 21}) {
    SCOPED_TRACE(side);
    const int last = side - 1;
    // The point letters skip I, so column 20 is U and column 21 is V.
    const std::string corner = std::string(1, side == 21 ? 'V' : 'U') + std::to_string(side) + ";";
    TaliasRealBoard board(side);
    board.inStep(last, last, 2, kReplayWay);
    board.inStep(last - 1, last, 1, kReplayWay);
    MessageLog log;
    board.OnMessage = log.Sink();
    EXPECT_TRUE(board.inStep(last, last - 1, 1, 0));
    EXPECT_EQ(log.messages, (Messages{"23 " + corner, "6", "22 W 1"}));
    EXPECT_EQ(board.recordString, corner);
    EXPECT_EQ(board.At(last, last), 0);
    EXPECT_FALSE(board.inStep(side, 0, 1, 0));
    EXPECT_FALSE(board.inStepCheck(0, side, 1, 0));

    // The stone at the corner's upper side touches the other black stone only diagonally, so it is
    // a group of one.
    EXPECT_EQ(board.StartRemove(last, last - 1), 1001);
    EXPECT_EQ(board.CheckUndoRemove(corner), 0);
    const std::string above = std::string(1, corner[0]) + std::to_string(side - 1) + ";";
    EXPECT_EQ(board.UndoRemove(above), 1001);
    EXPECT_EQ(board.At(last, last - 1), 1);

    // Without a white stone the whole empty board would be black's area. With this one the large
    // region touches both colours and turns neutral, leaving only the far corner, which borders
    // black alone.
    board.inStep(0, 0, 2, kReplayWay);
    TSqureBoard area;
    int black = 0;
    int white = 0;
    board.OutAreaBoard(area, black, white);
    EXPECT_EQ(black, 1);  // the corner point
    EXPECT_EQ(area[static_cast<std::size_t>(last)][static_cast<std::size_t>(last)], 10);

    TaliasRealBoard handicap(side);
    // Nine stones need a centre point, so 21 lines take them, with the centre at index 10, and 20
    // lines refuse them and stay empty.
    EXPECT_EQ(handicap.inStep(9, kHandicapRow, 1, 0), side % 2 == 1);
    EXPECT_EQ(handicap.At(side / 2, side / 2), side % 2 == 1 ? 1 : 0);
  }
}

TEST(RulesBoard, WithoutHandlerAskedMovesAreAllowed) {
  TaliasRealBoard board(5);
  SetUpDiagram(board, kSingle);
  EXPECT_TRUE(board.inStepCheck(1, 2, 1, 0));
  EXPECT_TRUE(board.inStep(1, 2, 1, 0));
  EXPECT_EQ(board.At(1, 1), 0);
  // A missing handler only answers the repetition question with yes. The board's own rules still
  // hold, so a lone white stone without liberties is refused.
  EXPECT_FALSE(board.inStep(0, 0, 2, 0));
}

}  // namespace
}  // namespace qz
