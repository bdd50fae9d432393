// The texts of the top-level lines follow the record's text style like every other writer: a
// judging record writes its pass row 250 as "[WW]".
#include <gtest/gtest.h>

#include "record/text/record_text_writer.h"
#include "record/tree/node_text_style.h"

namespace qz {
namespace {

TEST(LineTexts, FollowTheTextStyle) {
  TSubSteps set;
  TSteps& main = set.AddItem();
  main.selfType = TListType::tlMain;
  main.AddStep(4, kMarkerRowW, 1);
  main.AddStep(5, 5, 2);
  TSteps& ref = set.AddItem();
  ref.selfType = TListType::tlRef;
  ref.AddStep(4, 4, 1);
  ref.AddStep(6, kMarkerRowW, 2);
  EXPECT_EQ(GetMainFirstStep(set, TNodeTextStyle::Judging), "B[WW];");
  EXPECT_EQ(GetRefZhengjie(set, TNodeTextStyle::Judging), "{W[WW]}");
  EXPECT_NE(GetMainFirstStep(set, TNodeTextStyle::Record), "B[WW];");
}

}  // namespace
}  // namespace qz
