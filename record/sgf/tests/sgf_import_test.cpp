#include "record/sgf/sgf_import.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "platform/file_io.h"
#include "platform/text.h"
#include "record/text/record_text_writer.h"
#include "record/tree/board_common.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

struct Conversion {
  std::string sgf;
  std::string recordText;
  int boardSize = 19;
};

void ExpectConversions(std::initializer_list<Conversion> cases) {
  for (const Conversion& c : cases) {
    const SgfImportResult result = ImportSgfText(c.sgf);
    EXPECT_EQ(result.error, "") << c.sgf;
    EXPECT_EQ(result.recordText, c.recordText) << c.sgf;
    EXPECT_EQ(result.boardSize, c.boardSize) << c.sgf;
  }
}

TEST(SgfImport, MovesSetupStonesPassesAndBoardSize) {
  ExpectConversions({
      {"(;GM[1]SZ[13];B[dd];W[mm])", "B[DD];W[NN];", 13},
      // Letters a..s convert even past the edge of a smaller board; the board refuses the move.
      {"(;GM[1]SZ[13];B[dd];W[pp])", "B[DD];W[QQ];", 13},
      {"(;B[];W[tt])", "B[WW];W[WW];"},
      // The first setup stone becomes the node's own point, the others its setup items.
      {"(;AB[dd][pp])", "B[DDBQQ];"},
      {"(;AW[cc]AB[dd])", "W[CCBDD];"},
      // A lone setup stone is its own setup item too: a node of setup stones, never a move.
      {"(;SZ[9]AW[bb];B[aa];W[cc])", "W[BBWBB];B[AA];W[CC];", 9},
      // So is a first setup stone beside a point the node empties (AE, a point or a rectangle):
      // the replay may take the stone there with it, which would read as a capturing move.
      // Away from every emptied point it is not.
      {"(;SZ[9];B[aa];W[ba];AW[ab]AB[cc]AE[aa])", "B[AA];W[BA];W[ABWABBCC];", 9},
      {"(;SZ[9];B[aa];W[ba];AE[aa:aa]AW[ab][cc])", "B[AA];W[BA];W[ABWABWCC];", 9},
      {"(;SZ[9];W[cc];AB[aa][bc]AE[cc])", "W[CC];B[AABBC];", 9},
      // A node with setup stones and a move keeps both: the setup stones as a node before the
      // move, wherever the move stands among the properties.
      {"(;AB[aa]AW[cc]W[bb])", "B[AAWCC];W[BB];"},
      {"(;W[bb]AB[aa]C[c])", "B[AABAA];W[BB]<C c/C>;"},
      // Two moves in one node become two nodes.
      {"(;B[aa]W[bb]C[c])", "B[AA];W[BB]<C c/C>;"},
      // "tt" is a pass on boards up to 19 lines and a point on 20 and 21.
      {"(;SZ[21];B[tt];W[uu];B[ss])", "B[UU];W[VV];B[TT];", 21},
      {"(;SZ[20];B[tt];W[ua])", "B[UU];", 20},
      {"(;B[ta];W[aa];AB[tt][bb])", "W[AA];B[BBBBB];"},
      {"(;SZ[9];B[jj];W[ii])", "B[KK];W[JJ];", 9},
      {"(;B[A1];W[Move];B[aaa];W[CC])", "W[CC];"},
      // Compressed point lists name rectangles; a point is listed once per property.
      {"(;AB[aa:bb][ab]MA[cd:cc])", "B[AABABBBABBB]<T 3CC3CD /T>;"},
      // Identifiers of old files count by their capitals.
      {"(;AddBlack[aa]Black[bb]Comment[x])", "B[AABAA];B[BB]<C x/C>;"},
      // Board size: the first SZ in the first tree, then in its sub-trees, then later trees;
      // blanks around the number do not count, and a square may be written as a rectangle.
      {"(;B[aa](;SZ[13]W[bb]))", "B[AA];W[BB];", 13},
      {"(;B[aa])(;SZ[9]W[bb])", "B[AA];", 9},
      {"(;SZ[ 9]B[aa])", "B[AA];", 9},
      {"(;SZ[13 ]B[aa])", "B[AA];", 13},
      {"(;SZ[\n 7\t]B[aa])", "B[AA];", 7},
      {"(;SZ[9:9]B[aa])", "B[AA];", 9},
      {"(;SZ[1]B[aa])", "B[AA];", 1},
      {"(;B[aa]XX[1]KM[6.5]AE[bb]PL[W])", "B[AA];"},
  });
}

