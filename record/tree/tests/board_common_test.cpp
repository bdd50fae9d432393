/*
 * Pins down the board helpers with fixed cases: column letters, the packed board, token cutting
 * and curve geometry. Letters and boards are also sent through both directions, so a writer and
 * its reader have to agree. Exact bytes are checked as well, because a round trip alone would not
 * notice a changed layout.
 */
#include "record/tree/board_common.h"

#include <gtest/gtest.h>

#include <cmath>

#include "record/record_error.h"

namespace qz {
namespace {

TEST(PointLetters, WriteAndRead) {
  // The letters skip I, so 8 is H but 9 is J, and 21 ends the range at V. Values outside 0 to 21
  // give an empty string.
  const struct {
    int value;
    std::string letter;
  } written[] = {{0, "0"}, {1, "A"}, {8, "H"}, {9, "J"}, {19, "T"}, {21, "V"}, {22, ""}, {254, ""}, {-1, ""}};
  for (const auto& w : written) EXPECT_EQ(BoardIndexToLetter(w.value), w.letter) << w.value;

  // Both cases are read alike. The skipped I, letters after V and a character outside ASCII all
  // give 0, the same value as the character 0.
  const struct {
    char ch;
    int value;
  } read[] = {{'A', 1}, {'a', 1}, {'t', 19}, {'T', 19}, {'V', 21}, {'v', 21}, {'J', 9},
              {'I', 0}, {'i', 0}, {'W', 0}, {'Z', 0}, {'0', 0}, {'[', 0}, {'\xE4', 0}};
  for (const auto& r : read) EXPECT_EQ(BoardLetterToIndex(r.ch), r.value) << r.ch;

  for (int v = 1; v <= kMaxBoardSize; ++v) EXPECT_EQ(BoardLetterToIndex(BoardIndexToLetter(v)[0]), v);
}

TEST(PackedBoard, LayoutCases) {
  TSqureBoard board = MakeSqureBoard(19);
  // An empty 19x19 board packs to zeros throughout, so a zero last byte has to mean side 19.
  EXPECT_EQ(PackBoard95(board), TSelfDefinedData{});

  board[0][0] = 1;
  board[18][18] = 2;
  const TSelfDefinedData packed = PackBoard95(board);
  EXPECT_EQ(packed[0], 1);
  // Byte 94 holds rows 16, 17 and 18 of the last column with weights 1, 4 and 16, so a 2 in row 18
  // gives 2 * 16 = 32. Three twos give 2 + 8 + 32 = 42, as used below.
  EXPECT_EQ(packed[94], 32);
  int side = 0;
  EXPECT_EQ(UnpackBoard95(packed, side), board);
  EXPECT_EQ(side, 19);

  TSelfDefinedData full{};
  full[94] = 42;  // white at rows 16, 17, 18 of column 18
  const TSqureBoard column = UnpackBoard95(full, side);
  EXPECT_EQ(side, 19);
  EXPECT_EQ(column[16][18], 2);
  EXPECT_EQ(column[17][18], 2);
  EXPECT_EQ(column[18][18], 2);
  EXPECT_EQ(column[15][18], 0);
}

TEST(PackedBoard, SmallBoardsCarryTheirSide) {
  for (int n : {1, 9, 13, 18}) {
    TSqureBoard board = MakeSqureBoard(n);
    // The formula reduces to r % 3, so rows hold 0, 1, 2 in turn and swapped rows and columns
    // would show from side 9 on.
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) board[r][c] = static_cast<std::uint8_t>((r * 7 + c * 3) % 3);
    const TSelfDefinedData packed = PackBoard95(board);
    // Smaller boards store their side in the last byte: side 9 gives 108, side 18 gives 117.
    EXPECT_EQ(packed[94], n + 99);
    int side = 0;
    EXPECT_EQ(UnpackBoard95(packed, side), board) << n;
    EXPECT_EQ(side, n);
  }
}

TEST(PackedBoard, OutsideTheFormatIsRefused) {
  EXPECT_THROW((void)PackBoard95(MakeSqureBoard(20)), RecordError);
  // These values border the valid ranges: 43 follows 42, the largest last byte of a 19x19 board,
  // while 99 and 118 enclose the 100 to 117 of the smaller sides.
  for (std::uint8_t marker : {43, 99, 118, 255}) {
    TSelfDefinedData data{};
    data[94] = marker;
    int side = 0;
    EXPECT_THROW((void)UnpackBoard95(data, side), RecordError) << int(marker);
  }
}

TEST(CutToken, SplitsTrimmedFields) {
  // Each call removes the field and its separator from src, so the order of calls matters; the
  // last field has no separator and leaves src empty.
  std::string src = "  a `  b ` c  ";
  EXPECT_EQ(CutToken(src, '`'), "a");
  EXPECT_EQ(CutToken(src, '`'), "b");
  EXPECT_EQ(CutToken(src, '`'), "c");
  EXPECT_EQ(src, "");
  src = "  whole text ";
  EXPECT_EQ(CutToken(src, '`'), "whole text");
  src = "   ";
  EXPECT_EQ(CutToken(src, '`'), "");
  src = "12 345";
  EXPECT_EQ(CutToken(src, ' '), "12");
  EXPECT_EQ(src, "345");
}

TEST(Geometry, CurveAndDistance) {
  TRealPoint c1, c2;
  // For evenly spaced points on a straight line both control points meet at 1.5, the middle of the
  // segment from 1 to 2.
  GetCurveControlPoints({0, 0}, {1, 0}, {2, 0}, {3, 0}, c1, c2, 1);
  EXPECT_FLOAT_EQ(c1.x, 1.5f);
  EXPECT_FLOAT_EQ(c2.x, 1.5f);
  // All distances are zero here, which could turn a ratio of lengths into NaN.
  GetCurveControlPoints({1, 1}, {1, 1}, {1, 1}, {1, 1}, c1, c2, 2);  // all coinciding
  EXPECT_TRUE(std::isfinite(c1.x) && std::isfinite(c2.y));
  EXPECT_FLOAT_EQ(c1.x, 2.0f);
  EXPECT_FLOAT_EQ(PointDistance({0, 0}, {3, 4}), 5.0f);
}

}  // namespace
}  // namespace qz
