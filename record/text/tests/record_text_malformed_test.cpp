#include <gtest/gtest.h>

#include <random>

#include "record/text/record_text_reader.h"
#include "record/text/record_text_writer.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

using test::Dump;

TEST(RecordTextMalformed, ReadingStopsKeepsWhatWasReadAndTellsWhere) {
  // at: where the damage starts in the text (the reader reports the first one); none when the
  // whole text was read.
  const struct {
    const char* text;
    const char* read;
    const char* at;
  } cases[] = {
      {"", "", nullptr},
      {" ;; ", "0: \n", ";; "},                                          // a line is made, nothing read
      {"B[PD];W[DD]<C unfinished;B[QQ];", "0: B[PD]\n", "W[DD]<C"},    // truncated tag: no ";" outside it
      {"B[PD];W[DD]<C no marker>;B[QQ];", "0: B[PD] W[DD]\n", "<C no"},  // balanced, closing marker missing
      {"B[PD];W[DD]<T 0CD/T;B[QQ];", "0: B[PD]\n", "W[DD]<T"},
      {"B[PD];W[DD] < ;B[QQ];", "0: B[PD]\n", "W[DD] <"},              // lone "<"
      {"B[PD]>;W[DD];", "0: B[PD] W[DD]\n", nullptr},                  // lone ">" closes nothing
      {"B[PD];W[DD]<V B[QQ];;W[CC];", "0: B[PD]\n", "W[DD]<V"},       // "/V>" and ">" missing
      {"B[PD]<V W[DD];>;W[QQ];", "0: B[PD] W[QQ]\n", "W[DD];>"},      // "/V>" missing, block closed
      {"B[PD]<V W[DD];B[Zq];/V>;W[QQ];", "0: B[PD](W[DD]) W[QQ]\n", "B[Zq]"},  // only the inner line stops
      {"B[PD];W[Zx];B[QQ];", "0: B[PD]\n", "W[Zx]"},                   // non-digit handicap
      {"B[PD];W[Z];B[QQ];", "0: B[PD]\n", "W[Z]"},
      {"B[PD];W[DD]<E x/E>;B[QQ];", "0: B[PD] W[DD]\n", "<E x"},        // verdict not a number
      {"B[PD];W[DD]<E 300/E>;B[QQ];", "0: B[PD] W[DD]\n", "<E 300"},
      {"B[PD];W[DD]<D abc/D>;B[QQ];", "0: B[PD] W[DD]\n", "<D abc"},    // drawing offset not a number
      {"B[PD];W[DD]<D -5/D>;B[QQ];", "0: B[PD] W[DD]\n", "<D -5"},
      {"B[PD];W[DD]<D 99999999999/D>;B[QQ];", "0: B[PD] W[DD]\n", "<D 9"},
      {"B[PD];W;B[QQ];", "0: B[PD]\n", "W;"},                          // node shorter than a point
      {"B[PD];I[00];B[QQ];", "0: B[PD]\n", "I[00]"},                   // the initial node is no move
      {"B[PD];W[DD;B[QQ];", "0: B[PD] W[DD]\n", "W[DD;"},              // "]" missing
      {"B[PD];\r\n<M W[DD];", "0: B[PD]\n", "<M"},                    // solution block never closes
      {"B[PD];\r\n<M W[DD];/R>\r\n<R W[CC];/R>", "0: B[PD]\n", "<M"},  // closed by the wrong marker
      {"<R W[CC];/R>B[PD];<M", "2: W[CC]\n0: B[PD]\n", "<M"},
      {"<M/M>", "1: \n", nullptr},                                       // an empty line is a line
      // Damage in the middle of a longer text.
      {"B[DD];W[PP]<C note;B[DP];W[QQ];", "0: B[DD]\n", "W[PP]<C"},   // unclosed tag
      {"B[DD];B[ZZ];W[PP];", "0: B[DD]\n", "B[ZZ]"},                   // a point that is none
      {"B[DD];B[YY];W[PP];", "0: B[DD]\n", "B[YY]"},                   // no point letter: no stray empty node
      {"B[DD];<X note/X>W[PP];", "0: B[DD]\n", "<X note"},              // unknown tag before a node
      {"B[DD];X[PP];W[QQ];", "0: B[DD]\n", "X[PP]"},                   // unknown node letter
      {"B[DD]<X note/X>;W[PP];", "0: B[DD] W[PP]\n", nullptr},         // unknown tag in a node: passed over
      {"B[PD];W[DD]", "0: B[PD]\n", "W[DD]"},                          // a last node without ";"
      {"B[PD]<V W[CC];B[ZZ];/V><V W[EE]<E x/E>;/V>;W[DP];\r\n<R B[ZZ];/R>", "0: B[PD](W[CC] | W[EE]) W[DP]\n2: \n",
       "B[ZZ];/V>"},                                                      // the first of several
  };
  for (const auto& c : cases) {
    const std::string_view text = c.text;
    TSubSteps set;
    TTextReading reading;
    EXPECT_NO_THROW(reading = ReadSetText(set, text, {})) << text;
    EXPECT_EQ(Dump(set), c.read) << text;
    if (!c.at) {
      EXPECT_FALSE(reading.cut) << text << ": " << reading.cut->message;
      continue;
    }
    ASSERT_TRUE(reading.cut) << text;
    EXPECT_EQ(reading.cut->offset, text.find(c.at)) << text << ": " << reading.cut->message;
    EXPECT_FALSE(reading.cut->reason.empty()) << text;
  }
}