TEST(SgfImport, CommentsAndMarks) {
  ExpectConversions({
      {R"((;B[aa]C[a\]b]))", "B[AA]<C a]b/C>;"},
      {"(;B[aa]C[ one ][two ])", "B[AA]<C one \ntwo/C>;"},
      {"(;B[aa]C[first]C[ second ])", "B[AA]<C second/C>;"},
      {"(;B[aa]CR[bb]TR[cc]MA[dd]SQ[ee]LB[ff:A][gg:x][hh:12][jj]DD[kk])", "B[AA]<T 0BB1CC3DD4EEaFFxGG /T>;"},
      // The record text has no escapes: angle brackets in comments become full-width.
      {"(;B[aa]C[1 < 2 and /C> here];W[bb])", "B[AA]<C 1 \xEF\xBC\x9C 2 and /C\xEF\xBC\x9E here/C>;W[BB];"},
  });
}

TEST(SgfImport, NodesWithoutStonesPassTheirCommentAndMarksOn) {
  ExpectConversions({
      // The usual root with game information and a comment.
      {"(;GM[1]C[Game]CR[dd];B[aa]C[first])", "B[AA]<C Game\nfirst/C><T 0DD /T>;"},
      // A comment-only node in the middle of the game does not end the import.
      {"(;B[aa];C[note]TR[bb];W[cc];B[dd])", "B[AA];W[CC]<C note/C><T 1BB /T>;B[DD];"},
      {"(;B[aa];C[one];C[two];W[bb])", "B[AA];W[BB]<C one\ntwo/C>;"},
      // At the end of a line the comment stays with the last node.
      {"(;B[aa];C[end])", "B[AA]<C end/C>;"},
      {"(;B[aa](;W[bb])(;C[just a note]))", "B[AA]<C just a note/C>;W[BB];"},
      // A variation opening with a comment-only node: its own branches take its place.
      {"(;B[aa](;C[x](;W[bb])(;W[cc])))", "B[AA]<V W[CC]; /V>;W[BB]<C x/C>;"},
      // Marks gathered from several nodes keep each kind once on a point, the first in place.
      {"(;B[aa];TR[bb]CR[cc];TR[bb][dd];W[cc]TR[bb]CR[cc]SQ[cc])", "B[AA];W[CC]<T 1BB0CC1DD4CC /T>;"},
      {"(;B[aa]TR[cc](;W[bb])(;TR[cc]C[one];CR[dd]TR[cc]C[two]))", "B[AA]<C one\ntwo/C><T 1CC0DD /T>;W[BB];"},
      // Along a chain of such nodes they go to each first child only, up to a node with stones
      // or, at a leaf, back to the node that owns the chain.
      {"(;C[a](;C[b];B[aa])(;B[bb]))", "B[AA]<C a\nb/C>;<R B[BB];/R>"},
      {"(;B[aa](;C[p]TR[cc];C[q]CR[cc](;C[r])(;W[dd]C[s]))(;W[bb]))",
       "B[AA]<C p\nq\nr/C><T 1CC0CC /T><V W[BB]; /V>;W[DD]<C s/C>;"},
  });
  // However many nodes hand their marks on, the node that takes them holds each once: what it
  // holds is bounded by the board, and the comments arrive whole and in order.
  constexpr int kNodes = 300;
  std::string sgf = "(;SZ[19]";
  std::string comments;
  for (int i = 0; i < kNodes; ++i) {
    sgf += ";TR[aa:ss]C[" + std::to_string(i) + "]";
    comments += (i == 0 ? "" : "\n") + std::to_string(i);
  }
  std::string triangles;
  for (int column = 1; column <= 19; ++column)
    for (int row = 1; row <= 19; ++row) triangles += "1" + BoardIndexToLetter(column) + BoardIndexToLetter(row);
  // Compared without printing: before each mark was held once, the texts ran to megabytes.
  const SgfImportResult moves = ImportSgfText(sgf + ";B[aa])");
  EXPECT_TRUE(moves.recordText == "B[AA]<C " + comments + "/C><T " + triangles + " /T>;")
      << moves.recordText.size() << " bytes";
  const SgfImportResult start = ImportSgfText(sgf + ")");
  EXPECT_TRUE(start.startText == "I[00]<C " + comments + "/C><T " + triangles + " /T>") << start.startText.size() << " bytes";
}

