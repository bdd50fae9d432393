// Members a host of the record may call that have no effect: they must leave the record as it was.
#include <gtest/gtest.h>

#include "record/game/alias_qipu.h"
#include "record/testing/qipu_test_support.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

TEST(DeclaredMembers, AddStepAfterAGivenNodeChangesNothing) {
  TAliasQipu record;
  ASSERT_FALSE(record.LoadFromString("B[PD];W[DD]<V W[CC];/V>;B[PP];").has_value());
  record.GotoStep(-5);  // the last move
  TStepNode* current = record.GetCurrentStep();
  ASSERT_TRUE(current);
  TStepNode* head = record.Content().CurrentSub()->HeadNode();
  const std::string text = record.SaveToString();
  const std::string tree = test::Dump(record.Content());
  test::NoticeLog log;
  record.OnSendOut = log.Sink();

  for (TStepNode* node : {static_cast<TStepNode*>(nullptr), head, current}) {
    EXPECT_EQ(record.AddStep(4, 4, 1, node), nullptr);
    EXPECT_EQ(record.AddStep(0, 254, 2, node), nullptr);  // a pass
  }
  EXPECT_EQ(record.GetCurrentStep(), current);
  EXPECT_EQ(record.GetTotalSteps(), 3);
  EXPECT_EQ(test::Dump(record.Content()), tree);
  EXPECT_EQ(record.SaveToString(), text);
  EXPECT_TRUE(log.notices.empty());

  // A new record stays on its initial position without a line.
  TAliasQipu empty;
  EXPECT_EQ(empty.AddStep(4, 4, 1, nullptr), nullptr);
  EXPECT_TRUE(empty.isOnInit);
  EXPECT_EQ(empty.Content().Count(), 0);
}

}  // namespace
}  // namespace qz
