/*
 * Saves small games through SaveToSgfFile and compares the bytes on disk. A successful save must
 * hold the SGF text in the system's ANSI code page, while the refused and failed saves are checked
 * for their result and, where an old file exists, for leaving it alone. Each test works in its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ansi_codec.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "printer/legacy_sgf.h"
#include "record/game/alias_qipu.h"
#include "record/testing/qipu_test_support.h"

namespace qz::legacy_sgf {
namespace {

namespace fs = std::filesystem;

TEST(SgfFile, RecordIsWrittenInTheAnsiCodePage) {
  const test::TempFolder folder;
  TAliasQipu qipu;
  qipu.BoardSize = 19;
  qipu.LoadFromString("B[QD];W[DC];");
  qipu.WPlayer = "柯洁[九段]";
  qipu.BPlayer = "Smile";
  qipu.MatchName = "名人战";
  qipu.MatchTime = "2021-03-26";
  qipu.MatchResult = "和棋";
  const fs::path file = folder / "game.sgf";
  ASSERT_TRUE(SaveToSgfFile(qipu, file));
  const std::string expected =
      "(;SZ[19]\r\nEV[名人战]\r\nDT[2021-03-26]\r\nPW[柯洁]\r\nWR[九段]\r\nPB[Smile]\r\nBR[]\r\nKM[]\r\n"
      "RE[和棋];\r\nB[pd];\r\nW[dc];\r\n)\r\n";
  EXPECT_EQ(ReadWholeFile(file), AnsiCodec::System().Encode(expected));
}

TEST(SgfFile, RecordWithoutMovesWritesNoFile) {
  const test::TempFolder folder;
  TAliasQipu qipu;
  qipu.BoardSize = 19;
  qipu.BPlayer = "black";
  const fs::path file = folder / "old.sgf";
  // Old content is planted first, so a save that truncated the file before finding no moves would
  // show up below.
  std::ofstream(file, std::ios::binary) << "(;old)";
  EXPECT_FALSE(SaveToSgfFile(qipu, file));
  EXPECT_EQ(ReadWholeFile(file), "(;old)");
}

TEST(SgfFile, ACharacterTheCodePageLacksFailsTheSaveAndKeepsTheOldFile) {
  const test::TempFolder folder;
  TAliasQipu qipu;
  qipu.BoardSize = 19;
  qipu.LoadFromString("B[QD];");
  qipu.BPlayer = "Smile\U0001F600";  // not in the code page
  const fs::path file = folder / "old.sgf";
  std::ofstream(file, std::ios::binary) << "(;old)";
  // The encoding has to fail before the target is replaced, or the old game would be lost.
  EXPECT_THROW(SaveToSgfFile(qipu, file), PlatformError);
  EXPECT_EQ(ReadWholeFile(file), "(;old)");
}

TEST(SgfFile, UnwritableFileIsAnError) {
  const test::TempFolder folder;
  TAliasQipu qipu;
  qipu.BoardSize = 19;
  qipu.LoadFromString("B[QD];");
  // The parent folder does not exist, so the file cannot be created.
  EXPECT_THROW(SaveToSgfFile(qipu, folder / "missing" / "game.sgf"), PlatformError);
}

}  // namespace
}  // namespace qz::legacy_sgf