TEST(SgfImport, VariationsHangAtTheNodeTheyBranchFrom) {
  ExpectConversions({
      {"(;B[aa](;W[bb])(;W[cc]))", "B[AA]<V W[CC]; /V>;W[BB];"},
      {"(;B[aa](;W[bb];B[cc](;W[dd])(;W[ee]))(;W[ff])(;W[gg]))",
       "B[AA]<V W[FF]; /V><V W[GG]; /V>;W[BB];B[CC]<V W[EE]; /V>;W[DD];"},
      {"(;B[aa](;W[bb](;B[cc])(;B[dd];W[ee]))(;W[ff]))", "B[AA]<V W[FF]; /V>;W[BB]<V B[DD];W[EE]; /V>;B[CC];"},
      // Variations at a root with setup stones are alternatives to the first move.
      {"(;AB[dd](;W[aa])(;W[cc]))", "B[DDBDD]<V W[CC]; /V>;W[AA];"},
  });
}

TEST(SgfImport, VariationsAtTheRootAreAlternativesToTheFirstMove) {
  ExpectConversions({
      // At a root without stones the first branch is the main line and every other one a
      // top-level reference line: a line of its own from the start position, never a branch of
      // another line's first move.
      {"(;SZ[9](;B[aa];W[cc])(;B[bb];W[dd]))", "B[AA];W[CC];<R B[BB];W[DD];/R>", 9},
      {"(;C[root](;B[aa])(;B[bb]))", "B[AA]<C root/C>;<R B[BB];/R>"},
      {"(;GM[1](;B[aa];W[bb])(;B[cc];W[dd])(;W[ee]))", "B[AA];W[BB];<R B[CC];W[DD];/R><R W[EE];/R>"},
      // Variations below a first move stay with it.
      {"(;C[root](;B[aa](;W[bb])(;W[ee]))(;B[cc]))", "B[AA]<C root/C><V W[EE]; /V>;W[BB];<R B[CC];/R>"},
      // Nodes without stones between the root and the first moves hand their branches on.
      {"(;GM[1](;C[x](;B[aa])(;B[bb]))(;B[cc]))", "B[AA]<C x/C>;<R B[BB];/R><R B[CC];/R>"},
      {"(;(;C[only a note])(;B[aa];W[bb]))", "B[AA]<C only a note/C>;W[BB];"},
  });
}

TEST(SgfImport, RootAlternativesLoadAsTopLevelLinesOfTheRecord) {
  const std::string sgf = "(;SZ[9](;B[aa];W[cc])(;B[bb];W[dd])(;W[ee]))";
  const SgfImportResult result = ImportSgfText(sgf);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.recordText, ImportSgfTextThroughTree(sgf).recordText);
  TAliasQipu record;
  ASSERT_FALSE(record.LoadFromString(result.recordText));
  const TSubSteps& lines = record.Content();
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines.CurrentSub(), lines.Item(0)) << "the first branch is the main line";
  const struct {
    TListType kind;
    std::string text;
  } expected[] = {
      {TListType::tlMain, "B[AA];W[CC];"}, {TListType::tlRef, "B[BB];W[DD];"}, {TListType::tlRef, "W[EE];"}};
  for (int i = 0; i < lines.Count(); ++i) {
    EXPECT_EQ(lines.Item(i)->selfType, expected[i].kind) << i;
    EXPECT_EQ(SGFStr(*lines.Item(i)), expected[i].text) << i;
  }
  // The record writes its top-level lines in the form the import gives, line breaks apart.
  EXPECT_EQ(JoinLines(record.GetSGFString(), ""), result.recordText);
}

TEST(SgfImport, DeeplyNestedVariationsLoadWhole) {
  // Each variation holds the next one: the record text nests as deep as the file, and the
  // record reads every level of it.
  for (const int levels : {300, 3000}) {
    std::string sgf = "(;SZ[19]";
    for (int i = 0; i < levels; ++i) sgf += ";B[aa](;W[bb])(";
    sgf += ";W[cc]" + std::string(levels + 1, ')');
    const SgfImportResult result = ImportSgfText(sgf);
    ASSERT_EQ(result.error, "") << levels;
    TAliasQipu record;
    const std::optional<TTextCut> cut = record.LoadFromString(result.recordText);
    EXPECT_FALSE(cut) << levels << ": " << cut->message;
    int depth = 0;
    const TStepNode* node = record.Content().Item(0)->HeadNode();
    for (; node && node->SubSteps() && node->SubSteps()->Count() > 0; ++depth)
      node = node->SubSteps()->Item(0)->HeadNode();
    EXPECT_EQ(depth, levels);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->XValue(), 3) << "the deepest variation is W[cc]";
  }
}

