/*
 * Checks the SGF writer against an independent reader. A record text is converted, written to a
 * temporary file and loaded by GNU Go over GTP, and then the engine is asked for the board size
 * and the stones of each colour. The engine has to be installed, or the test fails at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "printer/legacy_sgf.h"
#include "record/print/tests/print_test_support.h"
#include "record/testing/gtp_engine.h"

namespace qz::legacy_sgf {
namespace {

// A set makes the comparison independent of the order in which the engine lists the points.
std::set<std::string> Stones(test::GtpEngine& engine, const std::string& colour) {
  std::istringstream words(engine.Command("list_stones " + colour));
  std::set<std::string> stones;
  for (std::string word; words >> word;) stones.insert(word);
  return stones;
}

// GNU Go reads what the writer writes: handicap stones, moves, a pass, and values holding "]"
// and "\" (a value closed early would make it read an empty board).
TEST(LegacySgfAgainstGnuGo, LoadsHandicapMovesAndEscapedValues) {
  const std::string gnugo = test::FindGnuGo();
  ASSERT_FALSE(gnugo.empty()) << "GNU Go is not installed (gnugo, installed by ./dev setup)";
  const std::string text =
      test::PrintText({.date = "2021]03", .white = "white]x", .black = "black\\y[5d]", .match = "match]", .result = "W+R]"},
                      "B[Z4];W[CC];B[WW];W[SS]<C a]b\\/C>;B[KK];");
  // The process id keeps test processes running at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qz_legacy_sgf_" + std::to_string(::getpid()) + ".sgf");
  std::ofstream(file, std::ios::binary) << SgfFromRecordText(text, 19) << "\r\n";

  test::GtpEngine engine(gnugo, {"--mode", "gtp", "--level", "0"}, std::chrono::seconds(20));
  const test::GtpEngine::Reply loaded = engine.Send("loadsgf " + file.string());
  // Removed before the assertion, so a failed load leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(loaded.ok) << loaded.text;
  EXPECT_EQ(engine.Command("query_boardsize"), "19");
  // Z4 gives the four corner stones and KK gives K10; the pass WW adds none. Rows count from the
  // top, so white's CC is C17 (20 - 3) and SS is S2.
  EXPECT_EQ(Stones(engine, "black"), (std::set<std::string>{"D4", "D16", "Q4", "Q16", "K10"}));
  EXPECT_EQ(Stones(engine, "white"), (std::set<std::string>{"C17", "S2"}));
}

}  // namespace
}  // namespace qz::legacy_sgf
