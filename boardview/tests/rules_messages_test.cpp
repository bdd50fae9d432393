// The view's side of the rules board's messages: capture reports, captured-stone counts and
// the repetition question, played out in a ko fight.
#include <gtest/gtest.h>

#include "boardview/tests/view_fixture.h"

namespace qz {
namespace {

using test::Commands;
using test::ViewFixture;

// Black has just taken the ko at D3 (capturing C3); white's retake at C3 would recreate the
// position before black's capture.
constexpr std::string_view kKo = "B[CB];W[DB];B[BC];W[EC];B[CD];W[DD];B[GG];W[CC];B[DC];";

constexpr std::string_view kAfterTheTake = R"(
. . . . . . . . .
. . X O . . . . .
. X . X O . . . .
. . X O . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . X . .
. . . . . . . . .
. . . . . . . . .
)";

constexpr std::string_view kAfterTheRetake = R"(
. . . . . . . . .
. . X O . . O . .
. X O . O . . . .
. . X O . . X . .
. . . . . . . . .
. . . . . . . . .
. . . . . . X . .
. . . . . . . . .
. . . . . . . . .
)";

// Records every message the rules board hands the view and the view's answer to it.
struct MessageTap {
  explicit MessageTap(vg_board::TvgWQBoard& view) : inner(view.RulesBoard().OnMessage) {
    view.RulesBoard().OnMessage = [this](std::string& message) {
      exchange.push_back(message);
      inner(message);
      exchange.push_back("-> " + message);
    };
  }
  Commands Take() { return std::exchange(exchange, {}); }

  TSendOut inner;
  Commands exchange;
};

TEST(KoFight, TheRepetitionQuestionRefusesTheImmediateRetake) {
  ViewFixture f(9);
  f.view.LoadFromString(kKo);
  ASSERT_EQ(f.Shown(), kAfterTheTake);
  EXPECT_EQ(f.Sent(), (Commands{"WHITED 1", "1"}));
  EXPECT_EQ(f.view.CurrentDeadString, "C3;");
  MessageTap tap(f.view);

  // White's retake is asked about and refused: the view proposes nothing.
  f.ClickAt(3, 3);
  EXPECT_EQ(tap.Take(), (Commands{"6", "-> OK 7"}));
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_FALSE(f.view.StepSended);

  // A ko threat and its answer, each proposed by a click and answered by the host.
  f.ClickAt(7, 2);
  EXPECT_EQ(f.Sent(), Commands{"STEP GB"});
  EXPECT_TRUE(f.view.StepSended);
  f.view.ReceiveStep("W[GB]", false);
  EXPECT_FALSE(f.view.StepSended);
  f.ClickAt(7, 4);
  f.view.ReceiveStep("B[GD]", false);
  tap.Take();  // the stones placed by the replays
  EXPECT_EQ(f.Sent(), (Commands{"WHITED 1", "1", "STEP GD", "WHITED 1", "1"}));

  // Now the retake is allowed; the host plays it and both captures are counted.
  f.ClickAt(3, 3);
  EXPECT_EQ(tap.Take(), (Commands{"6", "-> "}));
  EXPECT_EQ(f.Sent(), Commands{"STEP CC"});
  f.view.ReceiveStep("W[CC]", true);
  EXPECT_EQ(f.Shown(), kAfterTheRetake);
  EXPECT_EQ(f.Sent(), (Commands{"WHITED 1", "BLACKD 1", "1"}));
  EXPECT_EQ(f.view.CurrentDeadString, "D3;");
  EXPECT_EQ(f.view.FLastCheckX, 3);

  // And black's immediate retake is refused in turn.
  tap.Take();
  f.ClickAt(4, 3);
  EXPECT_EQ(tap.Take(), (Commands{"6", "-> OK 10"}));
  EXPECT_TRUE(f.Sent().empty());
}

TEST(KoFight, LiveTeachingNeverRefusesARepetition) {
  ViewFixture f(9);
  f.view.LoadFromString(kKo);
  f.view.FSpecialForZelqaTeacher = true;
  f.Sent();
  f.ClickAt(3, 3);
  EXPECT_EQ(f.Sent(), Commands{"STEP CC"});
}

TEST(KoFight, TheHostCanStillPlayARetakeItself) {
  // The replay path asks no question: an answer from the host always stands.
  ViewFixture f(9);
  f.view.LoadFromString(kKo);
  f.view.ReceiveStep("W[CC]", false);
  EXPECT_EQ(f.view.RulesBoard().At(2, 2), 2);
  EXPECT_EQ(f.view.RulesBoard().At(3, 2), 0);
}

