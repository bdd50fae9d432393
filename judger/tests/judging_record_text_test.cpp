#include "judger/judging_record_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "record/game/alias_qipu.h"
#include "record/tree/node_text_style.h"
#include "record/text/record_text_writer.h"
#include "record/tree/steps.h"

namespace qz {
namespace {

TEST(JudgingRecordText, NodeTexts) {
  TSteps line;
  TStepNode* pass = line.AddStep(0, kMarkerRowW, 1);
  TStepNode* handicap = line.AddStep(4, kHandicapRow, 2);
  TStepNode* tengen = line.AddStep(9, 9, 1);
  TStepNode* tagged = line.AddStep(4, 16, 2);
  tagged->ShapeStr = "BAAWTS";
  tagged->Comment = "good";
  tagged->NodeEnd = TNodeEndType::tneSolve;
  tagged->GraphStr = "1DD";
  tagged->chosenPointStr = "AB";  // the judging form has no place for these
  tagged->xuanzeStr = "x";
  TStepNode info(0, 0, 0);

  const struct {
    const char* name;
    const TStepNode* node;
    std::string internal;
    // The reduced form keeps the setup stones and the E tag but drops the comment and the T tag.
    std::string ex;
    std::string sgf;
  } cases[] = {
      {"black pass", pass, "B[WW];", "B[WW];", "B[];"},
      {"white handicap of four", handicap, "W[Z4];", "W[Z4];", "W[z4];"},
      {"column and row 9", tengen, "B[JJ];", "B[JJ];", "B[ii];"},
      {"setup stones and tags", tagged, "W[DQBAAWTS]<C good/C><E 1/E><T 1DD/T>;", "W[DQBAAWTS]<E 1/E>;",
       "W[dp];B[aa];W[sr];"},
      {"information node", &info, "基础信息", "基础信息", ""},
  };
  for (const auto& c : cases) {
    // The flag picks the form: false gives the internal text, true gives SGF, which carries no
    // tags and writes a pass as empty brackets.
    EXPECT_EQ(GetCorStrWithColor(*c.node, false), c.internal) << c.name;
    EXPECT_EQ(GetCorStrWithColor_EX(*c.node, TNodeTextStyle::Judging), c.ex) << c.name;
    EXPECT_EQ(GetCorStrWithColor(*c.node, true), c.sgf) << c.name;
  }
  // The record model's own style writes its pass for another row code and keeps its other tags.
  EXPECT_EQ(GetCorStrWithColor(*tagged), "W[DQBAAWTS]<C good/C><G AB /G><E 1/E><T 1DD/T><P x/P>;");
}

TEST(JudgingRecordText, SgfPointLetters) {
  EXPECT_EQ(SgfPointLetter(1), "a");
  // SGF counts I, so 9 is "i", where the internal text above writes J.
  EXPECT_EQ(SgfPointLetter(9), "i");
  EXPECT_EQ(SgfPointLetter(21), "u");
  // The last number with a letter; 0 and 22 fall outside the range and give an empty string.
  EXPECT_EQ(SgfPointLetter(0), "");
  EXPECT_EQ(SgfPointLetter(22), "");
}

TEST(JudgingRecordText, HandicapExpansions) {
  const struct {
    int size;
    std::string before;
    std::string after;
  } cases[] = {
      {19, "B[z2];W[qd];", "B[dd];B[pp];W[qd];"},
      {19, "B[z5];", "B[dd];B[pp];B[pd];B[dp];B[jj];"},
      {19, "B[z9];W[cc];", "B[dd];B[pp];B[pd];B[dp];B[dj];B[pj];B[jd];B[jp];B[jj];W[cc];"},
      {13, "B[z3];", "B[dd];B[jj];B[jd];"},
      {13, "B[z6];", "B[dd];B[jj];B[jd];B[dj];B[dg];B[jg];"},
      {13, "B[z8];", "B[dd];B[jj];B[jd];B[dj];B[dg];B[jg];B[gd];B[gj];"},
      {13, "W[Z7];", "B[dd];B[jj];B[jd];B[dj];B[dg];B[jg];B[gg];"},
      {19, "B[z4];B[z3];", "B[dd];B[pp];B[pd];B[dp];B[z3];"},  // only the first group
      {9, "B[z4];W[cc];", "B[z4];W[cc];"},                      // other sizes keep the group
      {19, "B[z1];", "B[z1];"},                                  // one stone is not in the table
      {19, "B[z12];", "B[z12];"},
      {19, "[z4];", "[z4];"},
      {19, "B[z4", "B[z4"},
  };
  // Stones are compared in the order written, not just as a set. On 19 lines five stones are the
  // four corners and the centre jj, while nine put the four sides before the centre. The group's
  // own colour is not kept: W[Z7] turns into black stones.
  for (const auto& c : cases) {
    std::string text = c.before;
    // The text is edited in place, and a group that is unknown or not closed leaves it as it was.
    ReplaceSgfHandicapGroup(text, c.size);
    EXPECT_EQ(text, c.after) << c.size << " " << c.before;
  }
}

// The judging style writes every spelling of the stoneless marker X as "[XX]", and reads that
// back as the same marker: in this style "[XX]" is no legacy variation marker. Legacy "[VV]"
// markers followed by their blocks are still rewritten.
TEST(JudgingRecordText, WrittenRecordTextReadsBackTheSame) {
  const struct {
    std::string text;
    // What the writer gives back, with a line end added. In the last case the first block after
    // the [VV] marker becomes the main line and the second stays as a variation of W[BB].
    std::string written;
  } cases[] = {
      {"B[EE];W[CC];B[XX];W[DC];B[ED];", "B[EE];W[CC];B[XX];W[DC];B[ED];\r\n"},
      {"B[EE];W[Xa];B[xx];W[xC];", "B[EE];W[XX];B[XX];W[XX];\r\n"},
      {"B[PD];W[00];B[WW];W[VA];", "B[PD];W[WW];B[WW];W[VA];\r\n"},
      {"W[BB];B[VV]2<V B[CC];/V><V B[DD];/V>;", "W[BB]<V B[DD];/V>;B[CC];\r\n"},
  };
  for (const auto& c : cases) {
    TAliasQipu record(TNodeTextStyle::Judging);
    const std::optional<TTextCut> cut = record.LoadFromString(c.text);
    // The message is only read when the expectation fails, which is when the optional holds a
    // value.
    EXPECT_FALSE(cut) << cut->message;
    const std::string written = record.GetSGFString();
    EXPECT_EQ(written, c.written) << c.text;
    TAliasQipu again(TNodeTextStyle::Judging);
    const std::optional<TTextCut> cutAgain = again.LoadFromString(written);
    EXPECT_FALSE(cutAgain) << cutAgain->message;
    // Writing must settle after one pass: the second text equals the first, line end included.
    EXPECT_EQ(again.GetSGFString(), written);
  }
}

TEST(JudgingRecordText, MovesToTheCurrentOneInSgfForm) {
  TAliasQipu record(TNodeTextStyle::Judging);
  record.BoardSize = 19;
  EXPECT_EQ(GetToCurrentSGF(record, true), "");  // the initial position
  record.LoadFromString("B[Z4];W[QC];B[WW];");
  record.GotoStep(-5);
  EXPECT_EQ(GetToCurrentSGF(record, true), "B[dd];B[pp];B[pd];B[dp];W[pc];B[];");
  EXPECT_EQ(GetToCurrentSGF(record, false), "B[dd];B[pp];B[pd];B[dp];W[pc];B[];");  // braces dropped
  // Only the board size changes, so the same moves now keep their handicap group as z4, because 9
  // lines has no expansion.
  record.BoardSize = 9;
  EXPECT_EQ(GetToCurrentSGF(record, true), "B[z4];W[pc];B[];");

  TAliasQipu branched(TNodeTextStyle::Judging);
  branched.BoardSize = 19;
  branched.LoadFromString("B[DD];W[PP]<V W[QQ];B[RR];/V>;B[CC];");
  // The second move of the main line, W[PP], is the node that carries the variation.
  TStepNode* second = branched.Content().Item(0)->HeadNode()->nextNode();
  // An assertion rather than an expectation, as the next line dereferences the pointer.
  ASSERT_NE(second->SubSteps(), nullptr);
  branched.SetCurrentStep(second->SubSteps()->Item(0)->LastNode());
  // The initial position gives an empty text, as checked above, so the flag is cleared when the
  // current step is set by hand.
  branched.isOnInit = false;
  EXPECT_EQ(GetToCurrentSGF(branched, true), "B[dd];W[oo];W[pp];B[qq];");  // P is the 15th letter
  // With false the moves inside the variation are wrapped in braces; with true they follow on as
  // one line. B[CC] appears in neither, since it is not on the way to the current move.
  EXPECT_EQ(GetToCurrentSGF(branched, false), "B[dd];W[oo];{W[pp];B[qq];}");
}

}  // namespace
}  // namespace qz
