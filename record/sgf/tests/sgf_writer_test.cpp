// SGF writer: point letters, escapes, handicap layouts, setup stones and marks; the record's SGF
// text and file byte for byte; files written here read back by the SGF reader to the same
// position.
#include "record/sgf/sgf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "platform/file_io.h"
#include "record/game/alias_qipu.h"
#include "record/rules/main_line_replay.h"
#include "record/record_error.h"
#include "record/rules/rules_board.h"
#include "record/sgf/sgf_import.h"
#include "record/sgf/sgf_lexer.h"
#include "record/sgf/sgf_parser.h"
#include "record/testing/board_diagram.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

using test::StoneDiagram;
using test::TempFolder;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The root a record of size lines writes without header texts and start position.
std::string Header(int size) { return "(;CA[utf-8]SZ[" + std::to_string(size) + "]\r\n"; }

void Load(TAliasQipu& record, std::string_view recordText, int size) {
  record.BoardSize = size;
  record.LoadFromString(recordText);
}

// ---------------------------------------------------------------------------------------------
// The routines of single points, texts and nodes.

TEST(SgfWriterRoutines, PointLettersKeepTheirIndexAndNeverGiveNul) {
  const std::string_view board = "ABCDEFGHJKLMNOPQRSTUV";
  for (std::size_t i = 0; i < board.size(); ++i) {
    const char sgf = static_cast<char>('a' + i);
    EXPECT_EQ(BoardLetterToSgfLetter(board[i]), sgf) << board[i];
    EXPECT_EQ(BoardLetterToSgfLetter(static_cast<char>(board[i] - 'A' + 'a')), sgf) << board[i];
    // The size does not change a row letter; rows are not mirrored.
    EXPECT_EQ(BoardRowToSgfLetter(board[i], 9), sgf) << board[i];
  }
  // W is the letter of the pass point "WW".
  EXPECT_EQ(BoardLetterToSgfLetter('W'), 't');
  EXPECT_EQ(BoardRowToSgfLetter('w', 19), 't');
  for (const char none : {'I', 'i', 'X', 'Z', '0', '[', ' ', '\0'}) {
    EXPECT_EQ(BoardLetterToSgfLetter(none), std::nullopt) << static_cast<int>(none);
    EXPECT_EQ(BoardRowToSgfLetter(none, 19), std::nullopt) << static_cast<int>(none);
  }
}

TEST(SgfWriterRoutines, EscapePrecedesBackslashAndClosingBracketOnly) {
  EXPECT_EQ(EscapeSgfText(""), "");
  EXPECT_EQ(EscapeSgfText(R"(a]b\c)"), R"(a\]b\\c)");
  EXPECT_EQ(EscapeSgfText(R"(\])"), R"(\\\])");
  EXPECT_EQ(EscapeSgfText("[x] : ; ( ) 黑\n"), "[x\\] : ; ( ) 黑\n");
}