TEST(SgfImport, ConvertingWhileReadingGivesWhatTheTreeGives) {
  // Files whose board size or shape the first node does not settle go through the whole tree;
  // every file gives the same either way.
  const struct {
    std::string sgf;
    std::string recordText;  // with the board size below, when it succeeds
    int boardSize;
  } cases[] = {
      {"(;SZ[9];B[cc](;W[dd];B[ee])(;W[gg]))", "B[CC]<V W[GG]; /V>;W[DD];B[EE];", 9},
      {"(;GM[1];B[cc];SZ[9];W[dd])", "B[CC];W[DD];", 9},
      {"(;GM[1];B[ss](;SZ[21];W[uu])(;W[dd]))", "B[TT]<V W[DD]; /V>;W[VV];", 21},
      {"(;B[tt])(;SZ[9])", "B[WW];", 9},
      {"(;B[tt](;W[aa](;SZ[9])))", "B[WW];W[AA];", 19},
      {"(;B[aa](;W[bb]);B[cc])", "B[AA];B[CC];W[BB];", 19},
      {"(;B[aa](;W[bb](;B[cc]);W[dd]))", "B[AA];W[BB];W[DD];B[CC];", 19},
      {"(;C[one])(;B[aa])", "", 19},
      {"(;SZ[13]SZ[9];B[mm])", "B[NN];", 13},
      {"(;SZ[13];B[mm])(;SZ[9](;B[aa]);B[bb])", "B[NN];", 13},
      {"(;SZ[9];B[aa];SZ[30])", "B[AA];", 9},
      {"(;B[aa](;SZ[30]W[bb]))", "", 0},
      {"(;SZ[13](;B[aa])(;W[bb]);B[cc]", "", 0},
      {"(;SZ[13];B[aa]C[x\\]y])(;B[aa]C[open", "", 0},
      // Moves beside other properties, with values past the first and values that are no move.
      {"(;B[cc][dd]W[zz]MA[aa];AB[aa]B[ee][ff]C[x]W[zz]W[]TR[bb];W[cc]B[tt]AW[dd])",
       "B[CC]<T 3AA /T>;B[AABAA];B[EE];W[WW]<C x/C><T 1BB /T>;W[DDWDD];W[CC];B[WW];", 19},
      // A plain line, nodes without stones in it, then what only the whole tree decides.
      {"(;SZ[9];B[aa];AB[bb]W[cc];;B[dd](;W[ee])(;W[ff]C[x]))", "B[AA];B[BBBBB];W[CC];B[DD]<V W[FF]<C x/C>; /V>;W[EE];", 9},
      // Nodes of several moves (a pass among them) and of none on the line before variations.
      {"(;SZ[9];B[aa]W[bb]B[];;B[cc];AB[dd][ee]W[ff](;W[gg])(;W[hh]C[y]))",
       "B[AA];W[BB];B[WW];B[CC];B[DDBEE];W[FF]<V W[HH]<C y/C>; /V>;W[GG];", 9},
      {"(;SZ[9];GN[a];B[aa];C[to the next];W[bb];;)", "B[AA];W[BB]<C to the next/C>;", 9},
      {"(;SZ[9];B[aa];;W[bb]TR[cc];B[dd])", "B[AA];W[BB]<T 1CC /T>;B[DD];", 9},
      {"(;SZ[9];;C[left over])", "", 9},
      // Alternatives to the first move, on the line read straight and through the tree.
      {"(;SZ[9](;B[aa];W[cc])(;B[bb](;W[dd])(;W[ee]C[x])))", "B[AA];W[CC];<R B[BB]<V W[EE]<C x/C>; /V>;W[DD];/R>", 9},
      {"(;GM[1](;B[aa])(;SZ[9]B[bb]))", "B[AA];<R B[BB];/R>", 9},
  };
  for (const auto& c : cases) {
    const SgfImportResult direct = ImportSgfText(c.sgf);
    const SgfImportResult tree = ImportSgfTextThroughTree(c.sgf);
    EXPECT_EQ(direct.error, tree.error) << c.sgf;
    EXPECT_EQ(direct.recordText, tree.recordText) << c.sgf;
    EXPECT_EQ(direct.startText, tree.startText) << c.sgf;
    EXPECT_EQ(direct.boardSize, tree.boardSize) << c.sgf;
    EXPECT_EQ(direct.recordText, c.recordText) << c.sgf;
    EXPECT_EQ(direct.boardSize, c.boardSize) << c.sgf;
  }
}

