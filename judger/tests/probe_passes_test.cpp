// The probe's account of the verdict passes: which pass changed which verdict on a position.
#include <gtest/gtest.h>

#include <string>

#include "judger/probe/analysis_position.h"
#include "judger/probe/probe_passes.h"

namespace qz {
namespace {

// A black stone at (7,5) alone in white's space beside two living walls: GNU Go calls it dead
// and nothing else. The pass that closes it in by white's influence kills it; no other pass
// changes anything.
constexpr const char* kLoneStone = R"(.X.X.O...
XXXX.O...
...XO.O..
...XO....
...XO....
...XO..X.
...XO....
...XO....
...XO....
)";

TEST(ProbePasses, NamesThePassAndTheVerdictItChanged) {
  auto position = ReadAnalysisDiagram(kLoneStone);
  position->FillInfluence();
  const std::string text = DescribePasses(*position);
  EXPECT_NE(text.find("pass LastCheckAgain true\n  pattern 3 black at 7,5 live LSNotClear -> LSDead\n"), std::string::npos)
      << text;
  for (const char* unchanged : {"CheckGroup(0)", "CheckGroup(1)", "CheckGroup(2)", "CheckGroup(3)", "CheckCombined",
                                "LastCheck", "CheckScatter", "TreateNotClear"})
    EXPECT_NE(text.find(std::string("pass ") + unchanged + " false\n"), std::string::npos) << unchanged << "\n" << text;
  EXPECT_EQ(text.find("-> LSDead"), text.rfind("-> LSDead")) << text;
}

}  // namespace
}  // namespace qz
