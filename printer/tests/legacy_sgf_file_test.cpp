#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/ansi_codec.h"
#include "platform/error.h"
#include "printer/legacy_sgf.h"
#include "record/alias_qipu.h"

namespace qz::legacy_sgf {
namespace {

namespace fs = std::filesystem;

class SgfFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("qz_legacy_sgf_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path folder_;
};

TEST_F(SgfFile, RecordIsWrittenInTheAnsiCodePage) {
  TAliasQipu qipu;
  qipu.BoardSize = 19;
  qipu.LoadFromString("B[QD];W[DC];");
  qipu.WPlayer = "柯洁[九段]";
  qipu.BPlayer = "Smile\U0001F600";  // not in the code page
  qipu.MatchName = "名人战";
  qipu.MatchTime = "2021-03-26";
  qipu.MatchResult = "和棋";
  const fs::path file = folder_ / "game.sgf";
  ASSERT_TRUE(SaveToSgfFile(qipu, file));
  const std::string expected =
      "(;SZ[19]\r\nEV[名人战]\r\nDT[2021-03-26]\r\nPW[柯洁]\r\nWR[九段]\r\nPB[Smile?]\r\nBR[]\r\nKM[]\r\n"
      "RE[和棋];\r\nB[pd];\r\nW[dc];\r\n)\r\n";
  EXPECT_EQ(Read(file), AnsiCodec::System().Encode(expected));
}

TEST_F(SgfFile, RecordWithoutMovesWritesNoFile) {
  TAliasQipu qipu;
  qipu.BoardSize = 19;
  qipu.BPlayer = "black";
  const fs::path file = folder_ / "old.sgf";
  std::ofstream(file, std::ios::binary) << "(;old)";
  EXPECT_FALSE(SaveToSgfFile(qipu, file));
  EXPECT_EQ(Read(file), "(;old)");
}

TEST_F(SgfFile, UnwritableFileIsAnError) {
  TAliasQipu qipu;
  qipu.BoardSize = 19;
  qipu.LoadFromString("B[QD];");
  EXPECT_THROW(SaveToSgfFile(qipu, folder_ / "missing" / "game.sgf"), PlatformError);
}

}  // namespace
}  // namespace qz::legacy_sgf
