// Whether a loose pattern lives: the verdict from its areas' eye statuses, the cached and forced
// verdicts, and whole positions beside GNU Go's own status of the same stones.
#include <gtest/gtest.h>

#include <sstream>
#include <string_view>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/tests/analysis_fixture.h"
#include "judger/tests/gnugo_status.h"

namespace qz {
namespace {

using test::PatternPosition;
using enum TLiveStatus;

// The verdict of a pattern's first reading and the counts it records.
struct Verdict {
  TLiveStatus live;
  int eyes;
  int semis;
  friend bool operator==(const Verdict&, const Verdict&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Verdict& v) {
    return os << LiveStatusText(v.live) << " eyes " << v.eyes << " semis " << v.semis;
  }
};

Verdict FirstVerdict(TLoosePattern& p) {
  const TLiveStatus live = p.Live();
  return {live, p.Eyes(), p.Semis()};
}

// One-point eyes down the first column of a 13-line board, one every four rows, in a wall of black
// stones: 'e' an eye, 'h' a half eye (a white stone can reach one of its diagonal points).
std::string EdgeEyes(std::string_view kinds) {
  std::string text;
  const int last = 4 * static_cast<int>(kinds.size()) - 3;  // the row of the last eye
  for (int y = 0; y < 13; ++y) {
    std::string row(13, '.');
    if (y % 4 == 1 && y <= last) {
      row[0] = '+';
      row[1] = 'X';
    } else if (y <= last + 1) {
      row[0] = 'X';
    }
    if (y % 4 == 2 && y <= last + 1 && kinds[static_cast<std::size_t>(y / 4)] == 'h') row[2] = 'O';
    text += row + "\n";
  }
  return text;
}

// The rows F1 to F8 of the reading notes: white's corner group walled in by black.
struct Fixture {
  const char* name;
  std::initializer_list<const char*> rows;
  Verdict expected;
  const char* gnugo;  // GNU Go's final_status of white's corner stone, measured
};

const Fixture kFixtures[] = {
    {"F1 two eyes", {".O.OX", "OOOOX", "XXXXX"}, {LSLive, 2, 0}, "alive"},
    {"F2 two-point eye", {"..OX", "OOOX", "XXXX"}, {LSNotClear, 1, 0}, "dead"},
    {"F3 straight three", {"...OX", "OOOOX", "XXXXX"}, {LSLive, 2, 1}, "alive"},
    {"F4 bent three in the corner", {"..OX", ".OOX", "OOOX", "XXXX"}, {LSLive, 2, 1}, "alive"},
    {"F5 straight four", {"....OX", "OOOOOX", "XXXXXX"}, {LSLive, 2, 0}, "alive"},
    {"F6 squared four", {"..OX", "..OX", "OOOX", "XXXX"}, {LSNotClear, 1, 0}, "dead"},
    {"F7 bulky five", {"...OX", "..OOX", "OOOOX", "XXXXX"}, {LSLive, 2, 1}, "alive"},
    {"F8 false eye", {".O.OOX", "OOOXXX", "XXXX."}, {LSNotClear, 1, 0}, "dead"},
};

// The first white stone of a fixture, scanning rows from the top.
std::pair<int, int> FirstWhiteStone(std::initializer_list<const char*> rows) {
  int y = 0;
  for (const char* row : rows) {
    const std::string r(row);
    if (const auto x = r.find('O'); x != std::string::npos) return {static_cast<int>(x), y};
    ++y;
  }
  return {255, 255};
}

TEST(PatternLive, WhiteCornerGroups) {
  for (const Fixture& f : kFixtures) {
    auto position = PatternPosition(test::NineLines(f.rows));
    const auto [x, y] = FirstWhiteStone(f.rows);
    EXPECT_EQ(FirstVerdict(*position->PatternAt(x, y)), f.expected) << f.name;
  }
}

TEST(PatternLive, AreaStatusSequences) {
  struct Case {
    const char* name;
    std::string diagram;
    std::pair<int, int> stone;
    Verdict expected;
  };
  const Case cases[] = {
      {"no areas", ". . .\n. X .\n. . O", {1, 1}, {LSNotClear, 0, 0}},
      {"three half eyes", EdgeEyes("hhh"), {0, 0}, {LSLive, 2, 3}},
      {"two half eyes", EdgeEyes("hh"), {0, 0}, {LSNotClear, 0, 2}},
      // The eye's dragons and the half eye's share a dragon, hence more than one liberty.
      {"an eye and a half eye", EdgeEyes("eh"), {0, 0}, {LSNotClear, 1, 1}},
      {"an eye and two half eyes", EdgeEyes("ehh"), {0, 0}, {LSLive, 2, 2}},
      // Black's two stones of two liberties share a plain point; the one area of a point does not
      // count: the verdict is not clear and no eye is recorded.
      {"one small area and a double kill point", R"(
          . . . . . . .
          . . . . . . .
          . . O . O . .
          . O X . X O .
          . O + . . O .
          . . O . O . .
          . . . . . . .)",
       {2, 3}, {LSNotClear, 0, 0}},
  };
  for (const Case& c : cases) {
    auto position = PatternPosition(c.diagram);
    EXPECT_EQ(FirstVerdict(*position->PatternAt(c.stone.first, c.stone.second)), c.expected) << c.name;
  }
}

TEST(PatternLive, AnOpenOneAndAHalfEyeIsNotClear) {
  // The line of four on the first row has one way out; it is black's only area.
  auto position = test::PositionWithArea({R"(
      X a a a a . .
      . X X X . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)",
                                          1, true, 1});
  position->BuildPatterns();
  TLoosePattern& p = *position->PatternAt(0, 0);
  ASSERT_EQ(p.AllAreas().size(), 1u);
  EXPECT_EQ(p.AllAreas().front()->EyeStatus(), TEyeStatus::ESOneSemi);
  EXPECT_EQ(FirstVerdict(p), (Verdict{LSNotClear, 1, 1}));
  // Later readings go by the recorded counts: one eye and one half eye, with no second area whose
  // dragons could share few liberties with it, read as live.
  EXPECT_EQ(p.Live(), LSLive);
}

