// Oracle test of the SGF writer against GNU Go: random legal games chosen by GNU Go are kept as a
// record (start position or handicap, comments, marks, variations and a reference line), the
// record is saved as an SGF file, and GNU Go must load that file to the position of the game it
// played and to the position the rules board replays from the record.
#include <gtest/gtest.h>

#include <random>

#include "record/game/alias_qipu.h"
#include "record/rules/main_line_replay.h"
#include "record/rules/rules_board.h"
#include "record/testing/board_diagram.h"
#include "record/testing/gnugo_games.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

using test::EngineBoard;
using test::GtpEngine;
using test::GtpVertex;
using test::StoneDiagram;

struct WrittenGame {
  int side;
  std::uint32_t seed;
  int moves;
  int handicap;     // a handicap node of that many stones first; 0 for none
  int setupStones;  // stones of the start position tried; 0 for none
};

std::string PointLetters(int column, int row) { return BoardIndexToLetter(column) + BoardIndexToLetter(row); }

// The start position: stones apart from each other on random points, so that they capture
// nothing in any order; each is played on GNU Go as well.
void AddStartPosition(const WrittenGame& game, TAliasQipu& record, GtpEngine& engine, std::mt19937& random) {
  TSqureBoard taken = MakeSqureBoard(game.side + 2);  // one line of margin on each side
  for (int i = 0; i < game.setupStones; ++i) {
    const int column = 1 + static_cast<int>(random() % game.side);
    const int row = 1 + static_cast<int>(random() % game.side);
    const auto at = [&](int c, int r) { return taken[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; };
    if (at(column, row) + at(column - 1, row) + at(column + 1, row) + at(column, row - 1) + at(column, row + 1) > 0)
      continue;
    const std::uint8_t colour = i % 2 == 0 ? 1 : 2;
    taken[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = colour;
    record.AddCurrentShape(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), colour);
    engine.Command(std::string(colour == 1 ? "play black " : "play white ") + GtpVertex(column, row, game.side));
  }
  record.AddCurrentComment("Start position [test]");
  record.AddCurrentGraph("0" + PointLetters(1, 1));
}

// The handicap node, and on GNU Go the stones the rules board places for it (none under 10
// lines).
void AddHandicap(const WrittenGame& game, TAliasQipu& record, GtpEngine& engine) {
  record.AddToLast("B[Z" + std::to_string(game.handicap) + "]");
  TaliasRealBoard board(game.side);
  board.inStep(game.handicap, kHandicapRow, 1, kReplayWay);
  for (int y = 0; y < game.side; ++y)
    for (int x = 0; x < game.side; ++x)
      if (board.At(x, y) == 1) engine.Command("play black " + GtpVertex(x + 1, y + 1, game.side));
}

// Side lines that must not change what a reader following the first branches sees.
void AddVariationsAndReference(const WrittenGame& game, TAliasQipu& record, std::mt19937& random) {
  const TSteps* main = record.Content().Item(0);
  for (int i = 0; i < game.moves / 20 && main->Count() > 1; ++i) {
    TStepNode* node = main->getCurrentStepNode(1 + static_cast<int>(random() % (main->Count() - 1)));
    record.SetCurrentStep(node);
    const std::uint8_t colour = node->GetColor() == 1 ? 2 : 1;
    record.AddStep(static_cast<std::uint8_t>(1 + random() % game.side), static_cast<std::uint8_t>(1 + random() % game.side),
                   colour);
    record.AddStep(1, 1, colour == 1 ? 2 : 1);
  }
  record.CreateRef();
  record.AddToLast("W[AB]");
  record.SwitchToMain();
}

class SgfWriterAgainstGnuGo : public ::testing::TestWithParam<WrittenGame> {};

TEST_P(SgfWriterAgainstGnuGo, GnuGoLoadsTheWrittenGame) {
  const WrittenGame game = GetParam();
  std::mt19937 random(game.seed);
  GtpEngine engine = test::StartGnuGo();
  engine.Command("boardsize " + std::to_string(game.side));
  engine.Command("clear_board");

  TAliasQipu record;
  record.BoardSize = game.side;
  record.BPlayer = "黑 [Black]";
  record.WPlayer = R"(白\White)";
  record.MatchResult = "W+R";
  if (game.setupStones > 0) AddStartPosition(game, record, engine, random);
  if (game.handicap > 0) AddHandicap(game, record, engine);
  for (int i = 0; i < game.moves; ++i) {
    const std::uint8_t colour = (i + (game.handicap > 0 ? 1 : 0)) % 2 == 0 ? 1 : 2;
    const test::GameMove move = test::PlayRandomMove(engine, colour, game.side, random);
    const std::string point = move.column == 0 ? "WW" : PointLetters(move.column, move.row);
    TStepNode* node = record.AddToLast(std::string(colour == 1 ? "B[" : "W[") + point + "]");
    ASSERT_NE(node, nullptr);
    if (random() % 8 == 0) node->Comment = "move " + std::to_string(i + 1) + R"( \ [a] ( ; ))";
    if (random() % 8 == 0) node->SetGraph("a" + PointLetters(2, 2));
  }
  const TSqureBoard played = EngineBoard(engine, game.side);
  AddVariationsAndReference(game, record, random);

  test::TempFolder folder;
  const std::string file = (folder / "game.sgf").string();
  record.SaveToSgfFile(file);
  GtpEngine reader = test::StartGnuGo();
  ASSERT_TRUE(reader.Send("loadsgf " + file).ok) << record.SaveToSGFString();
  const std::string loaded = StoneDiagram(EngineBoard(reader, game.side));
  EXPECT_EQ(loaded, StoneDiagram(played)) << record.SaveToSGFString();
  EXPECT_EQ(loaded, StoneDiagram(PlayFirstLine(record).board)) << record.SaveToSGFString();
}

INSTANTIATE_TEST_SUITE_P(Games, SgfWriterAgainstGnuGo,
                         ::testing::Values(WrittenGame{9, 1, 120, 0, 0}, WrittenGame{9, 2, 120, 2, 0},
                                           WrittenGame{9, 3, 100, 0, 8}, WrittenGame{13, 4, 200, 4, 0},
                                           WrittenGame{13, 5, 200, 9, 0}, WrittenGame{13, 6, 150, 0, 14},
                                           WrittenGame{19, 7, 300, 9, 0}, WrittenGame{19, 8, 300, 3, 0},
                                           WrittenGame{19, 9, 250, 0, 30}, WrittenGame{11, 10, 150, 5, 0},
                                           WrittenGame{10, 11, 150, 4, 0}),
                         [](const auto& info) {
                           return "side" + std::to_string(info.param.side) + "_seed" + std::to_string(info.param.seed);
                         });

// Moves that carry setup stones (position edits at a move): GNU Go must load the written file
// to the position the record replays to, and count the captures its moves make. Stones that
// setup stones take off are written as emptied points (AE), which no reader counts as captures;
// GNU Go applies no AE and puts no setup stone over another, so it keeps showing those stones.
TEST(SgfWriterAgainstGnuGo, MovesWithSetupStones) {
  const struct {
    int side;
    const char* recordText;
    bool movesCapture;     // every capture of the replay is made by a move, which GNU Go counts
    const char* gnugoKeeps;  // stones (colour letter, column, row) the record took off, which GNU Go keeps
  } cases[] = {
      // Black's move at B1 takes white A1; the setup stones stand elsewhere.
      {9, "B[AB];W[AA];B[BAWCCBEE];", true, ""},
      // A two-stone capture by a move whose setup stones are of both colours.
      {19, "W[DD];W[DE];B[CD];B[CE];B[ED];B[EE];B[DC];B[DFWQQBPPWCC];W[QP];", true, ""},
      // A setup stone on the move's own point, and a pass with setup stones.
      {9, "B[CCWCCBDD];W[WWBEE];B[FF];", true, ""},
      // A lone setup stone, and one on a point the replay finds occupied.
      {9, "W[BBWBB];B[AA];W[CC];", true, ""},
      {19, "B[DD];W[EEWDD];B[QQ];", true, ""},
      // Setup stones that take a stone's last liberty after the move is played.
      {9, "W[AA];B[ABBBA];W[EE];", false, "WAA"},
      {19, "W[CC];B[AABBCBDCBCBBCD];W[QQ];", false, "WCC"},
      {9, "W[AA];B[WWBBABAB];W[EE];", false, "WAA"},
      // A setup stone on the point the move emptied covers the stone taken there.
      {9, "B[AB];W[AA];B[BAWCCBAA];W[EE];", false, "WAA"},
  };
  test::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recordText);
    TAliasQipu record;
    record.BoardSize = c.side;
    record.LoadFromString(c.recordText);
    const std::string file = (folder / "setup.sgf").string();
    record.SaveToSgfFile(file);
    const MainLineEnd end = PlayFirstLine(record);
    TSqureBoard shown = end.board;
    const std::string_view kept = c.gnugoKeeps;
    for (std::size_t i = 0; i + 3 <= kept.size(); i += 3) {
      const auto row = static_cast<std::size_t>(BoardLetterToIndex(kept[i + 2]) - 1);
      const auto column = static_cast<std::size_t>(BoardLetterToIndex(kept[i + 1]) - 1);
      shown[row][column] = kept[i] == 'B' ? 1 : 2;
    }

    GtpEngine reader = test::StartGnuGo();
    ASSERT_TRUE(reader.Send("loadsgf " + file).ok) << record.SaveToSGFString();
    EXPECT_EQ(StoneDiagram(EngineBoard(reader, c.side)), StoneDiagram(shown)) << record.SaveToSGFString();
    EXPECT_EQ(reader.Command("captures black"), c.movesCapture ? std::to_string(end.whiteTaken) : "0")
        << record.SaveToSGFString();
    EXPECT_EQ(reader.Command("captures white"), c.movesCapture ? std::to_string(end.blackTaken) : "0")
        << record.SaveToSGFString();
  }
}

}  // namespace
}  // namespace qz