TEST(SgfImport, ANodeHoldsEachPointOnce) {
  ExpectConversions({
      // A point set up again ends with the later stone, as a board shows it, in its first place.
      {"(;AB[aa]AW[aa])", "W[AAWAA];"},
      {"(;AB[aa:bb]AW[ab])", "B[AAWABBBABBB];"},
      {"(;AB[aa][bb]AB[aa];W[cc])", "B[AABBB];W[CC];"},
      {"(;AW[aa]B[cc]AB[aa:ab])", "B[AABAB];B[CC];"},
      // Each kind of mark once on a point; a label of any letter is one kind.
      {"(;B[aa]CR[aa:ab]CR[ab]TR[aa]LB[aa:x]LB[aa:y][bb:z])", "B[AA]<T 0AA0AB1AAxAAzBB /T>;"},
  });
  // Rectangles of the whole board written again and again give each point once.
  std::string sgf = "(;SZ[19]";
  for (int i = 0; i < 20000; ++i) sgf += i % 2 == 0 ? "AB[aa:ss]CR[aa:ss]" : "AW[aa:ss]";
  sgf += ";B[dd])";
  std::string setup;
  for (int column = 1; column <= 19; ++column)
    for (int row = 1; row <= 19; ++row) setup += "W" + BoardIndexToLetter(column) + BoardIndexToLetter(row);
  const SgfImportResult result = ImportSgfText(sgf);
  ASSERT_EQ(result.error, "");
  std::string circles = setup;
  for (std::size_t i = 0; i < circles.size(); i += 3) circles[i] = '0';
  EXPECT_EQ(result.recordText, "W[" + setup.substr(1) + "]<T " + circles + " /T>;B[DD];");
}

TEST(SgfImport, StartPositionHoldsWhatNoNodeCanCarry) {
  const SgfImportResult noStones = ImportSgfText("(;GM[1]C[hello]LB[aa:Z](;C[more]))");
  EXPECT_EQ(noStones.error, "");
  EXPECT_EQ(noStones.recordText, "");
  EXPECT_EQ(noStones.startText, "I[00]<C hello\nmore/C><T zAA /T>");
  EXPECT_EQ(noStones.boardSize, 19);

  const SgfImportResult empty = ImportSgfText("(;GM[1]FF[4])");
  EXPECT_EQ(empty.error, "");
  EXPECT_EQ(empty.recordText, "");
  EXPECT_EQ(empty.startText, "");
}