TEST(SgfWriterRoutines, HandicapStonesAreThoseTheBoardPlacesForItsSize) {
  const struct {
    int size;
    int count;
    std::string sgf;
  } cases[] = {
      // 19 lines: the fixed layouts in their fixed order.
      {19, 2, "AB[pp][dd]"},
      {19, 3, "AB[pp][dd][pd]"},
      {19, 4, "AB[pp][dd][pd][dp]"},
      {19, 5, "AB[pp][dd][pd][dp][jj]"},
      {19, 6, "AB[pp][dd][pd][dp][dj][pj]"},
      {19, 7, "AB[pp][dd][pd][dp][dj][pj][jj]"},
      {19, 8, "AB[pp][dd][pd][dp][dj][pj][jp][jd]"},
      {19, 9, "AB[pp][dd][pd][dp][dj][pj][jp][jd][jj]"},
      // The board places one stone for a count of 1 and none for 0 or more than 9.
      {19, 1, "AB[pp]"},
      {19, 0, ""},
      {19, 10, ""},
      // Other sizes: the fourth line from each side and the middle line of that board.
      {13, 4, "AB[jj][dd][jd][dj]"},
      {13, 9, "AB[jj][dd][jd][dj][dg][jg][gj][gd][gg]"},
      {11, 5, "AB[hh][dd][hd][dh][ff]"},
      {10, 4, "AB[gg][dd][gd][dg]"},
      {21, 8, "AB[rr][dd][rd][dr][dk][rk][kr][kd]"},
      // No stones on boards under 10 lines, nor for 5 to 9 stones on an even number of lines.
      {9, 2, ""},
      {7, 4, ""},
      {10, 5, ""},
      {20, 9, ""},
      {0, 4, ""},
      {22, 4, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HandicapSetupSgf(c.size, c.count), c.sgf) << c.size << " " << c.count;
}

// Item texts and the SGF they give.
struct ItemsCase {
  std::string items;
  std::string sgf;
};

TEST(SgfWriterRoutines, SetupStonesAndMarks) {
  const ItemsCase setup[] = {
      {"", ""},
      {"WCCBDD", "AB[dd]AW[cc]"},
      // Items are read upper-cased; other colours, letters without SGF letters, cut-off items
      // and a second stone on a point are left out.
      {"wccbddbee", "AB[dd][ee]AW[cc]"},
      {"XDDBIDWCCBA0", "AW[cc]"},
      {"BDDWDDBDD", "AB[dd]"},
      {"BDDWE", "AB[dd]"},
      // Columns and rows U and V of 20 and 21 lines.
      {"BUVWVU", "AB[tu]AW[ut]"},
  };
  for (const auto& c : setup) EXPECT_EQ(ShapeToSgfSetup(c.items, 19), c.sgf) << c.items;

  const ItemsCase marks[] = {
      {"", ""},
      {"0DD2EEaFF", "CR[dd]LB[ff:A]"},
      // Fixed property order; upright crosses (2) and stars (5) have no SGF mark.
      {"zAA5BB4CC3DD2EE1FF0GGbHH", "CR[gg]TR[ff]MA[dd]SQ[cc]LB[aa:Z][hh:B]"},
      {"0dd0ee", "CR[dd][ee]"},
      {"ZAA9BB0DI0D", ""},
      {"1UV", "TR[tu]"},
  };
  for (const auto& c : marks) EXPECT_EQ(GraphToSgfMarks(c.items, 19), c.sgf) << c.items;
}

// ---------------------------------------------------------------------------------------------
// The record's SGF text.

TEST(SgfWriterFile, PartExampleByteForByte) {
  TempFolder folder;
  TAliasQipu record;
  Load(record, "B[DQ];W[QD];", 19);
  record.SaveToSgfFile(folder / "game.sgf");
  EXPECT_EQ(ReadWholeFile(folder / "game.sgf"),
            std::string(kBom) + "(;CA[utf-8]SZ[19]QZGT[0]\r\n;B[dp];W[pd])\r\n");
  EXPECT_EQ(record.SaveToSGFString(), "(;CA[utf-8]SZ[19]\r\n;B[dp];W[pd])");

  // The game type is the edit type's ordinal; further top-level lines make every line a
  // variation of the one root.
  record.QipuType = TEditType::teSihuo;
  record.CreateRef();
  record.AddToLast("W[CC]");
  record.SaveToSgfFile(folder / "game.sgf");
  EXPECT_EQ(ReadWholeFile(folder / "game.sgf"),
            std::string(kBom) + "(;CA[utf-8]SZ[19]QZGT[2]\r\n(;B[dp];W[pd])\r\n(;B[dp];W[cc]))\r\n");
}

TEST(SgfWriterFile, EmptyRecordAndUnwritablePath) {
  TempFolder folder;
  TAliasQipu record;
  record.BoardSize = 13;
  // An empty record is a game tree of its board with nothing on it, which readers take.
  record.SaveToSgfFile(folder / "empty.sgf");
  EXPECT_EQ(ReadWholeFile(folder / "empty.sgf"), std::string(kBom) + "(;CA[utf-8]SZ[13]QZGT[0])\r\n");
  EXPECT_EQ(record.SaveToSGFString(), "(;CA[utf-8]SZ[13])");
  const SgfImportResult empty = ImportSgfFile((folder / "empty.sgf").string());
  EXPECT_EQ(empty.error, "");
  EXPECT_EQ(empty.boardSize, 13);

  Load(record, "B[DD];", 19);
  EXPECT_THROW(record.SaveToSgfFile(folder / "no such folder" / "game.sgf"), RecordError);
  EXPECT_THROW(record.SaveToSgfFile(folder.Path()), RecordError);
}

struct EdgeCase {
  const char* what;
  int size;
  std::string recordText;
  std::string sgf;  // after Header(size)
};

TEST(SgfWriterRecord, EdgeCases) {
  const EdgeCase cases[] = {
      {"a pass", 19, "B[DD];W[WW];", ";B[dd];W[])"},
      {"handicap of 4 stones", 19, "B[Z4];W[CC];", ";HA[4]AB[pp][dd][pd][dp];W[cc])"},
      {"handicap of 1 stone: the stone the board places", 19, "B[Z1];W[CC];", ";HA[1]AB[pp];W[cc])"},
      {"comment with a closing bracket and a backslash", 19, R"(B[DD]<C  a]b\c /C>;)", R"(;B[dd]C[a\]b\\c]))"},
      {"blank comment", 19, "B[DD]<C   /C>;", ";B[dd])"},
      // A node's own stone with setup stones is a node of setup stones: all of them are
      // written as setup stones, the own stone's colour first, and no move.
      {"setup stone and own stone", 19, "B[DDWCC];", ";AB[dd]AW[cc])"},
      {"white own stone", 19, "W[CCBDDWEE];", ";AW[cc][ee]AB[dd])"},
      {"setup stones on the own stone's point and beside it", 19, "W[DDBDDBCCWEE];B[FF]<C c/C>;",
       ";AW[dd][ee]AB[cc];B[ff]C[c])"},
      {"setup stones with a comment and variations", 19, "B[AA];W[BBBCC]<C w/C><V W[DD]; /V>;B[EE];",
       ";B[aa];AW[bb]AB[cc]C[w]\r\n(;B[ee])\r\n(;W[dd]))"},
      {"a lone setup stone", 9, "W[BBWBB];B[AA];W[CC];", ";AW[bb];B[aa];W[cc])"},
      // Only where the node's own stone captures, as the replay plays it before its setup
      // stones, is it a move: setup and move properties never share a node, so the setup stones
      // come first in a node of their own, one on the move's point left out.
      {"own stone that captures", 9, "B[AB];W[AA];B[BAWCCBEEWBA];", ";B[ab];W[aa];AB[ee]AW[cc];B[ba])"},
      // Setup stones capture nothing in SGF: a stone the replay took off is emptied (AE).
      {"setup stone that captures", 9, "W[AA];B[ABBBA];W[EE];", ";W[aa];AB[ab][ba]AE[aa];W[ee])"},
      {"setup stones that capture beside an own stone that does not", 19, "W[CC];B[AABBCBDCBCBBCD];W[QQ];",
       ";W[cc];AB[aa][bc][dc][cb][cd]AE[cc];W[pp])"},
      {"a pass whose setup stones capture", 9, "W[AA];B[WWBBABAB];", ";W[aa];AB[ba][ab]AE[aa];B[])"},
      // Each line is told from its own position: here both capture, each in its own way.
      {"captures in a variation and after it", 9, "W[AA]<V B[AB];W[EE];B[BAWCC]; /V>;B[EE];W[FF];B[ABBBA];",
       ";W[aa]\r\n(;B[ee];W[ff];AB[ab][ba]AE[aa])\r\n(;B[ab];W[ee];AW[cc];B[ba]))"},
      // A stone the replay refuses (its point occupied) or takes off again is not written: SGF
      // would cover the stone on the point, or show one the record does not.
      {"setup stone on an occupied point", 19, "B[DD];W[EEWDD];B[QQ];", ";B[dd];AW[ee];B[pp])"},
      {"own stone on an occupied point", 19, "B[DD];W[DDWEE];", ";B[dd];AW[ee])"},
      {"setup stone without a liberty", 9, "B[ABBBAWAA];", ";AB[ab][ba])"},
      // A setup stone on the point the own stone emptied covers the captured stone in SGF, which
      // then counts no capture: the node is written as setup stones, its own stone first.
      {"setup stone on a captured point", 9, "B[AB];W[AA];B[BAWCCBAA];", ";B[ab];W[aa];AB[ba][aa]AW[cc])"},
      {"marks", 19, "B[AA]<T 0DD2EEaFF/T>;", ";B[aa]CR[dd]LB[ff:A])"},
      {"A-B-C-D, variations at B and C", 19, "B[AA];W[BB]<V B[CC]; /V>;B[DD]<V W[EE]; /V>;W[FF];",
       ";B[aa];W[bb]\r\n(;B[dd]\r\n(;W[ff])\r\n(;W[ee]))\r\n(;B[cc]))"},
      {"variations of the first move", 19, "B[AA]<V W[CC]; /V><V W[DD];B[EE]; /V>;W[BB];",
       ";B[aa]\r\n(;W[bb])\r\n(;W[cc])\r\n(;W[dd];B[ee]))"},
      // Top-level lines are variations of the root, the main line first.
      {"main, solution and reference lines", 19, "B[AA];W[BB];\r\n<M B[AA];W[CC];/M>\r\n<R B[AA];W[DD];/R>\r\n",
       "(;B[aa];W[bb])\r\n(;B[aa];W[cc])\r\n(;B[aa];W[dd]))"},
      {"an empty line among them is left out", 19, "B[AA];\r\n<R /R>\r\n<R W[DD];/R>\r\n",
       "(;B[aa])\r\n(;W[dd]))"},
      {"handicap on 13 lines", 13, "B[Z4];W[CC];", ";HA[4]AB[jj][dd][jd][dj];W[cc])"},
      {"handicap on 9 lines: the board places none", 9, "B[Z2];W[CC];", ";W[cc])"},
      {"stoneless handicap keeps its comment and variations", 9, "B[Z2]<C two/C><V W[DD]; /V>;W[CC];",
       ";C[two]\r\n(;W[cc])\r\n(;W[dd]))"},
      {"21 lines", 21, "B[UV];W[VU];B[TT];", ";B[tu];W[ut];B[ss])"},
      {"20 lines, setup stones", 20, "B[UUWTU];", ";AB[tt]AW[st])"},
  };
  for (const EdgeCase& c : cases) {
    TAliasQipu record;
    Load(record, c.recordText, c.size);
    EXPECT_EQ(record.SaveToSGFString(), Header(c.size) + c.sgf) << c.what;
  }
}

TEST(SgfWriterRecord, NodesBuiltInMemory) {
  const struct {
    const char* what;
    std::function<void(TAliasQipu&)> build;
    std::string sgf;  // after Header(19)
  } cases[] = {
      {"handicap of 10 stones writes nothing",
       [](TAliasQipu& r) {
         r.AddStep(10, kHandicapRow, 1);
         r.AddToLast("W[CC]");
       },
       ";W[cc])"},
      {"a pass keeps its setup stones",
       [](TAliasQipu& r) {
         r.AddToLast("B[DD]");
         r.AddToLast("W[WW]");
         r.AddCurrentShape(3, 3, 2);
       },
       ";B[dd];AW[cc];W[])"},
      {"marker nodes hold no stone",
       [](TAliasQipu& r) {
         r.AddToLast("B[DD]");
         r.AddStep(0, kMarkerRowX, 2)->Comment = "marker";
       },
       ";B[dd];C[marker])"},
      {"empty lines are no game trees",
       [](TAliasQipu& r) {
         r.Content().AddItem();
         r.Content().AddItem();
         r.AddToLast("B[DD]");
         r.Content().AddItem();
       },
       ";B[dd])"},
  };
  for (const auto& c : cases) {
    TAliasQipu record;
    record.BoardSize = 19;
    c.build(record);
    EXPECT_EQ(record.SaveToSGFString(), Header(19) + c.sgf) << c.what;
  }
}

TEST(SgfWriterRecord, RootCarriesHeaderTextsAndStartPosition) {
  TAliasQipu record;
  record.BoardSize = 13;
  record.BPlayer = "李 [昌]";
  record.WPlayer = R"(曹\薰铉)";
  record.MatchName = "名人战";
  record.MatchTime = "2024-05-01";
  record.MatchResult = "B+R";
  record.MatchLocation = "  ";
  record.CopyRight = "qz";
  record.AddCurrentShape(4, 4, 1);
  record.AddCurrentShape(10, 10, 2);
  record.AddCurrentComment("Black to play");
  record.AddCurrentGraph("1CC");
  const std::string root = R"((;CA[utf-8]SZ[13]PB[李 [昌\]]PW[曹\\薰铉]EV[名人战]DT[2024-05-01]RE[B+R]CP[qz])"
                           "AB[dd]AW[jj]C[Black to play]TR[cc]";
  // A start position without moves is a game of its own.
  EXPECT_EQ(record.SaveToSGFString(), root + ")");
  record.AddToLast("B[CD]");
  EXPECT_EQ(record.SaveToSGFString(), root + "\r\n;B[cd])");

  // The SGF reader gives the texts back unescaped.
  std::vector<TSGFLexeme> lexemes;
  TSGFGameTreeList trees;
  std::string error;
  LexSgf(record.SaveToSGFString(), lexemes, error);
  ParseSgf(lexemes, trees, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(trees.size(), 1u);
  std::map<std::string, std::string> values;
  for (const TSGFProperty& property : trees[0]->Nodes.at(0).Properties) values[property.Ident] = property.Values.at(0);
  EXPECT_EQ(values["PB"], record.BPlayer);
  EXPECT_EQ(values["PW"], record.WPlayer);
  EXPECT_EQ(values["EV"], record.MatchName);
  EXPECT_EQ(values.count("PC"), 0u);

  // A record whose size was never set is written for 19 lines.
  TAliasQipu unset;
  unset.AddToLast("B[DD]");
  EXPECT_EQ(unset.SaveToSGFString(), Header(19) + ";B[dd])");
}

// ---------------------------------------------------------------------------------------------
// Round trips through the SGF reader.

TEST(SgfWriterRoundTrip, RecordTextComesBack) {
  const struct {
    int size;
    std::string recordText;
    std::string imported;  // empty: the same text
  } cases[] = {
      {19, "B[DQ];W[QD];B[WW];W[CC];", ""},
      {19, R"(B[DD]<C a]b\c [x]/C>;W[EE]<T 0AA1BB3CC4DDaEE /T>;)", ""},
      {19, "B[AA];W[BB]<V B[CC]; /V>;B[DD]<V W[EE]; /V>;W[FF];", ""},
      // Setup stones come back as setup stones of their node, the first of them its point.
      {19, "B[DDBEEWCC];W[FF];", ""},
      {19, "W[CCWEEBDD];B[FF];", ""},
      // A move with setup stones that captures comes back as a node of the setup stones, the
      // first of them its point, and the move after it.
      {9, "B[AB];W[AA];B[BAWCCBEE];", "B[AB];W[AA];B[EEWCC];B[BA];"},
      {21, "B[UV];W[VU];B[TT];W[AU];", ""},
      {20, "B[UU];W[WW];B[TU];", ""},
      // A handicap comes back as setup stones, the first of them the node's own point.
      {19, "B[Z3];W[CC];", "B[QQBDDBQD];W[CC];"},
      // Marks the reader has no kind for are not written.
      {19, "B[AA]<T 2BB5CC0DD /T>;", "B[AA]<T 0DD /T>;"},
      // A lone setup stone stays a node of setup stones.
      {9, "W[BBWBB];B[AA];W[CC];", ""},
      // Setup stones that capture come back as they were: the reader passes the emptied point
      // by, and the replay takes the stone off again; a first setup stone beside that point is
      // marked as one (BA below), so that it is not read as a move that captures.
      {19, "W[CC];B[AABBCBDCBCBBCD];W[QQ];", ""},
      {9, "W[AA];B[WWBBABAB];", "W[AA];B[BABBABAB];B[WW];"},
      // A setup stone the replay refused is left out, once.
      {19, "B[DD];W[EEWDD];B[QQ];", "B[DD];W[EEWEE];B[QQ];"},
      // Its own stone captures, but a setup stone covers the point it emptied: the node comes
      // back to be written the same way.
      {9, "B[AB];W[AA];B[BAWCCBAA];", "B[AB];W[AA];B[BABAAWCC];"},
      // A lone setup stone that captures stays a setup stone.
      {9, "B[AB];W[AA];B[BABBA];", ""},
      // So does a node whose own stone captures alone beside a setup stone the replay refuses:
      // read back, its stone is marked as a setup stone, and the node is written the same way.
      {9, "B[AA];W[BA];W[ABBCCBBA];", "B[AA];W[BA];W[ABWABBCC];"},
      // Top-level lines come back as the main line and reference lines, a solution line too.
      {19, "B[AA];W[BB];<R B[CC];W[DD];/R><R W[EE];/R>", ""},
      {19, "B[AA];<M B[BB];/M>", "B[AA];<R B[BB];/R>"},
      // The main line stays the main line wherever the record text puts it among them.
      {9, "<R B[DD];/R>B[AA];W[BB];", "B[AA];W[BB];<R B[DD];/R>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recordText);
    TAliasQipu record;
    Load(record, c.recordText, c.size);
    const SgfImportResult result = ImportSgfText(record.SaveToSGFString());
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.boardSize, c.size);
    EXPECT_EQ(result.recordText, c.imported.empty() ? c.recordText : c.imported);
    // What came back comes back unchanged from then on.
    TAliasQipu again;
    Load(again, result.recordText, c.size);
    EXPECT_EQ(ImportSgfText(again.SaveToSGFString()).recordText, result.recordText);
  }
}

// Every node of a long line has a variation, so each writes the rest of the line as a sub-tree
// nested in its own: the nesting is as deep as the line is long.
TEST(SgfWriterRoundTrip, LongLineOfBranchingNodes) {
  constexpr int kNodes = 60000;
  std::string text;
  for (int i = 0; i + 1 < kNodes; ++i) {
    std::string move = test::Move(i);
    move.pop_back();  // its ";"
    text += move + "<V " + test::Move(i + 1, 3) + " /V>;";
  }
  text += test::Move(kNodes - 1);
  TAliasQipu record;
  Load(record, text, 19);
  const std::string sgf = record.SaveToSGFString();
  EXPECT_EQ(std::count(sgf.begin(), sgf.end(), '('), 1 + 2 * (kNodes - 1));
  const SgfImportResult result = ImportSgfText(sgf);
  EXPECT_EQ(result.error, "");
  // Compared without printing: the texts run to megabytes.
  EXPECT_TRUE(result.recordText == text) << "the record text read back differs";
}

struct RoundTripGame {
  int side;
  std::uint32_t seed;
  int moves;
  int handicap;
  int setupStones;
};

// A random game played on the rules board (suicides refused, ko not kept, as the replay does),
// with a start position, a handicap, comments, marks, variations and a reference line.
void PlayRandomRecord(const RoundTripGame& game, TAliasQipu& record) {
  std::mt19937 random(game.seed);
  record.BoardSize = game.side;
  TaliasRealBoard board(game.side);
  const auto letters = [](int x, int y) { return BoardIndexToLetter(x + 1) + BoardIndexToLetter(y + 1); };
  // Setup stones stand apart, so that no order of placing them captures anything.
  for (int i = 0; i < game.setupStones; ++i) {
    const int x = static_cast<int>(random() % game.side);
    const int y = static_cast<int>(random() % game.side);
    const std::uint8_t colour = i % 2 == 0 ? 1 : 2;
    if (board.At(x, y) + board.At(x - 1, y) + board.At(x + 1, y) + board.At(x, y - 1) + board.At(x, y + 1) > 0) continue;
    board.inStep(x, y, colour, kReplayWay);
    record.AddCurrentShape(x + 1, y + 1, colour);
  }
  std::uint8_t colour = 1;
  if (game.handicap > 0) {
    record.AddToLast("B[Z" + std::to_string(game.handicap) + "]");
    board.inStep(game.handicap, kHandicapRow, 1, kReplayWay);
    colour = 2;
  }
  for (int i = 0; i < game.moves; ++i, colour = colour == 1 ? 2 : 1) {
    std::string point = "WW";  // a pass when no point is taken
    for (int attempt = 0; attempt < 40 && random() % 25 != 0; ++attempt) {
      const int x = static_cast<int>(random() % game.side);
      const int y = static_cast<int>(random() % game.side);
      if (board.At(x, y) == 0 && board.inStep(x, y, colour, kReplayWay)) {
        point = letters(x, y);
        break;
      }
    }
    TStepNode* node = record.AddToLast(std::string(colour == 1 ? "B[" : "W[") + point + "]");
    if (random() % 10 == 0) node->Comment = "move " + std::to_string(i) + R"( [\])";
    if (random() % 10 == 0) node->SetGraph("a" + letters(0, 0));
  }
  // Variations hang at random nodes of the main line; they must not change its position.
  const TSteps* main = record.Content().Item(0);
  for (int i = 0; i < game.moves / 10 && main->Count() > 1; ++i) {
    record.SetCurrentStep(main->getCurrentStepNode(1 + static_cast<int>(random() % (main->Count() - 1))));
    record.AddStep(1, 1, 1);
    record.AddStep(2, 1, 2);
  }
  record.CreateRef();
  record.AddToLast("W[AB]");
}

class SgfWriterRandomGames : public ::testing::TestWithParam<RoundTripGame> {};

TEST_P(SgfWriterRandomGames, ReaderReplaysToTheSamePosition) {
  const RoundTripGame game = GetParam();
  TAliasQipu record;
  PlayRandomRecord(game, record);
  const std::string sgf = record.SaveToSGFString();
  const SgfImportResult result = ImportSgfText(sgf);
  ASSERT_EQ(result.error, "") << sgf;
  EXPECT_EQ(result.boardSize, game.side);
  EXPECT_EQ(StoneDiagram(PlayMainLine(result.recordText, result.boardSize).board),
            StoneDiagram(PlayFirstLine(record).board))
      << sgf;
}

INSTANTIATE_TEST_SUITE_P(Games, SgfWriterRandomGames,
                         ::testing::Values(RoundTripGame{21, 1, 300, 0, 12}, RoundTripGame{21, 2, 250, 9, 0},
                                           RoundTripGame{20, 3, 300, 4, 0}, RoundTripGame{20, 4, 200, 0, 20},
                                           RoundTripGame{19, 5, 300, 7, 0}, RoundTripGame{13, 6, 150, 5, 0},
                                           RoundTripGame{9, 7, 100, 3, 0}, RoundTripGame{5, 8, 40, 0, 4}, RoundTripGame{13, 9, 150, 0, 10}),
                         [](const auto& info) {
                           return "side" + std::to_string(info.param.side) + "_seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace qz
