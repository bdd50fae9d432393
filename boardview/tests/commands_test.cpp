// The texts the view sends its host: the vocabulary itself, and which action sends what.
#include <gtest/gtest.h>

#include <functional>

#include "boardview/board_view_commands.h"
#include "boardview/tests/view_fixture.h"

namespace qz {
namespace {

using test::Commands;
using test::PositionOf;
using test::ViewFixture;

// Colour 1 is written as B and 2 as W. The point letters skip I, so 16 is Q and 21 is V, and an
// index outside 1 to 21 gives an empty text. The float 21.2f has to print as 21.2 without the
// extra digits of its binary value, and a whole white count still gets one decimal, as in 4.0.
TEST(CommandVocabulary, EveryTextAsTheHostReadsIt) {
  namespace c = board_command;
  const std::pair<std::string, std::string> texts[] = {
      {c::Step("DD"), "STEP DD"},
      {c::PlayedStep(1, "PD"), "FSTEP B[PD];"},
      {c::PlayedStep(2, "QQ"), "FSTEP W[QQ];"},
      {std::string(c::kNotInAnswerTree), "NULL"},
      {c::NotInAnswerTree(1, "CC"), "NULL B[CC];"},
      {c::NotInAnswerTree(2, "CC"), "NULL W[CC];"},
      {std::string(c::kPositionChanged), "1"},
      {std::string(c::kEndOfLine), "99"},
      {c::MarkDead("DP"), "STONE DP"},
      {c::RestoreDead("DP"), "UNDOR DP"},
      {c::AreaCount(180, 181), "CALCCH 180 181"},
      {c::BlackDead(12), "BLACKD 12"},
      {c::WhiteDead(0), "WHITED 0"},
      {std::string(c::kChosenOk), "CHOSENOK"},
      {std::string(c::kChosenValid), "CHOSENVALID"},
      {std::string(c::kChosenWrong), "CHOSENWRONG"},
      {c::Choose("AB", "第一题`x"), "CHOOSE AB`第一题`x"},
      {c::Confirm("QD"), "CONFIRM QD"},
      {std::string(c::kConfirmInvalid), "CONFIRM INVALID"},
      {std::string(c::kActiveIndicator), "ActiveIndicator"},
      {std::string(c::kDoubleClick), "DBClick"},
      {std::string(c::kCurrentWork), "CurrentWork"},
      {std::string(c::kSelectPoint), "SelectPoint"},
      {c::DeleteGraph("CD", 2), "deletegraph CD 2"},
      {c::DeleteSetupStone("CD"), "deletexing CD"},
      {c::RightClick(31, 29.5f), "RightClick 31 29.5"},
      {c::RightClick(21.2f, 0.5f), "RightClick 21.2 0.5"},
      {std::string(c::kChanged), "changed"},
      {std::string(c::kSetupStonePlaced), "shapeStepin"},
      {std::string(c::kSetupStoneRefused), "invalidxing"},
      {std::string(c::kNoJudgeResult), "Judge 1"},
      {c::JudgeResult(180, 173.5), "Judge 黑:180目, 白:173.5目"},
      {c::JudgeResult(3, 4), "Judge 黑:3目, 白:4.0目"},
      {c::MoveText(1, "DD"), "B[DD];"},
      {c::PointLetters(4, 16), "DQ"},
      {c::PointLetters(21, 20), "VU"},
      {c::PointLetters(0, 3), ""},
      {c::PointLetters(22, 3), ""},
  };
  for (const auto& [text, expected] : texts) EXPECT_EQ(text, expected);
}

// Main line C3, G7; after C3 a variation E5.
constexpr std::string_view kRecord = "B[CC]<V W[EE];/V>;W[GG];";

// The whole list of sent texts is compared, so a missing, an extra or a reordered command fails as
// much as a wrong one.
TEST(CommandVocabulary, EachActionSendsItsCommands) {
  struct Action {
    const char* name;
    std::function<void(ViewFixture&)> act;
    Commands sent;
  };
  // Sent() is called here for its side effect: it takes away the texts that loading produced, so
  // that the action is judged by its own commands alone.
  const auto loaded = [](ViewFixture& f) {
    f.view.LoadFromString(kRecord);
    f.Sent();
  };
  // A lone white stone on B2 touches black on B1, A2 and C2. Once it is marked dead, three black
  // stones stay and the other 81 - 3 = 78 points border only black, which gives CALCCH 78 0.
  const auto counting = [](ViewFixture& f) {
    f.view.AssignOriBoard(PositionOf(R"(
. X . . . . . . .
X O X . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
)", 9));
    f.view.SetBoardType(TAliasBoardType::taBTCalc);
  };
  // The lambdas that capture by reference use loaded and counting, so those two have to outlive
  // this table.
  const Action actions[] = {
      {"a click on an empty point proposes the move", [](ViewFixture& f) { f.ClickAt(4, 4); }, {"STEP DD"}},
      {"a click on a stone proposes nothing",
       [](ViewFixture& f) {
         // The stone is put down through the host's answer, which itself sends a 1; that text is
         // dropped before the click.
         f.view.ReceiveStep("B[DD]", false);
         f.Sent();
         f.ClickAt(4, 4);
       },
       {}},
      {"a click on a continuation selects it",
       [&](ViewFixture& f) {
         loaded(f);
         // This has to land on the position after C3, the one place from which both G7 and the
         // variation E5 continue.
         f.view.GotoStep(-4);
         f.Sent();
         f.ClickAt(7, 7);
       },
       {"1", "1"}},
      {"a research click on a continuation selects it",
       [&](ViewFixture& f) {
         loaded(f);
         f.view.GotoStep(-4);
         f.Sent();
         // The flag is set after the record is loaded and the step is made, so it affects the
         // click alone.
         f.view.BoardForYanjiu = true;
         f.ClickAt(5, 5);
       },
       {"1", "1"}},
      {"a research click elsewhere proposes the move",
       [&](ViewFixture& f) {
         // No step back is made here, and A1 is not a move of the record, so the click falls
         // through to an ordinary proposal.
         loaded(f);
         f.view.BoardForYanjiu = true;
         f.ClickAt(1, 1);
       },
       {"STEP AA"}},
      {"a step back", [&](ViewFixture& f) { loaded(f); f.view.GotoStep(-2); }, {"1"}},
      {"a step forward onto the last node",
       [&](ViewFixture& f) {
         loaded(f);
         f.view.GotoStep(-2);
         // Clearing between the two steps leaves the forward step alone to account for both texts:
         // the change of position and then the end of the line.
         f.Sent();
         f.view.GotoStep(-3);
       },
       {"1", "99"}},
      {"loading a record", [](ViewFixture& f) { f.view.LoadFromString(kRecord); }, {"1"}},
      {"the host's answer", [](ViewFixture& f) { f.view.ReceiveStep("B[DD]", false); }, {"1"}},
      {"captured black stones set", [](ViewFixture& f) { f.view.SetBlackDead(2); }, {"BLACKD 2"}},
      {"captured white stones set", [](ViewFixture& f) { f.view.SetWhiteDead(5); }, {"WHITED 5"}},
      {"the same count again", [](ViewFixture& f) { f.view.SetWhiteDead(0); }, {}},
      {"a counting click on a stone", [&](ViewFixture& f) { counting(f); f.view.CountingClick(2, 2); }, {"STONE BB"}},
      {"a counting click on an empty point",
       [&](ViewFixture& f) { counting(f); f.view.CountingClick(3, 3); },
       {"UNDOR CC"}},
      {"a dead group marked", [&](ViewFixture& f) { counting(f); f.view.DoRemove(1, "BB"); }, {"WHITED 1", "CALCCH 78 0"}},
      {"move confirmation proposes nothing",
       [](ViewFixture& f) {
         f.view.BoardForConfirmChess = true;
         f.ClickAt(4, 4);
       },
       {}},
      {"Shift or Ctrl held proposes nothing",
       [](ViewFixture& f) {
         f.view.NowShiftClicked = true;
         f.ClickAt(4, 4);
       },
       {}},
      {"a click off the board", [](ViewFixture& f) { f.ClickAt(0, 4); }, {}},
  };
  for (const Action& action : actions) {
    // A new view for each action keeps flags such as BoardForConfirmChess from reaching the next
    // row.
    ViewFixture f(9);
    action.act(f);
    EXPECT_EQ(f.Sent(), action.sent) << action.name;
  }
}

// The click that moves from A to B does not count as the first one on B. After A, B, B nothing is
// sent yet, and only the next click on B proposes it, while A twice from the start is enough.
TEST(Clicks, TwoClickConfirmationProposesOnTheSecondClickOnOnePoint) {
  struct Sequence {
    const char* name;
    std::vector<std::pair<int, int>> clicks;
    Commands sent;
  };
  const Sequence sequences[] = {
      {"A twice", {{1, 1}, {1, 1}}, {"STEP AA"}},
      {"A then B", {{1, 1}, {2, 2}}, {}},
      {"A, B, then B twice", {{1, 1}, {2, 2}, {2, 2}, {2, 2}}, {"STEP BB"}},
      {"A, B, B", {{1, 1}, {2, 2}, {2, 2}}, {}},
  };
  for (const Sequence& s : sequences) {
    ViewFixture f(9);
    test::FakeButton indicator;
    // An indicator alone still lets the first click propose, as the last test of this file shows,
    // so the two-click state depends on the fields set next.
    f.view.selfIndicator = &indicator;
    f.view.OnceReciveStep = false;
    f.view.indicatorCount = 1;
    for (const auto& [column, row] : s.clicks) f.ClickAt(column, row);
    EXPECT_EQ(f.Sent(), s.sent) << s.name;
  }
}

// The text STEP AA carries no colour, so the colour is read from whether the move is accepted.
// White on A1 would have no liberty and capture nothing, while black joins B1 and A2.
TEST(Clicks, TheColourOfAProposedMove) {
  // The proposed move is refused when the point would be suicide for that colour: a white stone
  // at A1 surrounded by black, but not a black one.
  constexpr std::string_view kCorner = R"(
. X . . . . . . .
X . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
)";
  struct Case {
    const char* name;
    std::function<void(vg_board::TvgWQBoard&)> set;
    bool proposed;  // true: black plays A1
  };
  // The last row leaves FirstIsBlack alone and expects black, so it also pins the default of that
  // field.
  const Case cases[] = {
      {"alternating after no move: black", [](auto&) {}, true},
      {"fixed white", [](auto& v) { v.addStonetype = 2; }, false},
      {"fixed black", [](auto& v) { v.addStonetype = 1; }, true},
      {"voice lesson, first move white", [](auto& v) { v.BoardForYuyin = true; v.NowIsFirstStep = true; v.FirstIsBlack = false; }, false},
      {"voice lesson, first move black", [](auto& v) { v.BoardForYuyin = true; v.NowIsFirstStep = true; }, true},
  };
  for (const Case& c : cases) {
    ViewFixture f(9);
    f.view.AssignOriBoard(PositionOf(kCorner, 9));
    c.set(f.view);
    f.ClickAt(1, 1);
    EXPECT_EQ(f.Sent(), c.proposed ? Commands{"STEP AA"} : Commands{}) << c.name;
    // The first-step flag is checked only where a move went out, since a refused click settles
    // nothing about it.
    if (c.proposed && f.view.BoardForYuyin) {
      EXPECT_FALSE(f.view.NowIsFirstStep) << c.name;
    }
  }
}

// One click is enough here. Besides hiding the button it has to record that a step was sent and
// leave no help entries behind.
TEST(Clicks, AProposedMoveHidesTheIndicator) {
  ViewFixture f(9);
  test::FakeButton indicator;
  f.view.selfIndicator = &indicator;
  f.ClickAt(4, 4);
  EXPECT_FALSE(indicator.visible);
  EXPECT_TRUE(f.view.StepSended);
  EXPECT_TRUE(f.view.FHelpArray.empty());
}

}  // namespace
}  // namespace qz