// A file that gives more record nodes than a record may hold is refused whole, however its
// nodes reach the record: a plain line, a node of setup stones and two moves, nodes with
// comments, variations, or the whole syntax tree. One node fewer goes through.
TEST(SgfImport, FilesOfMoreMovesThanARecordHoldsAreRefused) {
  const auto moves = [](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += i % 2 == 0 ? ";B[dd]" : ";W[pp]";
    return text;
  };
  const struct {
    const char* what;
    std::string sgf;       // "%" stands for the moves
    std::size_t ownNodes;  // the record nodes of the rest
  } cases[] = {
      {"a plain line", "(;SZ[19];B[aa]%)", 1},
      {"setup stones and two moves in one node", "(;SZ[19]AB[aa]B[bb]W[cc]%)", 3},
      {"a comment", "(;SZ[19];B[aa]C[x]%)", 1},
      {"a variation", "(;SZ[19];W[aa](;B[bb])(%))", 2},
      {"the board size in a later node", "(;GM[1];SZ[19];B[aa]%)", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = [&](std::size_t nodes) {
      std::string sgf = c.sgf;
      return sgf.replace(sgf.find('%'), 1, moves(nodes - c.ownNodes));
    };
    const SgfImportResult over = ImportSgfText(file(kMostRecordMoves + 1));
    EXPECT_TRUE(over.overLimit);
    EXPECT_EQ(over.error, "the file holds more than 200000 moves, the most a record may hold");
    EXPECT_EQ(over.recordText, "");
    EXPECT_EQ(over.boardSize, 0);
    EXPECT_TRUE(ImportSgfTextThroughTree(file(kMostRecordMoves + 1)).overLimit);
    // A fault in the file is told before its size, whichever way it is read.
    std::string unclosed = file(kMostRecordMoves + 1);
    unclosed.pop_back();
    for (const SgfImportResult& damaged : {ImportSgfText(unclosed), ImportSgfTextThroughTree(unclosed)}) {
      EXPECT_EQ(damaged.error, "Game tree did not close properly.");
      EXPECT_FALSE(damaged.overLimit);
    }
    const SgfImportResult full = ImportSgfText(file(kMostRecordMoves));
    EXPECT_FALSE(full.overLimit);
    EXPECT_EQ(full.error, "");
    TAliasQipu record;
    EXPECT_FALSE(record.LoadFromString(full.recordText)) << "the record takes every node";
  }
}

TEST(SgfImport, FailuresGiveTheErrorTextAndNothingElse) {
  const struct {
    std::string sgf;
    std::string error;
  } cases[] = {
      {"", "the file is null"},
      {" \r\n", "the file is null"},
      {"(;sz[19];B[aa])", "@2 Invalid character s @line:1, Position:3"},
      {"(;B[aa];W[bb]", "Game tree did not close properly."},
      {";B[aa]", "Collection must start with a new game tree."},
      {"(;B[aa];W[bb]C[open", "value left open @line:1, position:19"},
      // Every size the board cannot take is refused, never replaced by 19 lines.
      {"(;SZ[25];B[aa])", "board size 25 is not supported"},
      {"(;SZ[22];B[aa])", "board size 22 is not supported"},
      {"(;SZ[0];B[aa])", "board size 0 is not supported"},
      {"(;SZ[-5];B[aa])", "board size -5 is not supported"},
      {"(;SZ[99999999999];B[aa])", "board size 99999999999 is not supported"},
      {"(;SZ[9:13];B[aa])", "board size 9:13 is not supported"},
      {"(;SZ[19:13]B[aa])", "board size 19:13 is not supported"},
      {"(;SZ[x];B[aa])", "board size x is not supported"},
      {"(;SZ[];B[aa])", "board size  is not supported"},
      {"(;SZ[ 9.5 ];B[aa])", "board size 9.5 is not supported"},
      {"(;SZ[0]SZ[11]B[aa])", "board size 0 is not supported"},
      {"(;B[aa](;SZ[30]W[bb]))", "board size 30 is not supported"},
  };
  for (const auto& c : cases) {
    const SgfImportResult result = ImportSgfText(c.sgf);
    EXPECT_EQ(result.error, c.error) << c.sgf;
    EXPECT_EQ(result.recordText, "") << c.sgf;
    EXPECT_EQ(result.boardSize, 0) << c.sgf;
  }
}

class SgfImportFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    const fs::path file = folder_ / ("f" + std::to_string(++count_) + ".sgf");
    ReplaceFile(file, bytes);
    return file.string();
  }

  test::TempFolder folder_;
  int count_ = 0;
};

