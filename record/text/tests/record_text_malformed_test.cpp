#include <gtest/gtest.h>

#include <random>

#include "record/text/record_text_reader.h"
#include "record/text/record_text_writer.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

using test::Dump;

TEST(RecordTextMalformed, ReadingStopsAndKeepsWhatWasRead) {
  const struct {
    const char* text;
    const char* read;
  } cases[] = {
      {"", ""},
      {" ;; ", "0: \n"},                                              // a line is made, nothing read
      {"B[PD];W[DD]<C unfinished;B[QQ];", "0: B[PD]\n"},           // truncated tag: no ";" outside it
      {"B[PD];W[DD]<C no marker>;B[QQ];", "0: B[PD] W[DD]\n"},     // balanced, closing marker missing
      {"B[PD];W[DD]<T 0CD/T;B[QQ];", "0: B[PD]\n"},
      {"B[PD];W[DD] < ;B[QQ];", "0: B[PD]\n"},                      // lone "<"
      {"B[PD]>;W[DD];", "0: B[PD] W[DD]\n"},                        // lone ">" closes nothing
      {"B[PD];W[DD]<V B[QQ];;W[CC];", "0: B[PD]\n"},               // "/V>" and ">" missing
      {"B[PD]<V W[DD];>;W[QQ];", "0: B[PD] W[QQ]\n"},              // "/V>" missing, block closed
      {"B[PD]<V W[DD];B[Zq];/V>;W[QQ];", "0: B[PD](W[DD]) W[QQ]\n"},  // only the inner line stops
      {"B[PD];W[Zx];B[QQ];", "0: B[PD]\n"},                         // non-digit handicap
      {"B[PD];W[Z];B[QQ];", "0: B[PD]\n"},
      {"B[PD];W[DD]<E x/E>;B[QQ];", "0: B[PD] W[DD]\n"},            // verdict not a number
      {"B[PD];W[DD]<E 300/E>;B[QQ];", "0: B[PD] W[DD]\n"},
      {"B[PD];W[DD]<D abc/D>;B[QQ];", "0: B[PD] W[DD]\n"},          // drawing offset not a number
      {"B[PD];W[DD]<D -5/D>;B[QQ];", "0: B[PD] W[DD]\n"},
      {"B[PD];W[DD]<D 99999999999/D>;B[QQ];", "0: B[PD] W[DD]\n"},
      {"B[PD];W;B[QQ];", "0: B[PD]\n"},                             // node shorter than a point
      {"B[PD];I[00];B[QQ];", "0: B[PD]\n"},                         // the initial node is no move
      {"B[PD];W[DD;B[QQ];", "0: B[PD] W[DD]\n"},                    // "]" missing
      {"B[PD];\r\n<M W[DD];", "0: B[PD]\n"},                        // solution block never closes
      {"B[PD];\r\n<M W[DD];/R>\r\n<R W[CC];/R>", "0: B[PD]\n"},     // closed by the wrong marker
      {"<R W[CC];/R>B[PD];<M", "2: W[CC]\n0: B[PD]\n"},
      {"<M/M>", "1: \n"},                                             // an empty line is a line
  };
  for (const auto& c : cases) {
    TSubSteps set;
    EXPECT_NO_THROW(AddStep(set, c.text, {})) << c.text;
    EXPECT_EQ(Dump(set), c.read) << c.text;
  }
}

TEST(RecordTextMalformed, DeepNestingEndsTheLineThatHoldsIt) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "B[AA]<V ";
  for (int i = 0; i < 1000; ++i) text += "W[BB];/V>;";
  TSubSteps set;
  AddStep(set, text, {});
  int depth = 0;
  for (const TStepNode* node = set.Item(0)->HeadNode(); node && node->SubSteps(); ++depth)
    node = node->SubSteps()->Item(0) ? node->SubSteps()->Item(0)->HeadNode() : nullptr;
  EXPECT_EQ(depth, kMaxVariationDepth);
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
