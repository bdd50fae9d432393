#include <gtest/gtest.h>

#include "record/text/record_text_reader.h"
#include "record/text/record_text_writer.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

using test::Dump;

// Reads a top-level text into a fresh set and describes what was read.
std::string ReadTopLevel(std::string_view text, std::string_view buffer = {}) {
  TSubSteps set;
  AddStep(set, text, buffer);
  return Dump(set);
}

TEST(RecordTextWriter, BareAndFullNodeTexts) {
  TStepNode move(15, 4, 1);
  move.ShapeStr = "WDDBQQ";
  EXPECT_EQ(SgfString(move), "B[PDWDDBQQ]");
  EXPECT_EQ(SgfString(TStepNode(0, kPassRow, 2)), "W[WW]");
  EXPECT_EQ(SgfString(TStepNode(4, kHandicapRow, 1)), "B[Z4]");
  EXPECT_EQ(SgfString(TStepNode(0, 0, 0)), "I[00]");
  EXPECT_EQ(SgfString(TStepNode(5, 5, 7)), "W[EE]");  // every colour but 1 writes W

  TStepNode full(3, 3, 2);
  full.Comment = "c";
  full.chosenPointStr = "CCDD";
  full.GraphStr = "0CC";
  full.AudioStr = "2";
  full.AudioLen = "12.5";
  full.EmotionStr = "3";
  full.AIStepStr = "4";
  full.AIANStr = "5";
  full.NodeEnd = TNodeEndType::tneError;
  full.xuanzeStr = "x";
  full.OnRequest = [](const TStepNode&) { return 1u; };
  EXPECT_EQ(SGFStr(full), "W[CC]<C c/C><G CCDD/G><T 0CC/T><A 2 12.5/A><J 3/J><P 4/P><N 5/N><E 3/E><P x/P>");
  full.OnRequest = [](const TStepNode&) { return 96u; };
  EXPECT_EQ(SGFStr_EX(full), "W[CC]<C c/C><G CCDD/G><T 0CC/T><A 2 12.5/A><J 3/J><P 4/P><N 5/N><D 96/D><E 3/E><P x/P>");
  EXPECT_EQ(sgfstr_pure(full), "W[CC]<C c/C><T 0CC/T>;");
  EXPECT_EQ(GetCorStrWithColor(full),
            "W[CC]<C c/C><G CCDD /G><E 3/E><T 0CC/T><A 2 12.5/A><J 3/J><P 4/P><N 5/N><P x/P>;");
  EXPECT_EQ(GetCorStrWithColor_EX(full), "W[CC]<P x/P>;");
  EXPECT_EQ(GetCorStrWithColor_Comment(full), "W[CC]<P x/P><C c/C><T 0CC/T>;");
  const TStepNode info(0, 0, 0);
  EXPECT_EQ(GetCorStrWithColor(info), "基础信息");
  EXPECT_EQ(GetCorStrWithColor_EX(info), "基础信息");
  EXPECT_EQ(GetCorStrWithColor_Comment(info), "基础信息");
}

TEST(RecordTextWriter, TreeExample) {
  // A main line of two moves whose first carries a comment and one variation of one move.
  TSubSteps content;
  TStepNode* first = content.AddStep(15, 4, 1);
  first->Comment = "看这里";
  content.AddStep(4, 15, 2);
  content.CurrentSub()->SetCurrentNode(first);
  content.AddStep(4, 4, first, 2);
  EXPECT_EQ(SGFStr(content), "B[PD]<C 看这里/C><V W[DD];/V>;W[DP];\r\n");

  TSteps& solution = content.AddItem();
  solution.selfType = TListType::tlMainSolve;
  solution.AddStep(15, 4, 1);
  TSteps& reference = content.AddItem();
  reference.selfType = TListType::tlError;  // any kind but main and solution is a reference line
  reference.AddStep(3, 3, 1);
  EXPECT_EQ(SGFStr(content), "B[PD]<C 看这里/C><V W[DD];/V>;W[DP];\r\n<M B[PD];/M>\r\n<R B[CC];/R>\r\n");
}

TEST(RecordTextWriter, FreeTextCannotOpenOrCloseBlocks) {
  TStepNode node(4, 4, 1);
  node.Comment = "a<b /C> c>";
  node.xuanzeStr = "<P>";
  EXPECT_EQ(SGFStr(node), "B[DD]<C a＜b /C＞ c＞/C><P ＜P＞/P>");
  EXPECT_EQ(GetCorStrWithColor_Comment(node), "B[DD]<P ＜P＞/P><C a＜b /C＞ c＞/C>;");
}