TEST_F(SgfImportFile, LibraryFormReportsMissingFilesAndResults) {
  std::string recordText = "stale";
  std::string error;
  int boardSize = 7;
  SgfFileToRecordText((folder_ / "missing.sgf").string(), recordText, boardSize, error);
  EXPECT_EQ(error, "can not find the File");
  EXPECT_EQ(recordText, "");
  EXPECT_EQ(boardSize, 0);

  SgfFileToRecordText(folder_.Path().string(), recordText, boardSize, error);
  EXPECT_EQ(error, "can not find the File");

  SgfFileToRecordText(Write("(;SZ[9];B[cc])"), recordText, boardSize, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(recordText, "B[CC];");
  EXPECT_EQ(boardSize, 9);

  SgfFileToRecordText(Write("(;B[cc]"), recordText, boardSize, error);
  EXPECT_EQ(error, "Game tree did not close properly.");
  EXPECT_EQ(recordText, "");
  EXPECT_EQ(boardSize, 0);
}

TEST_F(SgfImportFile, CommentsArriveInTheirCharset) {
  const struct {
    std::string bytes;
    std::string comment;
  } cases[] = {
      {"\xEF\xBB\xBF(;B[aa]C[\xE5\x9B\xB4\xE6\xA3\x8B])", "\xE5\x9B\xB4\xE6\xA3\x8B"},
      {"(;CA[utf-8]B[aa]C[\xE5\x9B\xB4\xE6\xA3\x8B])", "\xE5\x9B\xB4\xE6\xA3\x8B"},
      // Shift_JIS and Big5 trail bytes include "\": decoding comes before lexing.
      {"(;CA[Shift_JIS]B[aa]C[\x95\x5C])", "\xE8\xA1\xA8"},
      {"(;CA[Big5]B[aa]C[\xB3\x5C])", "\xE8\xA8\xB1"},
  };
  for (const auto& c : cases) {
    const SgfImportResult result = ImportSgfFile(Write(c.bytes));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.recordText, "B[AA]<C " + c.comment + "/C>;");
  }
}

TEST_F(SgfImportFile, Utf8WithoutALabelKeepsEveryMove) {
  // Read in the ANSI code page (GBK), the last byte of these UTF-8 characters and the "]" after
  // it would form one character: the value would close at a later "]" and swallow moves.
  const std::string li = "\xE6\x9D\x8E", jie = "\xE5\x8A\xAB";  // 李, 劫
  const struct {
    std::string bytes;
    std::string recordText;
  } cases[] = {
      {"(;SZ[19]PB[" + li + "];B[aa];W[bb])", "B[AA];W[BB];"},
      {"(;SZ[19];B[aa]C[" + jie + "];W[bb];B[cc])", "B[AA]<C " + jie + "/C>;W[BB];B[CC];"},
      {"(;SZ[19]CA[];B[aa]C[" + jie + "];W[bb];B[cc])", "B[AA]<C " + jie + "/C>;W[BB];B[CC];"},
      {"(;SZ[19]\r\nPW[" + li + li + "]\r\n;B[aa]C[" + li + "]\r\n;W[bb]C[" + jie + "])",
       "B[AA]<C " + li + "/C>;W[BB]<C " + jie + "/C>;"},
  };
  for (const auto& c : cases) {
    const SgfImportResult result = ImportSgfFile(Write(c.bytes));
    EXPECT_EQ(result.error, "") << c.bytes;
    EXPECT_EQ(result.recordText, c.recordText) << c.bytes;
  }
  // Bytes that are no UTF-8 are read in the ANSI code page; a value that does not close there
  // is an error, never a shorter game.
  const SgfImportResult open = ImportSgfFile(Write("(;SZ[19];B[aa];W[bb]C[\x81])"));
  EXPECT_EQ(open.error.rfind("value left open", 0), 0u) << open.error;
  EXPECT_EQ(open.recordText, "");
}

// With QZ_ANSI_CODEPAGE naming a code page iconv does not know, only a file that needs the code
// page fails, and its error names the setting; files with a byte-order mark, a known charset or
// UTF-8 bytes are read. (In a process of its own, since the code page is read once.)
TEST_F(SgfImportFile, AnUnknownCodePageFailsOnlyFilesThatNeedIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string marked = Write("\xEF\xBB\xBF(;SZ[9];B[aa]C[\xE5\x9B\xB4])");
  const std::string labelled = Write("(;CA[Big5]SZ[9];B[aa]C[\xB3\x5C])");
  const std::string utf8 = Write("(;SZ[9];B[aa]C[\xE5\x9B\xB4])");
  const std::string legacy = Write("(;SZ[9];B[aa]C[\xB0\xA1])");
  EXPECT_EXIT(
      {
        setenv("QZ_ANSI_CODEPAGE", "NO-SUCH-PAGE", 1);
        int read = 0;
        for (const std::string& file : {marked, labelled, utf8}) read += ImportSgfFile(file).error.empty() ? 1 : 0;
        const std::string error = ImportSgfFile(legacy).error;
        std::cerr << "read " << read << " of 3; the legacy file: " << error << "\n";
        std::exit(read == 3 && error.find("QZ_ANSI_CODEPAGE") != std::string::npos ? 0 : 1);
      },
      testing::ExitedWithCode(0), "read 3 of 3");
}

}  // namespace
}  // namespace qz
