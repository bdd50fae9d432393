// SGF files written by other programs and servers (QZ_SHARED_DATA/sgf, when present).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/ansi_codec.h"
#include "platform/file_io.h"
#include "platform/tests/shared_data.h"
#include "record/sgf/sgf_charset.h"
#include "record/sgf/sgf_import.h"
#include "record/sgf/sgf_lexer.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

TEST(SgfRealFiles, EveryFileImportsWithoutError) {
  const auto data = test::FindSharedData("sgf");
  if (!data) GTEST_SKIP() << data.missing;
  const fs::path& folder = data.path;
  const std::vector<fs::path> files = test::SharedFilesBelow(folder, ".sgf");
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

// FNV-1a, 64 bits, as 16 hex digits: a short fingerprint of a long text.
std::string Fingerprint(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char ch : text) hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
  std::ostringstream out;
  out << std::hex << hash;
  return out.str();
}

// What reading one file gives, as a line of the table: the tokens of its decoded text with
// their line and position (or the lexer's error), then the import's board size, error, record
// text and start text.
std::string ReadingOf(const fs::path& file) {
  const std::string text = DecodeSgfBytes(ReadWholeFile(file), &AnsiCodec::System);
  std::vector<TSGFLexeme> lexemes;
  std::string error;
  LexSgf(text, lexemes, error);
  std::string tokens = error;
  for (const TSGFLexeme& t : lexemes)
    tokens += std::to_string(static_cast<int>(t.tokenType)) + "," + std::to_string(t.line) + "," +
              std::to_string(t.Position) + "," + std::to_string(t.data.size()) + ":" + t.data + ";";
  const SgfImportResult result = ImportSgfFile(file.string());
  return std::to_string(lexemes.size()) + "\t" + Fingerprint(tokens) + "\t" + std::to_string(result.boardSize) +
         "\t" + Fingerprint(result.error) + "\t" + Fingerprint(result.recordText) + "\t" +
         Fingerprint(result.startText);
}

// Every real file reads to the same tokens and the same import as the table recorded from an
// earlier, plainer reader (golden/real_file_readings.tsv: relative path, token count and
// fingerprints). QZ_SGF_GOLDEN_WRITE=1 writes the table instead, from the reader as it is.
TEST(SgfRealFiles, EveryFileReadsAsRecorded) {
  const auto data = test::FindSharedData("sgf");
  if (!data) GTEST_SKIP() << data.missing;
  const fs::path table = QZ_SGF_READINGS_TABLE;
  std::map<std::string, std::string> readings;
  for (const fs::path& file : test::SharedFilesBelow(data.path, ".sgf"))
    readings[fs::relative(file, data.path).generic_string()] = ReadingOf(file);
  if (const char* write = std::getenv("QZ_SGF_GOLDEN_WRITE"); write != nullptr && std::string_view(write) == "1") {
    std::ofstream out(table, std::ios::binary);
    ASSERT_TRUE(out) << table;
    for (const auto& [name, reading] : readings) out << name << '\t' << reading << '\n';
    GTEST_SKIP() << "wrote " << table;
  }
  std::ifstream in(table, std::ios::binary);
  ASSERT_TRUE(in) << table;
  std::map<std::string, std::string> recorded;
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    recorded[line.substr(0, tab)] = line.substr(tab + 1);
  }
  EXPECT_EQ(readings.size(), recorded.size());
  for (const auto& [name, reading] : readings) EXPECT_EQ(reading, recorded[name]) << name;
}

}  // namespace
}  // namespace qz
