#include "platform/file_io.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("qz_file_io_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(FileIo, ReplaceCreatesAndReplaces) {
  const fs::path file = folder_ / "a.bin";
  ReplaceFile(file, std::string("one\0two", 7));
  EXPECT_EQ(ReadWholeFile(file), std::string("one\0two", 7));
  ReplaceFile(file, "second");
  EXPECT_EQ(ReadWholeFile(file), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(FileIo, FailedWriteLeavesOldFileIntactAndNoTemporary) {
  const fs::path file = folder_ / "keep.txt";
  ReplaceFile(file, "old content");
  EXPECT_THROW(ReplaceFile(file,
                           [](std::ostream& out) {
                             out << "partial";
                             throw PlatformError("disk full");
                           }),
               PlatformError);
  EXPECT_EQ(ReadWholeFile(file), "old content");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(FileIo, MissingFilesAndFoldersAreErrors) {
  EXPECT_THROW((void)ReadWholeFile(folder_ / "none"), PlatformError);
  EXPECT_THROW((void)ReadWholeFile(folder_), PlatformError);
  EXPECT_THROW(ReplaceFile(folder_ / "no" / "such" / "x", "x"), PlatformError);
}

}  // namespace
}  // namespace qz
