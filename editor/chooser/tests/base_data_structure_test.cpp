/*
 * Checks how the chooser's category and exercise types hold and parse their data, building them
 * directly without a package or manager. A root category keeps children by key and by position,
 * and derives its kind from its ID, remembering the last one it recognised. An exercise item
 * splits one line at the backticks into its fields when constructed.
 */
#include "editor/chooser/base_data_structure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/chooser/chooser_error.h"

namespace qz {
namespace {

std::unique_ptr<TChildCatagory> Child(const std::string& id, const std::string& name) {
  auto child = std::make_unique<TChildCatagory>();
  child->ID = id;
  child->Name = name;
  return child;
}

TEST(TRootCatagory, ChildrenKeepTheirOrderAndALaterChildReplacesInPlace) {
  TRootCatagory root;
  root.AddItem("11", Child("11", "one"));
  root.AddItem("12", Child("12", "two"));
  // Key "11" is already at position 0, so the count stays 2 and "12" stays at position 1.
  root.AddItem("11", Child("11", "one again"));
  ASSERT_EQ(root.CatagoryCount(), 2);
  EXPECT_EQ(root.GetItem(0)->Name, "one again");
  EXPECT_EQ(root.GetItem(1)->Name, "two");
  EXPECT_EQ(root.GetItem(-1), nullptr);
  EXPECT_EQ(root.GetItem(2), nullptr);
  EXPECT_EQ(root.GetItem("12")->Name, "two");
  EXPECT_EQ(root.GetItem("13"), nullptr);
}

TEST(TRootCatagory, TypeFromTheRootId) {
  const struct {
    const char* id;
    TRootCatagoryEnum type;
  } cases[] = {
      {"1", TRootCatagoryEnum::rcGrade},           {"2", TRootCatagoryEnum::rcClassify},
      {"3", TRootCatagoryEnum::rcEatMethod},       {"4", TRootCatagoryEnum::rcKillMethod},
      {"5", TRootCatagoryEnum::rcKillType},        {"6", TRootCatagoryEnum::rcLiveMethod},
      {"7", TRootCatagoryEnum::rcNormalDieOrLive}, {"8", TRootCatagoryEnum::rcNormalHand},
      {"9", TRootCatagoryEnum::rcNone},            {"0", TRootCatagoryEnum::rcNone},
  };
  for (const auto& c : cases) {
    // A fresh root for each case: a shared one would carry the kind of "8" over to "9", which sets
    // none itself.
    TRootCatagory root;
    root.ID = c.id;
    EXPECT_EQ(root.GetCatagoryType(), c.type) << c.id;
  }
  TRootCatagory root;
  root.ID = "3";
  // Called for its effect of storing the kind of "3"; the checks below rely on that stored value.
  static_cast<void>(root.GetCatagoryType());
  root.ID = "12";  // another number leaves the kind as it was
  EXPECT_EQ(root.GetCatagoryType(), TRootCatagoryEnum::rcEatMethod);
  root.ID = "grade";
  EXPECT_THROW(static_cast<void>(root.GetCatagoryType()), ChooserError);
  // CatagoryType() reads the stored kind without parsing the ID, which shows that the failed call
  // left it alone.
  EXPECT_EQ(root.CatagoryType(), TRootCatagoryEnum::rcEatMethod);
}

TEST(TSingleClassifyItem, ThirteenFieldsInOrder) {
  const TSingleClassifyItem full("E1`C1`a.rec`p.dat`G`DG`K`EM`KM`KT`LM`ND`NH`ignored");
  EXPECT_EQ(full.ExerciseID, "E1");
  EXPECT_EQ(full.ChapterID, "C1");
  EXPECT_EQ(full.FileName, "a.rec");
  EXPECT_EQ(full.PackageName, "p.dat");
  EXPECT_EQ(full.Grade, "G");
  EXPECT_EQ(full.DetailGrade, "DG");
  EXPECT_EQ(full.Classify, "K");
  EXPECT_EQ(full.EatChessBasicMethod, "EM");
  EXPECT_EQ(full.KillChessBasicMethod, "KM");
  EXPECT_EQ(full.KillChessBasicType, "KT");
  EXPECT_EQ(full.LiveChessBasicMethod, "LM");
  EXPECT_EQ(full.NormalDeadOrLiveShape, "ND");
  EXPECT_EQ(full.NormalHandType, "NH");  // text after the thirteenth field is ignored
}

TEST(TSingleClassifyItem, ShortLinesQuotesAndBlanks) {
  const TSingleClassifyItem shortLine("G1 `C`f.rec");
  EXPECT_EQ(shortLine.ExerciseID, "G1 ");  // a blank before "`" stays in the field
  EXPECT_EQ(shortLine.FileName, "f.rec");
  EXPECT_EQ(shortLine.PackageName, "");  // missing trailing fields are empty
  EXPECT_EQ(shortLine.NormalHandType, "");

  // The two leading blanks go, giving "E2"; the next field opens with a quote, so the backtick
  // between a and b does not split it.
  const TSingleClassifyItem quoted("  E2`\"a`b\"`f.rec");
  EXPECT_EQ(quoted.ExerciseID, "E2");      // the rest of the line is trimmed before each field
  EXPECT_EQ(quoted.ChapterID, "\"a`b\"");  // one quoted field, quotes kept
  EXPECT_EQ(quoted.FileName, "f.rec");

  const TSingleClassifyItem blank("");
  EXPECT_EQ(blank.ExerciseID, "");
}

}  // namespace
}  // namespace qz