TEST(RecordTextReader, LinesAndTheirCurrentNodes) {
  TSteps line;
  TStepNode* last = AddStep(line, "B[PD];W[DD];B[PP];", {});
  EXPECT_EQ(Dump(line), "B[PD] W[DD] B[PP]");
  EXPECT_EQ(last, line.LastNode());
  EXPECT_EQ(line.CurrentNode(), last);
  EXPECT_EQ(last->StepCount(), 3);
  EXPECT_EQ(SGFStr(line), "B[PD];W[DD];B[PP];");

  TSteps partial;
  AddStep(partial, "B[PD];W[DD]", {});  // a last node without ";" is not read
  EXPECT_EQ(Dump(partial), "B[PD]");
}

TEST(RecordTextReader, TagsOfANode) {
  const struct {
    const char* text;
    const char* read;
  } cases[] = {
      {"B[PD]<C  keeps  blanks /C>;", "B[PD]{c= keeps  blanks }"},
      {"B[PD]<C hi/C><T 0CD/T><V W[DD];/V>;", "B[PD]{c=hi}{t=0CD}(W[DD])"},
      {"B[PD]<P ai-id/P><P choice/P>;", "B[PD]{x=choice}"},  // both P tags land in the choice text
      {"B[PD]<A 12 3.5 s/A><A 7/A>;", "B[PD]{a=7}"},
      {"B[PD]<A 12 3.5 s/A>;", "B[PD]{a=12/3.5 s}"},
      {"B[PD]<G  CDEF /G><J 4/J><N 5/N><E 2/E>;", "B[PD]{g=CDEF}{j=4}{n=5}{e=2}"},
      {"B[PDWDDBQQ]<X unknown/X><C after/C>;", "B[PD]{s=WDDBQQ}{c=after}"},
      {"B[Z9];W[WW];B[z12];", "B[hc9] W[pass] B[hc1]"},  // counts of 10 keep their first digit
      {"B[PD]<V W[DD];/V><V W[CC];B[EE]<V W[FF];/V>;/V>;W[QQ];", "B[PD](W[DD] | W[CC] B[EE](W[FF])) W[QQ]"},
      {"B[PD]<V W[DD];/V>;", "B[PD](W[DD])"},  // variations after the last node
  };
  for (const auto& c : cases) {
    TSteps line;
    AddStep(line, c.text, {});
    EXPECT_EQ(Dump(line), c.read) << c.text;
  }
}

TEST(RecordTextReader, DrawingsComeFromTheBuffer) {
  std::string buffer = "padding";
  const std::vector<TDrawPoint> drawings = {{TDrawingType::tdCircle, {{0.5f, 0.5f}, {1, 1}}}};
  const std::uint32_t offset = AppendDrawingBlock(buffer, drawings);
  TSteps line;
  AddStep(line, "B[PD]<D " + std::to_string(offset) + "/D>;W[DD]<D 1/D>;B[QQ]<D 9999/D>;", buffer);
  EXPECT_EQ(line.HeadNode()->DrawingData, drawings);
  EXPECT_EQ(line.HeadNode()->DrawThingsURI, offset);
  EXPECT_TRUE(line.getCurrentStepNode(2)->DrawingData.empty());
  EXPECT_EQ(line.getCurrentStepNode(3)->DrawThingsURI, 9999u);  // outside the buffer: not read
  EXPECT_TRUE(line.getCurrentStepNode(3)->DrawingData.empty());
}

TEST(RecordTextReader, BoundingBoxesCoverMovesSetupStonesAndMarks) {
  TSteps line;
  AddStep(line, "B[EE]<T 0CC/T>;W[WW];B[FFWRR]<V W[AA];B[SS];/V>;", {});
  EXPECT_EQ(line.Box(), (TBoundingBox{1, 1, 18, 18}));
  TSteps passes;
  AddStep(passes, "B[WW]<V W[AA];/V>;", {});  // a line at -1 does not take the set's values
  EXPECT_EQ(passes.Box(), TBoundingBox{});
}

