// Oracle tests of the SGF reader against GNU Go: the final position of the main line, replayed
// from the imported record text on the rules board, must be the position GNU Go shows for the
// same SGF. Files come from other programs (QZ_SHARED_DATA/sgf) and from random games that GNU
// Go judges move by move and this harness writes as SGF in the many forms other programs use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <span>
#include <sstream>

#include "platform/tests/shared_data.h"
#include "platform/file_io.h"
#include "record/rules/main_line_replay.h"
#include "record/sgf/sgf_import.h"
#include "record/text/record_text_writer.h"
#include "record/testing/board_diagram.h"
#include "record/testing/gnugo_games.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

using test::EngineBoard;
using test::GtpEngine;
using test::GameMove;
using test::StartGnuGo;
using test::StoneDiagram;

// The sgf letters of 1-based board coordinates.
std::string SgfPoint(int column, int row) {
  return {static_cast<char>('a' + column - 1), static_cast<char>('a' + row - 1)};
}

// ---------------------------------------------------------------------------------------------
// Files of other programs.

// Whether the file names a game other than Go (GM other than 1): its moves mean nothing on a
// Go board, to us or to GNU Go.
bool IsOtherGame(const std::string& file) {
  const std::string text = ReadWholeFile(file);
  const std::size_t at = text.find("GM[");
  return at != std::string::npos && text.compare(at, 5, "GM[1]") != 0;
}

class SgfFilesAgainstGnuGo : public ::testing::TestWithParam<std::string> {};

TEST_P(SgfFilesAgainstGnuGo, FinalPositionsAgree) {
  const auto data = test::FindSharedData("sgf/" + GetParam());
  if (!data) GTEST_SKIP() << data.missing;
  const fs::path& folder = data.path;
  int compared = 0;
  int refused = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".sgf") continue;
    const std::string file = entry.path().string();
    const SgfImportResult result = ImportSgfFile(file);
    ASSERT_EQ(result.error, "") << file;
    if (IsOtherGame(file)) continue;
    // One engine a file: GNU Go ends itself on files it cannot read (UTF-16, other games).
    TSqureBoard expected;
    try {
      GtpEngine engine = StartGnuGo();
      if (!engine.Send("loadsgf " + file).ok) {
        ++refused;
        continue;
      }
      expected = EngineBoard(engine, result.boardSize);
    } catch (const std::runtime_error&) {
      ++refused;
      continue;
    }
    EXPECT_EQ(StoneDiagram(PlayMainLine(result.recordText, result.boardSize).board), StoneDiagram(expected)) << file;
    ++compared;
  }
  EXPECT_GT(compared, 0);
  EXPECT_LE(refused, 3) << "files GNU Go could not load";
}

INSTANTIATE_TEST_SUITE_P(Folders, SgfFilesAgainstGnuGo,
                         ::testing::Values("encodings", "gnugo-games/handtalk", "gnugo-games/kgs",
                                           "gnugo-games/nngs", "gnugo-games/olympiad2006"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                           return name;
                         });

// ---------------------------------------------------------------------------------------------
// Random games judged by GNU Go and written by the harness.

struct RandomGame {
  int side;
  std::uint32_t seed;
  int moves;
  int handicap;
};

// Plays a random legal game on GNU Go (about one move in twenty a pass); the handicap stones,
// the moves, and GNU Go's final position.
struct PlayedGame {
  std::vector<std::pair<int, int>> handicap;
  std::vector<GameMove> moves;
  TSqureBoard position;
};

PlayedGame PlayOnGnuGo(const RandomGame& game, std::mt19937& random) {
  GtpEngine engine = StartGnuGo();
  engine.Command("boardsize " + std::to_string(game.side));
  engine.Command("clear_board");
  PlayedGame played;
  if (game.handicap > 0) {
    std::istringstream vertices(engine.Command("fixed_handicap " + std::to_string(game.handicap)));
    for (std::string v; vertices >> v;) played.handicap.push_back(test::VertexPoint(v, game.side));
  }
  for (int i = 0; i < game.moves; ++i) {
    const std::uint8_t colour = (i + (game.handicap > 0 ? 1 : 0)) % 2 == 0 ? 1 : 2;
    played.moves.push_back(test::PlayRandomMove(engine, colour, game.side, random));
  }
  played.position = EngineBoard(engine, game.side);
  return played;
}