TEST(RulesMessages, TheHandlerAnswersInPlace) {
  struct Case {
    const char* name;
    std::string message;
    std::string after;
    Commands sent;
    int black;
    int white;
    std::string dead;
  };
  const Case cases[] = {
      {"white stones captured", "22 W 3", "", {"WHITED 3"}, 0, 3, "old"},
      {"black stones captured", "22 B 2", "", {"BLACKD 2"}, 2, 0, "old"},
      {"blanks around the count", "22  W  4 ", "", {"WHITED 4"}, 0, 4, "old"},
      {"no stones", "22 W 0", "", {}, 0, 0, "old"},
      {"a count that is no number", "22 W x", "", {}, 0, 0, "old"},
      {"capture list kept", "23 D4;D5; ", "D4;D5;", {}, 0, 0, "D4;D5;"},
      {"nothing captured", "23 ", "", {}, 0, 0, ""},
      {"refusal left alone", "1", "1", {}, 0, 0, "old"},
      {"suicide left alone", "3", "3", {}, 0, 0, "old"},
      {"answer echo left alone", "8 OK 3", "8 OK 3", {}, 0, 0, "old"},
  };
  for (const Case& c : cases) {
    ViewFixture f(9);
    f.view.CurrentDeadString = "old";
    std::string message = c.message;
    f.view.HandleRulesMessage(message);
    EXPECT_EQ(message, c.after) << c.name;
    EXPECT_EQ(f.Sent(), c.sent) << c.name;
    EXPECT_EQ(f.view.BlackDead(), c.black) << c.name;
    EXPECT_EQ(f.view.WhiteDead(), c.white) << c.name;
    EXPECT_EQ(f.view.CurrentDeadString, c.dead) << c.name;
  }
}

TEST(RulesMessages, CapturedCountsAddUp) {
  ViewFixture f(9);
  std::string message = "22 W 3";
  f.view.HandleRulesMessage(message);
  message = "22 W 2";
  f.view.HandleRulesMessage(message);
  EXPECT_EQ(f.Sent(), (Commands{"WHITED 3", "WHITED 5"}));
}

TEST(RulesMessages, TheRepetitionQuestionLooksOnlyTwoShapesBack) {
  ViewFixture f(9);
  const std::string shown = f.view.getCurrentBoardShape();
  const auto other = [](int i) { return std::string(81, static_cast<char>('a' + i)); };
  const auto ask = [&f] {
    std::string question = "6";
    f.view.HandleRulesMessage(question);
    return question;
  };

  // 14 stored shapes, the shown one second-last: index 12.
  for (int i = 0; i < 12; ++i) f.view.AddBoardShapeString(other(i));
  f.view.AddBoardShapeString(shown);
  f.view.AddBoardShapeString(other(12));
  ASSERT_EQ(f.view.BoardShapeString().Count(), 14);
  EXPECT_EQ(ask(), "OK 12");
  f.view.FSpecialForZelqaTeacher = true;
  EXPECT_EQ(ask(), "");
  f.view.FSpecialForZelqaTeacher = false;

  // Only an older shape equal to the shown one: allowed.
  f.view.AddBoardShapeString(other(13));
  EXPECT_EQ(ask(), "");
  // Fewer than two shapes: allowed.
  ViewFixture g(9);
  g.view.AddBoardShapeString(g.view.getCurrentBoardShape());
  std::string question = "6";
  g.view.HandleRulesMessage(question);
  EXPECT_EQ(question, "");
}

// The record chooser's preview board shares the core with its own policy: navigation keeps the
// stored shapes, and a repeated shape is found anywhere in the list, counted from 1.
struct PreviewCore : BoardCore {
  PreviewCore() : BoardCore(Policy{RepetitionPolicy::AnyEntryOneBased, false}) {}
};

TEST(PositionHistory, ThePreviewBoardSharesTheCoreWithItsOwnPolicy) {
  TAliasQipu record;
  PreviewCore preview;
  preview.pu = &record;
  preview.LoadFromString("B[CC];W[GG];");
  EXPECT_EQ(preview.RulesBoard().At(6, 6), 2);
  EXPECT_EQ(preview.BoardShapeString().Count(), 0);
  const std::string shown = preview.getCurrentBoardShape();
  preview.AddBoardShapeString(shown);
  preview.AddBoardShapeString(std::string(361, '1'));
  preview.AddBoardShapeString(std::string(361, '2'));
  std::string question = "6";
  preview.HandleRulesMessage(question);
  EXPECT_EQ(question, "OK 1");
}

TEST(PositionHistory, ThePreviewBoardSearchesEveryShapeFromOne) {
  PositionHistory history(RepetitionPolicy::AnyEntryOneBased);
  EXPECT_EQ(history.FindRepetition("a"), std::nullopt);
  history.Append("a");
  history.Append("b");
  history.Append("b");  // kept: the preview stores every shape
  history.Append("c");
  EXPECT_EQ(history.FindRepetition("a"), 1);
  EXPECT_EQ(history.FindRepetition("b"), 2);
  EXPECT_EQ(history.FindRepetition("d"), std::nullopt);

  PositionHistory view(RepetitionPolicy::SecondLast);
  view.AddUnlessLast("a");
  view.AddUnlessLast("a");
  view.AddUnlessLast("b");
  EXPECT_EQ(view.Count(), 2);
  EXPECT_EQ(view.FindRepetition("a"), 0);
  view.RemoveLast();
  view.RemoveLast();
  view.RemoveLast();  // nothing left to drop
  EXPECT_EQ(view.Count(), 0);
}

}  // namespace
}  // namespace qz