TEST(RecordTextReader, TopLevelLinesComeBackInTheirOrder) {
  const struct {
    const char* text;
    const char* read;
  } cases[] = {
      {"B[PD];W[DD];\r\n<M B[PD];W[CC];/M>\r\n<R B[PD];W[EE];/R>\r\n<R B[PD];W[FF];/R>\r\n",
       "0: B[PD] W[DD]\n1: B[PD] W[CC]\n2: B[PD] W[EE]\n2: B[PD] W[FF]\n"},
      // A reference line left of the solution line, and reference lines without a solution
      // line, are read back as well.
      {"B[PD];\r\n<R B[PD];W[EE];/R>\r\n<M B[PD];W[CC];/M>\r\n", "0: B[PD]\n2: B[PD] W[EE]\n1: B[PD] W[CC]\n"},
      {"B[PD];\r\n<R B[PD];W[EE];/R>\r\n", "0: B[PD]\n2: B[PD] W[EE]\n"},
      {"<R B[PD];W[EE];/R>\r\nB[PD];\r\n", "2: B[PD] W[EE]\n0: B[PD]\n"},
      {"<R B[PD];/R>\r\n", "2: B[PD]\n"},
      // Brackets inside a comment are no line blocks.
      {"B[PD]<C <Move> <Red>/C>;W[DD];\r\n", "0: B[PD]{c=<Move> <Red>} W[DD]\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadTopLevel(c.text), c.read) << c.text;
}

TEST(RecordTextReader, CurrentPositionAfterReading) {
  TSubSteps set;
  TStepNode* last = AddStep(set, "<R B[AA];/R>\r\nB[PD];W[DD]<V B[CC];/V><V B[EE];B[FF];/V>;\r\n<M B[QQ];/M>", {});
  ASSERT_EQ(set.Count(), 3);
  TSteps* main = set.Item(1);
  EXPECT_EQ(set.CurrentSub(), main);
  EXPECT_EQ(last, main->LastNode());
  EXPECT_EQ(main->CurrentNode(), main->LastNode());
  EXPECT_EQ(set.CurrentTotalStep(), 2);
  TSubSteps* variations = main->LastNode()->SubSteps();
  EXPECT_EQ(variations->CurrentSub(), variations->Item(1));
  EXPECT_EQ(variations->CurrentSub()->CurrentNode()->XValue(), 6);

  TSubSteps refsOnly;  // without a main line the first line read is current
  EXPECT_EQ(AddStep(refsOnly, "<R B[AA];W[BB];/R><R B[CC];/R>", {})->XValue(), 2);
  EXPECT_EQ(refsOnly.CurrentSub(), refsOnly.Item(0));
}

TEST(RecordTextReader, VariationBlocksAddLinesToTheCurrentLine) {
  TSubSteps set;
  AddStep(set, "B[PD];", {});
  AddStep(set, "W[DD];", {});  // a single line goes to the right of the current one
  EXPECT_EQ(Dump(set), "0: B[PD]\n0: W[DD]\n");
  EXPECT_EQ(set.CurrentSub(), set.Item(1));
}

TEST(RecordTextReader, UnbalancedBracketsInOldTextsDropTheRestOfTheLine) {
  // Texts written without full-width brackets: a lone "<" in a comment hides the node's ";".
  TSteps line;
  AddStep(line, "B[AA];B[PD]<C a<b/C>;W[DD];", {});
  EXPECT_EQ(Dump(line), "B[AA]");

  // Written today the same comment reads back, with its bracket full-width.
  TSteps written;
  written.AddStep(1, 1, 1);
  written.AddStep(15, 4, 1)->Comment = "a<b";
  written.AddStep(4, 4, 2);
  TSteps read;
  AddStep(read, SGFStr(written), {});
  EXPECT_EQ(Dump(read), "B[AA] B[PD]{c=a＜b} W[DD]");
}

TEST(RecordTextReader, JudgingStyleCodesPassesAs250) {
  TSteps line;
  AddStep(line, "B[PD];W[WW];", {}, TNodeTextStyle::Judging);
  EXPECT_EQ(line.LastNode()->YValue(), kMarkerRowW);
  EXPECT_EQ(SGFStr(line, TNodeTextStyle::Judging), "B[PD];W[WW];");
  EXPECT_EQ(line.AddToLast("B[WW]", TNodeTextStyle::Judging)->YValue(), kMarkerRowW);
}

// The judging style keeps the stoneless marker X (252) through a read and a write, so the replay of
// the written text sees it again; the record style reads X as a letter of no column (0). V is the
// column letter 21 in both.
TEST(RecordTextReader, JudgingStyleKeepsTheMarkerX) {
  TSteps line;
  AddStep(line, "B[PD];W[XA];B[x0];W[VA];", {}, TNodeTextStyle::Judging);
  std::vector<int> rows;
  for (const TStepNode* node = line.HeadNode(); node != nullptr; node = node->nextNode())
    rows.push_back(node->YValue());
  EXPECT_EQ(rows, (std::vector<int>{4, kMarkerRowX, kMarkerRowX, 1}));
  EXPECT_EQ(SGFStr(line, TNodeTextStyle::Judging), "B[PD];W[XX];B[XX];W[VA];");

  TSteps record;
  AddStep(record, "W[XA];B[VA];", {});
  EXPECT_EQ(Dump(record), "W[0A] B[VA]");
}

}  // namespace
}  // namespace qz
