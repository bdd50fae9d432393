// Homework and exercise modes: the pupil's moves answered from the answer tree, the delayed
// reply, and the answers to choice questions.
#include <gtest/gtest.h>

#include "boardview/tests/view_fixture.h"

namespace qz {
namespace {

using test::Commands;
using test::Manual;
using test::ViewFixture;

// An exercise B D4, then the pupil's W Q4 answered by B Q16; the record stands on D4.
struct HomeworkFixture : ViewFixture {
  HomeworkFixture() {
    for (const char* move : {"B[DD]", "W[QD]", "B[QQ]"}) view.ReceiveStep(move, false);
    view.GotoStep(-2);
    view.GotoStep(-2);
    view.BoardForWork = true;
    view.NeedResponse = false;
    Sent();
  }
  ManualBoardTimer& Reply() { return Manual(view.FNextStepTimer); }
};

TEST(Homework, AnswerMoveThenTheDelayedReply) {
  HomeworkFixture f;
  f.ClickAt(16, 4);
  EXPECT_EQ(f.Sent(), (Commands{"1", "FSTEP W[QD];"}));
  EXPECT_TRUE(f.Reply().Enabled());
  f.ClickAt(10, 10);  // ignored while the reply waits
  EXPECT_EQ(f.Sent(), Commands{});
  EXPECT_TRUE(f.Reply().Fire());
  // The step forward reaches the end of the line ("99"), which has no end mark ("1").
  EXPECT_EQ(f.Sent(), (Commands{"1", "99", "FSTEP B[QQ];", "1"}));
  EXPECT_EQ(f.record.CurrentStepNode()->NodeEnd, TNodeEndType::tneError);
  EXPECT_FALSE(f.Reply().Enabled());
  EXPECT_FALSE(f.Reply().Fire()) << "one reply per move";
}

TEST(Homework, TheReplyIsDroppedWhenTheRecordMovesOrIsCleared) {
  HomeworkFixture cleared;
  cleared.ClickAt(16, 4);
  cleared.view.Clear();
  cleared.Sent();
  EXPECT_FALSE(cleared.Reply().Fire());
  EXPECT_EQ(cleared.Sent(), Commands{});

  HomeworkFixture moved;
  moved.ClickAt(16, 4);
  moved.view.GotoStep(-2);  // back to D4 before the reply
  moved.Sent();
  EXPECT_TRUE(moved.Reply().Fire());
  EXPECT_EQ(moved.Sent(), Commands{}) << "no reply into a position the pupil left";
  EXPECT_EQ(moved.record.CurrentStepNode()->XValue(), 4);

  HomeworkFixture undone;  // the pupil's move taken out of the record while the reply waits
  undone.ClickAt(16, 4);
  undone.view.DeleteCurrentSub_New();
  undone.Sent();
  undone.Reply().Fire();
  EXPECT_EQ(undone.Sent(), Commands{});
}

TEST(Homework, MovesOutsideTheAnswerTree) {
  HomeworkFixture f;
  f.ClickAt(10, 10);
  EXPECT_EQ(f.Sent(), Commands{"STEP KK"});
  f.view.NeedResponse = true;
  f.ClickAt(10, 10);
  EXPECT_EQ(f.Sent(), (Commands{"FSTEP W[KK];", "NULL W[KK];"}));
  f.view.IsCustomedExercise = true;
  f.view.CurrentChessColorForCustom = 1;
  f.ClickAt(10, 10);
  EXPECT_EQ(f.Sent(), (Commands{"FSTEP B[KK];", "NULL B[KK];"}));
  f.view.NeedResponse = false;
  f.ClickAt(4, 4);  // the stone on D4
  EXPECT_EQ(f.Sent(), Commands{});
  f.view.CanClick = false;
  f.ClickAt(16, 4);
  EXPECT_EQ(f.Sent(), Commands{});
}

TEST(Homework, ChoiceQuestionAnswers) {
  HomeworkFixture f;
  f.record.CurrentStepNode()->chosenPointStr = " ABCD ";
  f.ClickAt(3, 4);  // CD
  EXPECT_EQ(f.Sent(), Commands{"CHOSENVALID"});
  f.ClickAt(3, 4);  // chosen before: nothing
  EXPECT_EQ(f.Sent(), Commands{});
  f.ClickAt(1, 2);  // AB
  EXPECT_EQ(f.Sent(), Commands{"CHOSENOK"});
  EXPECT_EQ(f.view.GetCurrentChosenPoint(), "CDAB");

  HomeworkFixture wrong;
  wrong.record.CurrentStepNode()->chosenPointStr = "ABCD";
  wrong.ClickAt(5, 6);  // EF
  EXPECT_EQ(wrong.Sent(), Commands{"CHOSENWRONG"});
  wrong.ClickAt(1, 2);
  EXPECT_EQ(wrong.Sent(), Commands{"CHOSENWRONG"}) << "a wrong point stays chosen";
}

TEST(Exercise, AnswerTreeMovesFreePlayAndOutsideClicks) {
  HomeworkFixture f;
  f.view.BoardForWork = false;
  f.view.BoardForZuoYe = true;
  f.ClickAt(16, 4);  // the answer move: its reply is shown at once
  EXPECT_EQ(f.record.CurrentStepNode()->XValue(), 16);
  EXPECT_EQ(f.record.CurrentStepNode()->YValue(), 16);
  EXPECT_FALSE(f.Reply().Enabled());
  EXPECT_EQ(f.Sent(), (Commands{"1", "99"}));

  f.ClickAt(10, 10);  // outside the tree
  EXPECT_EQ(f.Sent(), Commands{"NULL"});
  f.view.NowYanjiu = true;
  f.ClickAt(10, 10);
  EXPECT_EQ(f.Sent(), Commands{"STEP KK"});
  f.ClickAt(4, 4);  // the stone on D4: refused
  f.view.NowShiftClicked = true;
  f.ClickAt(11, 11);
  f.view.NowShiftClicked = false;
  f.view.CanClick = false;
  f.ClickAt(11, 11);
  EXPECT_EQ(f.Sent(), Commands{});
}

}  // namespace
}  // namespace qz