// Writes the game as SGF the way assorted programs do: line breaks or none, blanks before
// values, identifiers of old files, passes as "" or "tt", comment-only and mark-only nodes, and
// variations whose first branch continues the game.
std::string WriteSgf(const RandomGame& game, const PlayedGame& played, std::mt19937& random) {
  const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  const bool oldNames = chance(30);
  const bool blanks = chance(30);
  const std::string lineBreak = chance(50) ? "\r\n" : chance(50) ? "\n" : "";
  const auto property = [&](const std::string& id, const std::string& oldId, const std::string& value) {
    return (oldNames ? oldId : id) + (blanks && chance(30) ? " " : "") + "[" + value + "]";
  };
  std::string sgf = "(;GM[1]FF[" + std::string(oldNames ? "3" : "4") + "]SZ[" + std::to_string(game.side) + "]";
  if (chance(50)) sgf += "C[Game record written by the test harness]";
  if (!played.handicap.empty()) {
    sgf += "HA[" + std::to_string(game.handicap) + "]" + (oldNames ? "AddBlack" : "AB");
    for (const auto& [column, row] : played.handicap) sgf += "[" + SgfPoint(column, row) + "]";
  }
  int openVariations = 0;
  for (const GameMove& move : played.moves) {
    sgf += lineBreak;
    if (chance(4)) sgf += ";" + property("C", "Comment", "a remark on the next move");
    if (chance(3)) sgf += ";" + property("TR", "TR", SgfPoint(1, 1));
    if (chance(3)) {
      sgf += "(";
      ++openVariations;
    }
    const std::string colour = move.colour == 1 ? "B" : "W";
    const std::string value = move.column == 0 ? (game.side <= 19 && chance(50) ? "tt" : "") : SgfPoint(move.column, move.row);
    sgf += ";" + property(colour, move.colour == 1 ? "Black" : "White", value);
  }
  // Each open variation closes with a side branch that must not change the main line.
  for (; openVariations > 0; --openVariations) sgf += ")(;B[" + SgfPoint(1, 2) + "];W[" + SgfPoint(2, 1) + "])";
  return sgf + ")" + lineBreak;
}

class SgfGamesFromGnuGo : public ::testing::TestWithParam<RandomGame> {};

