/*
 * Saves records to files and loads them back, in the record format and as SGF, and checks the text
 * a caller receives. That text is the board size, a backquote and the moves, with line breaks
 * removed, while saving takes the moves and the size separately. Unknown extensions and missing
 * files give a plain failure value, but a record over the move limit throws. Tests that write
 * files keep them in a TempFolder, which is deleted when the test ends.
 */
#include "qipu_library/record_exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/tests/shared_data.h"
#include "record/game/alias_qipu.h"
#include "record/record_error.h"
#include "record/sgf/sgf_import.h"

namespace {

struct TempFolder {
  TempFolder() : path(std::filesystem::temp_directory_path() / ("qzqipu_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  // Removal errors are dropped, so that a file still in use cannot make the destructor throw.
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

TEST(RecordExchange, SavesByExtensionInAnyCaseAndLoadsBack) {
  const TempFolder folder;
  const std::string text = "B[PD];W[DP];B[PP];\r\n";
  struct Case {
    const char* name;
    bool saved;
  };
  // The extension alone picks the format; an unknown or absent one gives false and creates no
  // file.
  for (const Case& c : {Case{"a.ctn", true}, Case{"b.CtN", true}, Case{"c.sgf", true}, Case{"d.SGF", true},
                        Case{"e.txt", false}, Case{"f", false}}) {
    const auto path = folder.path / c.name;
    EXPECT_EQ(qz::qipu::SaveRecordToFile(text, 13, path), c.saved) << c.name;
    EXPECT_EQ(std::filesystem::exists(path), c.saved) << c.name;
    if (!c.saved) continue;
    const std::string loaded = qz::qipu::LoadRecordFromFile(path);
    EXPECT_TRUE(loaded.starts_with("13`")) << c.name << ": " << loaded;
    EXPECT_NE(loaded.find("B[PD]"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find('\n'), std::string::npos) << loaded;
  }
  EXPECT_EQ(qz::qipu::LoadRecordFromFile(folder.path / "missing.ctn"), "");
}

TEST(RecordExchange, CommentLineBreaksAreRemovedOnLoad) {
  const TempFolder folder;
  const auto path = folder.path / "comment.ctn";
  // The break inside the comment is dropped without a space in its place, so "first" and "second"
  // join up.
  ASSERT_TRUE(qz::qipu::SaveRecordToFile("B[PD]<C first\r\nsecond/C>;W[DP];\r\n", 19, path));
  const std::string loaded = qz::qipu::LoadRecordFromFile(path);
  EXPECT_NE(loaded.find("firstsecond"), std::string::npos) << loaded;
  EXPECT_EQ(loaded.find_first_of("\r\n"), std::string::npos);
}

// An SGF file without stones loads as the start position its comment and marks went to, and
// that text saves back to the same file content.
TEST(RecordExchange, SgfWithoutStonesLoadsItsStartPositionAndSavesItBack) {
  const TempFolder folder;
  const auto original = folder.path / "note.sgf";
  std::ofstream(original, std::ios::binary) << "(;SZ[9]C[Only a comment, no stones]TR[aa])";
  const std::string loaded = qz::qipu::LoadRecordFromFile(original);
  EXPECT_EQ(loaded, "9`I[00]<C Only a comment, no stones/C><T 1AA /T>");

  const auto saved = folder.path / "saved.sgf";
  // Saving takes the size as its own argument, so the two characters "9`" are cut off the loaded
  // text.
  ASSERT_TRUE(qz::qipu::SaveRecordToFile(loaded.substr(2), 9, saved));
  std::ifstream in(saved, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The saved file starts with a UTF-8 byte order mark and ends with a line break, neither of
  // which may show up in the text loaded from it.
  EXPECT_EQ(bytes, "\xEF\xBB\xBF(;CA[utf-8]SZ[9]QZGT[0]C[Only a comment, no stones]TR[aa])\r\n");
  EXPECT_EQ(qz::qipu::LoadRecordFromFile(saved), loaded);
}

TEST(RecordExchange, SharedSgfFilesLoadAsTheImportGivesThem) {
  const auto data = qz::test::FindSharedData("sgf/gnugo-games/kgs");
  if (!data) GTEST_SKIP() << data.missing;
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data.path)) {
    // Five files are enough here; the rest of the folder is skipped.
    if (entry.path().extension() != ".sgf" || checked == 5) continue;
    const qz::SgfImportResult imported = qz::ImportSgfFile(entry.path().string());
    ASSERT_TRUE(imported.error.empty()) << entry.path();
    EXPECT_EQ(qz::qipu::LoadRecordFromFile(entry.path()),
              std::to_string(imported.boardSize) + "`" + imported.recordText);
    ++checked;
  }
  // Keeps the test from passing on a folder without SGF files.
  EXPECT_GT(checked, 0);
}

// A record of more moves than a record may hold is refused whole, loaded (from a record or an
// SGF file) or saved: a host cannot be told that only part of it was read. One move fewer goes
// through.
TEST(RecordExchange, RecordsOverTheMoveLimitAreRefused) {
  const TempFolder folder;
  std::string text;
  // Each move takes six characters, as in "B[PD];", and there is room for one move over the limit.
  text.reserve((qz::kMostRecordMoves + 1) * 6);
  for (std::size_t i = 0; i < qz::kMostRecordMoves; ++i) text += i % 2 ? "W[DP];" : "B[PD];";
  const auto full = folder.path / "full.ctn";
  ASSERT_TRUE(qz::qipu::SaveRecordToFile(text, 19, full));
  EXPECT_TRUE(qz::qipu::LoadRecordFromFile(full).starts_with("19`B[PD];W[DP];"));

  const auto over = folder.path / "over.ctn";
  EXPECT_THROW((void)qz::qipu::SaveRecordToFile(text + "B[QQ];", 19, over), qz::RecordError);
  EXPECT_FALSE(std::filesystem::exists(over));
  qz::TAliasQipu record;
  // SaveRecordToFile refuses such a record, so the file is written through the record class with
  // its own limit raised by one. Loading it then has to fail on the reader's limit.
  record.MostMoves = qz::kMostRecordMoves + 1;
  ASSERT_FALSE(record.LoadFromString(text + "B[QQ];"));
  record.SaveToFile(over, qz::kRecordVersion3500);
  EXPECT_THROW((void)qz::qipu::LoadRecordFromFile(over), qz::RecordError);

  // An SGF file alike.
  std::string sgf = "(;SZ[19]";
  for (std::size_t i = 0; i < qz::kMostRecordMoves; ++i) sgf += i % 2 ? ";W[dp]" : ";B[pd]";
  const auto fullSgf = folder.path / "full.sgf";
  std::ofstream(fullSgf, std::ios::binary) << sgf << ")";
  // The SGF points pd and dp come back as QD and DQ: the letter p turns into Q, while d stays D.
  EXPECT_TRUE(qz::qipu::LoadRecordFromFile(fullSgf).starts_with("19`B[QD];W[DQ];"));
  const auto overSgf = folder.path / "over.sgf";
  std::ofstream(overSgf, std::ios::binary) << sgf << ";B[qq])";
  EXPECT_THROW((void)qz::qipu::LoadRecordFromFile(overSgf), qz::RecordError);
}

TEST(RecordExchange, RecordTextFilesAreDecodedJoinedAndTrimmed) {
  const TempFolder folder;
  const auto path = folder.path / "text.txt";
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF  B[PD]<C \xE6\xA3\x8B\nx/C>;\n\n";
  // The byte order mark, the leading spaces and the trailing line breaks go, while the single line
  // feed inside the comment becomes a carriage return and line feed.
  EXPECT_EQ(qz::qipu::ReadRecordTextFile(path), "B[PD]<C \xE6\xA3\x8B\r\nx/C>;");
  // A missing file gives no value at all, which a caller can tell from an empty text.
  EXPECT_EQ(qz::qipu::ReadRecordTextFile(folder.path / "none"), std::nullopt);
}

}  // namespace
