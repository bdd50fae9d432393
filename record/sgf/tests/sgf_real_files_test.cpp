// SGF files written by other programs and servers (QZ_SHARED_DATA/sgf, when present).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/tests/shared_data.h"
#include "record/sgf/sgf_import.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

std::vector<fs::path> SgfFilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".sgf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(SgfRealFiles, EveryFileImportsWithoutError) {
  const auto data = test::FindSharedData("sgf");
  if (!data) GTEST_SKIP() << data.missing;
  const fs::path& folder = data.path;
  const std::vector<fs::path> files = SgfFilesBelow(folder);
  EXPECT_GT(files.size(), 300u);
  for (const fs::path& file : files) {
    const SgfImportResult result = ImportSgfFile(file.string());
    EXPECT_EQ(result.error, "") << file;
    EXPECT_FALSE(result.recordText.empty() && result.startText.empty()) << file;
  }
}

TEST(SgfRealFiles, CharsetsOfOtherProgramsAreHonoured) {
  const auto data = test::FindSharedData("sgf/encodings");
  if (!data) GTEST_SKIP() << data.missing;
  const fs::path& folder = data.path;
  const std::string simplified = "围棋是一种古老的游戏";
  const std::string traditional = "圍棋是一種古老的遊戲";
  const std::string russian = "древняя игра";
  const struct {
    std::string file;
    std::string phrase;
  } cases[] = {
      {"encoding-chinese-gb18030.sgf", simplified},
      {"encoding-chinese-gbk.sgf", simplified},
      {"encoding-simplifiedchinese-gb2312.sgf", simplified},
      {"encoding-simplifiedchinese-macos.sgf", simplified},
      {"encoding-traditionalchinese-big5.sgf", traditional},
      {"encoding-traditionalchinese-macos.sgf", traditional},
      {"encoding-japanese-shiftjis.sgf", "古代のゲーム"},
      {"encoding-korean-macos.sgf", "바둑은"},
      {"encoding-utf8-nobom.sgf", russian},
      {"encoding-utf8-withbom.sgf", russian},
      {"encoding-utf16-nobom.sgf", russian},
      {"encoding-utf16-withbom.sgf", russian},
  };
  for (const auto& c : cases) {
    // These files hold comments only, so the comments belong to the start position.
    const SgfImportResult result = ImportSgfFile((folder / c.file).string());
    EXPECT_EQ(result.error, "") << c.file;
    EXPECT_NE(result.startText.find(c.phrase), std::string::npos) << c.file << "\n" << result.startText;
    EXPECT_EQ(result.startText.find("\xEF\xBF\xBD"), std::string::npos) << c.file;  // no U+FFFD
  }
}

}  // namespace
}  // namespace qz