TEST_P(SgfGamesFromGnuGo, ImportEndsInGnuGosPosition) {
  const RandomGame game = GetParam();
  std::mt19937 random(game.seed);
  const PlayedGame played = PlayOnGnuGo(game, random);
  const std::string sgf = WriteSgf(game, played, random);

  const SgfImportResult result = ImportSgfText(sgf);
  ASSERT_EQ(result.error, "") << sgf;
  EXPECT_EQ(result.boardSize, game.side);
  const MainLineEnd end = PlayMainLine(result.recordText, result.boardSize);
  EXPECT_EQ(StoneDiagram(end.board), StoneDiagram(played.position)) << sgf;
  // Every move is a node of the main line, the handicap stones one more that is no move.
  EXPECT_EQ(end.moves, game.moves);
  EXPECT_EQ(end.nodes, game.moves + (game.handicap > 0 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Games, SgfGamesFromGnuGo,
                         ::testing::Values(RandomGame{9, 1, 120, 0}, RandomGame{9, 2, 200, 2},
                                           RandomGame{13, 3, 250, 0}, RandomGame{13, 4, 300, 4},
                                           RandomGame{19, 5, 400, 0}, RandomGame{19, 6, 300, 9},
                                           RandomGame{7, 7, 150, 0}, RandomGame{19, 8, 250, 3}),
                         [](const auto& info) {
                           return "side" + std::to_string(info.param.side) + "_seed" + std::to_string(info.param.seed);
                         });

// ---------------------------------------------------------------------------------------------
// Small files whose main line ends where GNU Go's replay of the same file ends: the same stones
// and the same captures of each colour.

void ExpectSameEndAsGnuGo(std::span<const char* const> files) {
  test::TempFolder folder;
  for (const char* sgf : files) {
    SCOPED_TRACE(sgf);
    const std::string file = (folder / "game.sgf").string();
    ReplaceFile(file, sgf);
    const SgfImportResult result = ImportSgfText(sgf);
    ASSERT_EQ(result.error, "");
    const MainLineEnd end = PlayMainLine(result.recordText, result.boardSize);

    GtpEngine engine = StartGnuGo();
    ASSERT_TRUE(engine.Send("loadsgf " + file).ok);
    EXPECT_EQ(StoneDiagram(end.board), StoneDiagram(EngineBoard(engine, result.boardSize)));
    EXPECT_EQ(std::to_string(end.whiteTaken), engine.Command("captures black"));
    EXPECT_EQ(std::to_string(end.blackTaken), engine.Command("captures white"));
  }
}

// ---------------------------------------------------------------------------------------------
// Moves that take their own group's last liberty. GNU Go refuses them when asked to play, but
// replays them from a file: the group leaves the board and counts as captured by the opponent.

TEST(SgfSelfCaptureAgainstGnuGo, GroupLeavesTheBoardAndIsCounted) {
  const char* const files[] = {
      "(;SZ[5];B[ab];B[ba];W[aa])",
      "(;SZ[5];B[ca];B[cb];B[ac];B[bc];W[aa];W[ba];W[ab];W[bb];B[ee])",
      "(;SZ[5];B[ba];W[aa];B[ab];W[ee];W[bb];W[ca];W[ac];B[aa])",
      // The freed point is played again, and a later capture adds to the count.
      "(;SZ[9];B[ab];B[ba];W[aa];W[ee];B[aa];W[ac];W[bb];W[ca];B[ii])",
      "(;SZ[19]AB[ar][bs]AW[cs][br];W[as];B[aq];W[dd])",
  };
  ExpectSameEndAsGnuGo(files);
}

// ---------------------------------------------------------------------------------------------
// Nodes that hold setup stones and a move: the setup stones go first, so a move can capture
// them, and a setup stone can never capture the move of its own node. (GNU Go takes a node's
// properties in file order, so these files write the setup stones first; the import puts them
// first wherever they stand, see sgf_import_test.)

TEST(SgfSetupAndMoveInOneNodeAgainstGnuGo, SetupStonesGoFirst) {
  const char* const files[] = {
      // The move fills the last liberty of the white setup stone beside it and captures it.
      "(;SZ[9]AW[ab]AB[ca][bb];AW[ba]B[aa])",
      "(;SZ[9]AB[ab]AW[ca][bb];AB[ba]W[aa])",
      // Setup stones of both colours that close round a stone, then a move elsewhere.
      "(;SZ[9];B[ee];AW[de][ed][fe]AB[cc]W[ef];B[gg])",
      // Setup stones and a move in the root.
      "(;SZ[9]AB[cc][gg]W[ee];B[ce])",
      // Rectangles of setup stones, written twice.
      "(;SZ[9]AB[aa:cc]AW[dd:ee]AB[cc:aa]AW[ed:de][ff];W[gg])",
  };
  ExpectSameEndAsGnuGo(files);
}

// ---------------------------------------------------------------------------------------------
// Variations at the root: each is a line of its own from the start position, which must end
// where GNU Go ends that variation given alone.

TEST(SgfRootVariationsAgainstGnuGo, EachTopLevelLineEndsAsGnuGosVariation) {
  const struct {
    std::string root;
    std::vector<std::string> variations;
  } cases[] = {
      {"(;SZ[9]", {";B[aa];W[cc]", ";B[bb];W[dd]"}},
      {"(;SZ[9]C[root]", {";B[ba];W[aa];B[ab];W[ee]", ";B[ee];W[ec](;B[dc])(;B[fc];W[dc])", ";W[gg];B[hh]"}},
      {"(;GM[1]SZ[13]", {";C[note](;B[dd];W[jj])(;B[jd];W[dj])", ";B[gg]"}},
  };
  test::TempFolder folder;
  for (const auto& c : cases) {
    std::string sgf = c.root;
    for (const std::string& variation : c.variations) sgf += "(" + variation + ")";
    sgf += ")";
    SCOPED_TRACE(sgf);
    const SgfImportResult result = ImportSgfText(sgf);
    ASSERT_EQ(result.error, "");
    TAliasQipu record;
    ASSERT_FALSE(record.LoadFromString(result.recordText));
    // A variation that opens with a node without stones hands on its own branches.
    std::vector<std::string> lines;
    for (const std::string& variation : c.variations) {
      if (variation.starts_with(";C[note]")) {
        lines.push_back(";B[dd];W[jj]");
        lines.push_back(";B[jd];W[dj]");
      } else {
        lines.push_back(variation);
      }
    }
    ASSERT_EQ(record.Content().Count(), static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string file = (folder / ("line" + std::to_string(i) + ".sgf")).string();
      ReplaceFile(file, c.root + lines[i] + ")");
      GtpEngine engine = StartGnuGo();
      ASSERT_TRUE(engine.Send("loadsgf " + file).ok);
      const std::string line = SGFStr(*record.Content().Item(static_cast<int>(i)));
      EXPECT_EQ(StoneDiagram(PlayMainLine(line, result.boardSize).board),
                StoneDiagram(EngineBoard(engine, result.boardSize)))
          << "line " << i << ": " << line;
    }
  }
}

}  // namespace
}  // namespace qz