TEST(RecordTextMalformed, TheCutNamesLineCharacterAndText) {
  // Line and character count characters, not bytes; the excerpt stops at the line's end.
  TSubSteps set;
  const TTextReading reading = ReadSetText(set, "B[PD]<C 黑先/C>;W[DD];\r\n<R 白[CC];W[QQ];/R>\r\n", {});
  EXPECT_EQ(Dump(set), "0: B[PD]{c=黑先} W[DD]\n2: \n");
  ASSERT_TRUE(reading.cut);
  EXPECT_EQ(reading.cut->line, 2);
  EXPECT_EQ(reading.cut->column, 4);
  EXPECT_EQ(reading.cut->message,
            "The record text is damaged at line 2, character 4 (\"白[CC];W[QQ];/R>\"): no move can be read here (a "
            "move starts with B[ or W[ and a point). The moves from there to the end of their line were not read.");

  TSubSteps longLine;
  const TTextReading cut = ReadSetText(longLine, "B[PD];B[ZZ]<C a long comment that goes on/C>;", {});
  ASSERT_TRUE(cut.cut);
  EXPECT_EQ(cut.cut->excerpt, "B[ZZ]<C a long c…");
}

TEST(RecordTextMalformed, NestingOfAnyDepthReadsBackWhole) {
  // Variations nested one inside the next, as a file of deeply nested variations gives them:
  // every level is read, written back unchanged and destroyed, and no stack limit is met.
  for (const int levels : {300, 10000, 100000}) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "B[AA]<V ";
    for (int i = 0; i < levels; ++i) text += "W[BB];/V>;";
    TSubSteps set;
    const TTextReading reading = ReadSetText(set, text, {});
    EXPECT_FALSE(reading.cut) << levels;
    int depth = 0;
    for (const TStepNode* node = set.Item(0)->HeadNode(); node && node->SubSteps(); ++depth)
      node = node->SubSteps()->Item(0) ? node->SubSteps()->Item(0)->HeadNode() : nullptr;
    EXPECT_EQ(depth, levels);
    EXPECT_EQ(SGFStr(set), text + "\r\n") << levels;
  }
}

TEST(RecordTextMalformed, DamagedTextsNeverFail) {
  // A real text cut and damaged at random places: reading never raises and never runs past
  // the text or the buffer (the sanitizer build checks the latter).
  TSubSteps tree;
  std::string buffer;
  TStepNode* first = tree.AddStep(4, 4, 1);
  first->Comment = "注释";
  first->DrawingData = {{TDrawingType::tdFree, {{1, 2}, {3, 4}}}};
  first->OnRequest = [&buffer](const TStepNode& n) { return AppendDrawingBlock(buffer, n.DrawingData); };
  tree.AddStep(16, 16, 2)->GraphStr = "0CDaEE";
  tree.AddStep(0, kPassRow, 1);
  tree.CurrentSub()->SetCurrentNode(first);
  tree.AddStep(3, 3, first, 2)->NodeEnd = TNodeEndType::tneSolve;
  tree.AddItem().selfType = TListType::tlMainSolve;
  tree.AddStep(4, kHandicapRow, 1);
  const std::string text = SGFStr(tree);

  std::mt19937 rng(42);
  const std::string damage = "<>;/[]VMRCDEZ0 ";
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = text.substr(0, rng() % (text.size() + 1));
    for (int i = rng() % 4; i > 0 && !damaged.empty(); --i) damaged[rng() % damaged.size()] = damage[rng() % damage.size()];
    TSubSteps set;
    EXPECT_NO_THROW(AddStep(set, damaged, buffer.substr(0, rng() % (buffer.size() + 1)))) << damaged;
  }
}

}  // namespace
}  // namespace qz
