// Cross-checks the one-pass legacy marker rewrite against variation_markers_oracle.py, which
// applies the rewrite rules one marker at a time on whole copies of the text.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "record/testing/python_script.h"
#include "record/testing/qipu_test_support.h"
#include "record/text/variation_markers.h"

namespace qz {
namespace {

// A well-formed legacy line: moves with comments, branchings of 1 to 3 blocks whose first block
// holds the rest of the line and whose other blocks hold lines of their own, nested `depth` deep.
std::string LegacyLine(std::mt19937& random, int depth) {
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string text;
  const int moves = 1 + pick(3);
  for (int i = 0; i < moves; ++i) {
    text += pick(2) ? "B[" : "W[";
    text += {char('A' + pick(19)), char('A' + pick(19)), ']'};
    if (pick(4) == 0) text += "<C a<b>c/C>";
    text += ';';
  }
  if (depth == 0 || pick(3) == 0) return text;
  const int blocks = 1 + pick(3);
  text += std::string(pick(2) ? "W" : "B") + (pick(4) ? "[VV]" : "[XX]") + (pick(3) ? "" : " ") + std::to_string(blocks);
  for (int b = 0; b < blocks; ++b) text += std::string(pick(3) ? "" : " ") + "<V " + LegacyLine(random, depth - 1) + "/V>";
  return text + (pick(4) ? ";" : "");
}

// A text of pieces of the marker syntax in any order: stray brackets and counts, blocks that
// never close, markers at the start, blanks at the joints.
std::string Scrambled(std::mt19937& random) {
  static const char* const kPieces[] = {"[VV]", "[XX]", "<V ", "/V>", "<", ">", ";", " ", "B", "W[AB]", "1",
                                        "2",    "3",    "0",   "<C ", "/C>", "\t", "V", "]", "[V",  "V]"};
  std::string text;
  const int pieces = static_cast<int>(random() % 40);
  for (int i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
  return text;
}

TEST(NormalizeVariationMarkers, AgreesWithTheRewriteRules) {
  std::mt19937 random(20240517);
  std::vector<std::string> texts;
  for (int i = 0; i < 1500; ++i) texts.push_back(LegacyLine(random, 1 + i % 5));
  for (int i = 0; i < 3000; ++i) texts.push_back(Scrambled(random));
  // Scrambled pieces spliced into well-formed lines.
  for (int i = 0; i < 1500; ++i) {
    std::string text = LegacyLine(random, 3);
    text.insert(random() % (text.size() + 1), Scrambled(random));
    texts.push_back(std::move(text));
  }

  test::TempFolder folder;
  {
    std::ofstream input(folder / "texts.hex");
    for (const std::string& text : texts) input << test::Hex(text) << '\n';
  }
  std::istringstream expected(test::RunPythonScript("record/text/tests/variation_markers_oracle.py",
                                                    "'" + (folder / "texts.hex").string() + "'"));
  int rewritten = 0;
  for (const std::string& text : texts) {
    int kind = -1;
    std::string hex;
    ASSERT_TRUE(expected >> kind) << "the oracle gave fewer answers than texts";
    std::getline(expected, hex);
    const TNormalizedText normalized = NormalizeVariationMarkers(text);
    EXPECT_EQ(" " + test::Hex(normalized.text), hex) << text;
    EXPECT_EQ(static_cast<int>(normalized.kind), kind) << text;
    if (kind != 0) ++rewritten;
  }
  EXPECT_GT(rewritten, 1000);  // the texts reach the rewrite, not only its early exits
}

}  // namespace
}  // namespace qz