TEST(PatternLive, ForcedVerdicts) {
  auto position = PatternPosition(test::NineLines({".O.OX", "OOOOX", "XXXXX"}));
  TLoosePattern& twoEyes = *position->PatternAt(1, 0);
  twoEyes.ForceSetLiveStatus(LSDead);
  EXPECT_EQ(twoEyes.Live(), LSDead);  // never computed: two eyes do not matter
  EXPECT_EQ(twoEyes.Eyes(), 0);
  EXPECT_EQ(twoEyes.Live(), LSDead);

  auto again = PatternPosition(test::NineLines({"..OX", "OOOX", "XXXX"}));
  TLoosePattern& oneEye = *again->PatternAt(2, 0);
  oneEye.ForceSetEye();
  EXPECT_EQ(oneEye.Eyes(), 1);
  EXPECT_EQ(oneEye.Live(), LSNotClear);  // decided without reading the areas
  EXPECT_EQ(oneEye.Semis(), 0);
}

TEST(PatternLive, AlwaysDefect) {
  // One dragon: no defect to find.
  auto single = PatternPosition(test::NineLines({"..OX", "OOOX", "XXXX"}));
  EXPECT_FALSE(single->PatternAt(2, 0)->AlwaysDefect());
  // Black's two stones reach four liberties through their link point: no defect.
  auto reach = PatternPosition(R"(
      . . . . . . .
      . . . . . . .
      . . O . O . .
      . O X . X O .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  TLoosePattern& two = *reach->PatternAt(2, 3);
  EXPECT_EQ(two.ActualQiFromDragon(nullptr), 4);
  EXPECT_FALSE(two.AlwaysDefect());
  // Closed in further, one of black's two stones is in atari: its liberty is the only kill
  // point, and filling it leaves black one liberty.
  auto shortOf = PatternPosition(R"(
      . . . . . . .
      . . . . . . .
      . . O O O . .
      . O X . X O .
      . . O O . O .
      . . . . O . .
      . . . . . . .)");
  TLoosePattern& atari = *shortOf->PatternAt(2, 3);
  EXPECT_LT(atari.ActualQiFromDragon(nullptr), 4);
  EXPECT_TRUE(atari.AlwaysDefect());
}

TEST(PatternLive, CornerGroupsBesideGnuGo) {
  const std::string gnugo = test::FindGnuGo();
  if (gnugo.empty()) GTEST_SKIP() << "GNU Go is not installed";
  test::GtpEngine engine(gnugo, {"--mode", "gtp", "--chinese-rules", "--level", "0"}, std::chrono::seconds(60));
  for (const Fixture& f : kFixtures) {
    const std::string diagram = test::NineLines(f.rows);
    const auto stone = FirstWhiteStone(f.rows);
    const std::string status = test::GnuGoStatus(engine, diagram, stone);
    EXPECT_EQ(status, f.gnugo) << f.name;
    // On these clear-cut groups a live pattern is GNU Go's "alive" and an unclear one its "dead".
    auto position = PatternPosition(diagram);
    const TLiveStatus live = position->PatternAt(stone.first, stone.second)->Live();
    EXPECT_EQ(live == LSLive, status == "alive") << f.name;
  }
}

}  // namespace
}  // namespace qz
