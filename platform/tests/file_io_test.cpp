/*
 * Exercises whole-file reading and replacing on real files in a temporary folder that the fixture
 * creates before a test and deletes after it. The replace tests run once per durability and count
 * the folder's entries afterwards, so a leftover temporary shows up as a second entry. The cleanup
 * test builds a folder of look-alike names with chosen ages, saves one file and checks which names
 * survived. Extension lowering is tested on names alone, without the fixture.
 */
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("qz_file_io_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// Both durabilities replace the same way; Unsynced only skips the flush to disk.
constexpr Durability kDurabilities[] = {Durability::Synced, Durability::Unsynced};

TEST_F(FileIo, ReplaceCreatesAndReplaces) {
  for (const Durability durability : kDurabilities) {
    SCOPED_TRACE(durability == Durability::Synced ? "synced" : "unsynced");
    const fs::path file = folder_ / "a.bin";
    // The explicit length 7 keeps the NUL inside the content; without it the string would end
    // after "one".
    ReplaceFile(file, std::string("one\0two", 7), durability);
    EXPECT_EQ(ReadWholeFile(file), std::string("one\0two", 7));
    ReplaceFile(file, "second", durability);
    EXPECT_EQ(ReadWholeFile(file), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    // Removed so that the next durability also starts with creating the file, not replacing it.
    fs::remove(file);
  }
}

TEST_F(FileIo, FailedWriteLeavesOldFileIntactAndNoTemporary) {
  for (const Durability durability : kDurabilities) {
    SCOPED_TRACE(durability == Durability::Synced ? "synced" : "unsynced");
    const fs::path file = folder_ / "keep.txt";
    ReplaceFile(file, "old content");
    EXPECT_THROW(ReplaceFile(
                     file,
                     [](std::ostream& out) {
                       // Output has already been produced when the callback throws, so the old
                       // content survives only if the target is untouched until the writer has
                       // finished.
                       out << "partial";
                       throw PlatformError("disk full");
                     },
                     durability),
                 PlatformError);
    EXPECT_EQ(ReadWholeFile(file), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  }
}

TEST(LowerExtension, KeepsTheDotAndLowersAsciiLetters) {
  // Only the last dot of the file name counts: the one in the folder "a.b" is ignored, ".tar" is
  // dropped, and a leading dot as in ".hidden" starts a name, not an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"photo.JPG", ".jpg"}, {"/work/a.b/Board.Ctn", ".ctn"}, {"archive.tar.GZ", ".gz"},
      {"no_extension", ""},  {".hidden", ""},                 {"图片.PNG", ".png"},
  };
  for (const auto& [name, extension] : cases) EXPECT_EQ(LowerExtension(name), extension) << name;
}

// Writing a.pts first removes what killed writers of a.pts left: only names of our own pattern
// ("." + name + "." + six letters or digits), only when unchanged for longer than the stale age.
TEST_F(FileIo, StaleTemporariesOfTheTargetAreRemovedBeforeTheNextWrite) {
  struct Entry {
    std::string name;
    bool folder, old, removed;
  };
  const std::vector<Entry> entries = {
      {".a.pts.Ab12Cd", false, true, true},   {".a.pts.Zz9Yx8", true, true, true},
      {".a.pts.Ab12Cd.x9Y8z7", false, true, true},  // the ZIP library's copy of ours
      {".a.pts.Ab12Cd.x9Y8z", false, true, false},
      {".a.pts.Ab12Ce", false, false, false},  // fresh: a save in progress
      {".a.pts.Ab12C", false, true, false},    {".a.pts.Ab12Cd7", false, true, false},
      {".a.pts.Ab-2Cd", false, true, false},   {".b.pts.Ab12Cd", false, true, false},
      {"a.pts.Ab12Cd", false, true, false},    {"notes.txt", false, true, false},
  };
  // One minute beyond the limit, so the entries marked old are clearly past it.
  const auto stale = fs::file_time_type::clock::now() - kStaleTemporaryAge - std::chrono::minutes(1);
  for (const Entry& e : entries) {
    const fs::path path = folder_ / e.name;
    if (e.folder) {
      // A child makes the folder non-empty, so removing it has to be recursive.
      fs::create_directories(path / "inside");
    } else {
      ReplaceFile(path, "left");
    }
    // Set last, because writing the file or creating "inside" would refresh the time.
    if (e.old) fs::last_write_time(path, stale);
  }
  // The link's name fits the pattern and its target is old, yet the link must stay.
  fs::create_symlink(folder_ / "notes.txt", folder_ / ".a.pts.Link01");
  fs::last_write_time(folder_ / "notes.txt", stale);

  ReplaceFile(folder_ / "a.pts", "new");
  for (const Entry& e : entries) EXPECT_EQ(fs::exists(folder_ / e.name), !e.removed) << e.name;
  EXPECT_TRUE(fs::is_symlink(folder_ / ".a.pts.Link01"));
  EXPECT_EQ(ReadWholeFile(folder_ / "a.pts"), "new");
}

TEST_F(FileIo, MissingFilesAndFoldersAreErrors) {
  EXPECT_THROW((void)ReadWholeFile(folder_ / "none"), PlatformError);
  EXPECT_THROW((void)ReadWholeFile(folder_), PlatformError);
  // Missing parent folders are not created on the way.
  EXPECT_THROW(ReplaceFile(folder_ / "no" / "such" / "x", "x"), PlatformError);
}

}  // namespace
}  // namespace qz
