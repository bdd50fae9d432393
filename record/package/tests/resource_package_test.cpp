/*
 * Checks tZipRecord against packages written to the fixture's folder: look-up by name, the stored
 * layout, and the update and remove calls that rewrite the file. Tests that save open the result
 * again from disk, because a save changes the file and not the object it was called on. Others
 * build the object in memory through SetFileList and Writedata, which lets them choose the lines
 * freely, malformed ones included. The last test covers the scrambling of the machine string
 * alone.
 */
#include "record/package/resource_package.h"

#include <gtest/gtest.h>

#include "platform/binary_io.h"
#include "platform/file_io.h"
#include "record/package/machine_string.h"
#include "record/package/package_format.h"
#include "record/record_error.h"
#include "record/testing/package_test_support.h"

namespace qz {
namespace {
namespace fs = std::filesystem;
using testing::FilesOf;

class ResourcePackage : public testing::PackageFolderTest {};

TEST_F(ResourcePackage, LooksUpFilesByNameOrFolderSuffix) {
  // The files lie back to back in the data, so the last line reads a|b.txt|25|3|: its name holds a
  // separator itself, and the look-up succeeds only if the two numbers are taken from the
  // right-hand end.
  const auto zip = Open(WritePackage("lib.dat", {{"1.jpg", "one"},
                                                 {"11.jpg", "eleven"},
                                                 {"x\\total.txt.bak", "backup"},
                                                 {"a\\b\\total.txt", "total"},
                                                 {"棋谱\\黑.png", "black"},
                                                 {"a|b.txt", "bar"}}));
  // otal.txt is a bare tail of total.txt with no "\" before it, and txt.bak follows a dot, so
  // neither counts as the folder form.
  const struct {
    std::string name;
    std::string found;  // empty: not found
  } lookups[] = {
      {"1.jpg", "one"},      {"1.JPG", "one"},          {"11.JPG", "eleven"},   {"11.jpg", "eleven"},
      {"total.txt", "total"}, {"b\\total.txt", "total"}, {"B\\TOTAL.TXT", "total"}, {"a\\b\\total.txt", "total"},
      {"otal.txt", ""},      {"2.jpg", ""},             {"", ""},               {"黑.png", "black"},
      {"a|b.txt", "bar"},
      // The folder form matches a stored name that ends in "\" + name, never a longer name.
      {"total.txt.bak", "backup"}, {"txt.bak", ""},
  };
  for (const auto& l : lookups) {
    std::string stream = "old";
    EXPECT_EQ(zip->LoadFileFromPackage(l.name, stream), !l.found.empty()) << l.name;
    EXPECT_EQ(stream, l.found) << l.name;
  }
}

TEST_F(ResourcePackage, OpensWithItsVersionLinesAndMachineString) {
  const fs::path path = WritePackage("p.dat", {{"a", "alpha"}, {"b", ""}, {"c", std::string("\0\1\2", 3)}}, 2024,
                                     "00-1A-2B-3C-4D-5E");
  const auto zip = Open(path);
  EXPECT_EQ(zip->name, path.string());
  EXPECT_EQ(zip->version, 2024);
  EXPECT_EQ(zip->macString, "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(zip->getFileList(), (std::vector<std::string>{"a|0|5|", "b|5|0|", "c|5|3|"}));
  EXPECT_EQ(zip->dataStream, std::string("alpha\0\1\2", 8));

  // The stored form is scrambled, and the rest of the tail is filler letters.
  const std::string bytes = ReadWholeFile(path);
  EXPECT_EQ(bytes.find("00-1A"), std::string::npos);
  // Walks the file from its end: eight bytes of trailer, whose first four give the compressed
  // index size, then the index, then the tail.
  ByteReader trailer(std::string_view(bytes).substr(bytes.size() - 8));
  const std::size_t indexSize = static_cast<std::size_t>(trailer.ReadInt32());
  const std::string tail = bytes.substr(bytes.size() - 8 - indexSize - kPackageTailSize, kPackageTailSize);
  EXPECT_EQ(tail.substr(0, 3), std::string("C\0T", 3));
  // The stored string starts at byte 7 of the tail, and its scrambled form is as long as the plain
  // one, 17 characters; the filler therefore starts at byte 24.
  EXPECT_EQ(UnscrambleMacString(tail.substr(7, 17)), "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(tail.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 7 + 17), std::string::npos);
}

TEST_F(ResourcePackage, MachineStringAbsentOrTooLongReadsEmpty) {
  // One character above the limit drops the string entirely; it is not cut to fit. At exactly
  // kMaxStoredMacString it still comes back whole.
  const std::string tooLong(kMaxStoredMacString + 1, 'm');
  for (const std::string& mac : {std::string(), tooLong}) {
    const auto zip = Open(WritePackage("p.dat", {{"a", "x"}}, 1, mac));
    EXPECT_EQ(zip->macString, "") << mac.size();
  }
  const std::string longest(kMaxStoredMacString, 'm');
  EXPECT_EQ(Open(WritePackage("p.dat", {{"a", "x"}}, 1, longest))->macString, longest);
}

TEST_F(ResourcePackage, EmptyPackageAndClear) {
  auto zip = Open(WritePackage("p.dat", {}));
  // With no file in the package the stream keeps its content, unlike a miss in a package that has
  // files, which empties it.
  std::string stream = "untouched";
  EXPECT_FALSE(zip->LoadFileFromPackage("a", stream));
  EXPECT_EQ(stream, "untouched");
  EXPECT_TRUE(zip->getFileList().empty());

  zip = Open(WritePackage("q.dat", {{"a", "x"}}, 3, "mac"));
  zip->Clear();
  EXPECT_EQ(zip->version, -1);
  EXPECT_TRUE(zip->name.empty() && zip->dataStream.empty() && zip->macString.empty());
  EXPECT_TRUE(zip->getFileList().empty());
}

TEST_F(ResourcePackage, FileListAndDataCanBeAssembledByHand) {
  tZipRecord zip;
  // The lines may come before the bytes they point to: offsets are checked against the data when a
  // file is looked up, not here. y.txt|3|2| then takes bytes 3 and 4 of abcde.
  zip.SetFileList({"x.txt|0|3|", "y.txt|3|2|"});
  zip.Writedata("abc");
  zip.Writedata("de");
  std::string stream;
  ASSERT_TRUE(zip.LoadFileFromPackage("Y.TXT", stream));
  EXPECT_EQ(stream, "de");

  // Lines that are malformed or point past the data are refused, not followed.
  for (const std::string line : {"bad", "z|x|1|", "z|0|1", "z|4|9|"}) {
    // A new package for each line, as a malformed one would also fail the look-ups of lines added
    // after it. z|0|1 lacks the closing separator; z|4|9| is well formed but would end at 13, past
    // the five bytes.
    tZipRecord broken;
    broken.SetFileList({line});
    broken.Writedata("abcde");
    EXPECT_THROW((void)broken.LoadFileFromPackage("z", stream), RecordError) << line;
  }
}

// Whatever order the lines come in, the first line that matches in either form wins, case
// aside; a malformed line stops the look-ups that reach it, and lines added later are found.
TEST_F(ResourcePackage, TheFirstMatchingLineWins) {
  tZipRecord zip;
  zip.SetFileList({"x\\a|0|1|", "a|1|1|", "B|2|1|", "y\\b|3|1|", "\\|4|1|", "c\\|5|1|", "|6|1|"});
  // Each byte equals its own offset, so the digit a look-up returns tells which line matched.
  zip.Writedata("0123456");
  // a finds x\a at 0, not the exact a at 1, because the order of the lines decides and not the
  // form of the match. b likewise finds B at 2 ahead of y\b at 3.
  const struct {
    std::string name;
    std::string found;  // empty: not found
  } lookups[] = {
      {"a", "0"}, {"x\\a", "0"}, {"X\\A", "0"}, {"b", "2"},  {"y\\B", "3"},
      {"\\", "4"}, {"c\\", "5"}, {"C", ""},     {"x\\", ""}, {"", ""},
      // A longer name matches only where a "\" comes before the name looked for.
      {"\\a", ""}, {"\\b", ""},
  };
  for (const auto& l : lookups) {
    std::string stream;
    EXPECT_EQ(zip.LoadFileFromPackage(l.name, stream), !l.found.empty()) << l.name;
    EXPECT_EQ(stream, l.found) << l.name;
  }
  // SetFileList appends, so the earlier lines keep their precedence and b still finds B. late\b
  // stands before the malformed line and is reachable; after stands behind it, and none would have
  // to pass it, so both throw instead of returning false.
  zip.SetFileList({"late\\b|6|1|", "bad", "after|0|1|"});
  std::string stream;
  EXPECT_TRUE(zip.LoadFileFromPackage("late\\b", stream));
  EXPECT_EQ(stream, "6");
  EXPECT_TRUE(zip.LoadFileFromPackage("b", stream));
  EXPECT_EQ(stream, "2");
  EXPECT_THROW((void)zip.LoadFileFromPackage("after", stream), RecordError);
  EXPECT_THROW((void)zip.LoadFileFromPackage("none", stream), RecordError);
}

// Every file of a package of many files, their names alike for hundreds of characters, is found
// in time linear in the file list (each look-up once walked the list from its start).
TEST_F(ResourcePackage, EveryFileOfALargePackageIsFoundQuickly) {
  constexpr int kFiles = 20'000;
  // The names differ only after 500 equal characters, so checking one name against the whole list
  // would cost up to 20000 * 500 character comparisons.
  const std::string common(500, 'n');
  tZipRecord zip;
  std::vector<std::string> lines;
  for (int i = 0; i < kFiles; ++i) {
    const std::string bytes = std::to_string(i);
    // The offset is the data size before this file's bytes are appended, so the line must be built
    // before Writedata.
    lines.push_back(common + bytes + "|" + std::to_string(zip.dataStream.size()) + "|" + std::to_string(bytes.size()) + "|");
    zip.Writedata(bytes);
  }
  zip.SetFileList(lines);
  int found = 0;
  std::string stream;
  for (int i = 0; i < kFiles; ++i) found += zip.LoadFileFromPackage(common + std::to_string(i), stream) && stream == std::to_string(i);
  EXPECT_EQ(found, kFiles);
}

TEST_F(ResourcePackage, UpdateReplacesOnlyTheExactNameAndKeepsTheRest) {
  // All five names end in 1.jpg and two are equal, which tells an exact match from a suffix match
  // and shows that each equal name is replaced.
  const std::vector<TSingleRecord> before = {
      {"1.jpg", "one"}, {"11.jpg", "eleven"}, {"21.jpg", "twenty-one"}, {"x\\1.jpg", "folder"}, {"1.jpg", "dup"}};
  const fs::path path = WritePackage("p.dat", before, 9, "mac-1");
  auto zip = Open(path);

  const PackageSaveResult result = zip->UpdateFileToPackage("1.jpg", "NEW", path);
  EXPECT_EQ(result.status, PackageSaveStatus::Written) << result.message;
  std::string stream;
  ASSERT_TRUE(zip->LoadFileFromPackage("1.jpg", stream));
  EXPECT_EQ(stream, "one") << "the open package is not refreshed";

  const auto reopened = Open(path);
  EXPECT_EQ(FilesOf(*reopened), (std::vector<TSingleRecord>{{"1.jpg", "NEW"},
                                                            {"11.jpg", "eleven"},
                                                            {"21.jpg", "twenty-one"},
                                                            {"x\\1.jpg", "folder"},
                                                            {"1.jpg", "NEW"}}));
  EXPECT_EQ(reopened->version, 9);
  EXPECT_EQ(reopened->macString, "mac-1");

  // A name not in the package is added as the last file.
  EXPECT_EQ(reopened->UpdateFileToPackage("new.txt", "added", path).status, PackageSaveStatus::Written);
  auto files = FilesOf(*Open(path));
  ASSERT_EQ(files.size(), 6u);
  EXPECT_EQ(files.back(), (TSingleRecord{"new.txt", "added"}));
}

TEST_F(ResourcePackage, EmptyFilesAreLeftOutOfARewrittenPackage) {
  // A package built with an empty file, as the package builder may make one.
  const fs::path path = WritePackage("p.dat", {{"a", "1"}, {"empty", ""}, {"b", "2"}});
  ASSERT_EQ(Open(path)->getFileList().size(), 3u);

  // The rewrite is for b, yet the empty file goes as well: three lines become two.
  EXPECT_EQ(Open(path)->UpdateFileToPackage("b", "two", path).status, PackageSaveStatus::Written);
  auto zip = Open(path);
  EXPECT_EQ(FilesOf(*zip), (std::vector<TSingleRecord>{{"a", "1"}, {"b", "two"}}));
  EXPECT_EQ(zip->getFileList().size(), 2u) << "the index counts the files written";
  std::string stream;
  EXPECT_FALSE(zip->LoadFileFromPackage("empty", stream));

  // Emptying a file takes it out; a new empty file is not added.
  EXPECT_EQ(zip->UpdateFileToPackage("a", "", path).status, PackageSaveStatus::Written);
  EXPECT_EQ(Open(path)->UpdateFileToPackage("new", "", path).status, PackageSaveStatus::Written);
  EXPECT_EQ(FilesOf(*Open(path)), (std::vector<TSingleRecord>{{"b", "two"}}));
}

TEST_F(ResourcePackage, RemoveTakesOutOnlyTheExactName) {
  const fs::path path = WritePackage("p.dat", {{"1.jpg", "one"}, {"11.jpg", "eleven"}, {"a\\1.jpg", "folder"}});
  auto zip = Open(path);
  EXPECT_EQ(zip->RemoveFileInPackage("1.jpg", path).status, PackageSaveStatus::Written);
  EXPECT_EQ(FilesOf(*Open(path)), (std::vector<TSingleRecord>{{"11.jpg", "eleven"}, {"a\\1.jpg", "folder"}}));

  const std::string unchanged = ReadWholeFile(path);
  zip = Open(path);
  // 1.jpg is gone by now, and a\1.jpg, which a look-up would accept for it, must not be removed in
  // its place. The others differ in case or are mere parts of a stored name.
  for (const std::string name : {"1.jpg", "1.JPG", ".jpg", "11"}) {
    EXPECT_EQ(zip->RemoveFileInPackage(name, path).status, PackageSaveStatus::NoMatch) << name;
  }
  EXPECT_EQ(ReadWholeFile(path), unchanged);

  // Removing every file leaves a package without files, not the last file.
  EXPECT_EQ(zip->RemoveFileInPackage("11.jpg", path).status, PackageSaveStatus::Written);
  zip = Open(path);
  EXPECT_EQ(zip->RemoveFileInPackage("a\\1.jpg", path).status, PackageSaveStatus::Written);
  EXPECT_TRUE(Open(path)->getFileList().empty());
}

TEST_F(ResourcePackage, SaveTargetIsThePackageNameInTheFolderOfTheSavePath) {
  const fs::path original = WritePackage("skin.dat", {{"a", "1"}});
  fs::create_directory(folder_ / "copy");
  // A save rewrites an existing file only, so the target folder needs its own skin.dat first.
  fs::copy_file(original, folder_ / "copy" / "skin.dat");
  auto zip = Open(original);
  const std::string before = ReadWholeFile(original);

  // Just the folder of the save path counts: the file written is skin.dat in copy, and
  // ignored.name is not created.
  EXPECT_EQ(zip->UpdateFileToPackage("a", "2", folder_ / "copy" / "ignored.name").status, PackageSaveStatus::Written);
  EXPECT_EQ(ReadWholeFile(original), before);
  EXPECT_FALSE(fs::exists(folder_ / "copy" / "ignored.name"));
  EXPECT_EQ(FilesOf(*Open(folder_ / "copy" / "skin.dat")), (std::vector<TSingleRecord>{{"a", "2"}}));

  // A save path without a folder writes the package's own file.
  EXPECT_EQ(zip->UpdateFileToPackage("a", "3", "whatever.dat").status, PackageSaveStatus::Written);
  EXPECT_EQ(FilesOf(*Open(original)), (std::vector<TSingleRecord>{{"a", "3"}}));
}

TEST_F(ResourcePackage, SaveFailuresAreReportedAndWriteNothing) {
  auto zip = Open(WritePackage("skin.dat", {{"a", "1"}}));
  fs::create_directory(folder_ / "empty");
  fs::create_directory(folder_ / "dir");
  fs::create_directory(folder_ / "dir" / "skin.dat");  // a folder where the package should be

  // In empty there is no skin.dat to rewrite, and in dir a folder holds that name. The package
  // does contain a, so the removal fails on the save and is not a NoMatch.
  for (const fs::path& savePath : {folder_ / "empty" / "x", folder_ / "dir" / "x"}) {
    const PackageSaveResult result = zip->UpdateFileToPackage("a", "2", savePath);
    EXPECT_EQ(result.status, PackageSaveStatus::Failed) << savePath;
    EXPECT_TRUE(result.message.starts_with("ERROR in SaveUpdateToPackage:")) << result.message;
    EXPECT_EQ(zip->RemoveFileInPackage("a", savePath).status, PackageSaveStatus::Failed) << savePath;
  }
  EXPECT_TRUE(fs::is_empty(folder_ / "empty"));
  EXPECT_TRUE(fs::is_directory(folder_ / "dir" / "skin.dat"));
}

TEST_F(ResourcePackage, MachineStringSurvivesRepeatedSaves) {
  const fs::path path = WritePackage("p.dat", {{"a", "1"}}, 1, "AA-BB-CC");
  auto zip = Open(path);
  // Both saves use the same open object: if a save scrambled macString in place, the second would
  // store it wrongly and the check on zip would fail.
  EXPECT_EQ(zip->UpdateFileToPackage("a", "2", path).status, PackageSaveStatus::Written);
  EXPECT_EQ(zip->UpdateFileToPackage("a", "3", path).status, PackageSaveStatus::Written);
  EXPECT_EQ(zip->macString, "AA-BB-CC");
  EXPECT_EQ(Open(path)->macString, "AA-BB-CC");
}

TEST_F(ResourcePackage, ReadingAMissingFileRaises) {
  std::unique_ptr<tZipRecord> zip;
  EXPECT_THROW(LoadPackageFromFile(folder_ / "missing.dat", zip), RecordError);
  EXPECT_EQ(zip, nullptr);
}

TEST(MachineString, ScrambleIsReversibleAndHidesTheText) {
  // Holds all 256 byte values, zero included, so the round trip covers each of them and a zero
  // byte must not end the text.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (const std::string& plain : {std::string(), std::string("00-1A-2B-3C-4D-5E"), all}) {
    const std::string stored = ScrambleMacString(plain);
    EXPECT_EQ(stored.size(), plain.size());
    EXPECT_EQ(UnscrambleMacString(stored), plain);
  }
  EXPECT_NE(ScrambleMacString("00-1A-2B"), "00-1A-2B");
}

}  // namespace
}  // namespace qz
