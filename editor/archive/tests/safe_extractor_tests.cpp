/*
 * Tests extraction with small ZIP files built by libzip, in a fresh temporary folder for each
 * fixture test. The archive lies at the top of that folder and unpacking goes into its "out"
 * folder, so listing the whole root also shows files written beside the target. Refused archives
 * are checked both for the error and for leaving the folder as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "editor/archive/safe_extractor.h"

namespace qz::archive {
namespace {

namespace fs = std::filesystem;

struct ZipEntry {
  std::string name;
  std::string content;
  // Sets the Unix link mode on the entry; content then holds the link's target.
  bool link = false;
};

class SafeExtractorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    // The random suffix keeps tests that run at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("qz-archive-" + std::to_string(random()));
    fs::create_directories(root_ / "out");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Writes a deflated ZIP holding the entries exactly as named.
  fs::path MakeZip(const std::vector<ZipEntry>& entries) {
    const fs::path path = root_ / "in.zip";
    fs::remove(path);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const ZipEntry& entry : entries) {
      // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so the
      // entries must live until then.
      zip_source_t* source = zip_source_buffer(zip, entry.content.data(), entry.content.size(), 0);
      const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
      EXPECT_GE(index, 0) << entry.name;
      if (entry.link) {
        zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
      }
    }
    EXPECT_EQ(zip_close(zip), 0);
    return path;
  }

  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      names.push_back(fs::relative(entry.path(), root_).generic_string());
    }
    // Directory iteration has no fixed order, so the names are sorted to compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
};

TEST_F(SafeExtractorTest, UnpacksFoldersAndFilesInOrder) {
  const fs::path zip = MakeZip({{"index/", ""}, {"index/star.png", "png"},
                                {"content/star.svg", std::string(100000, 'x')}});
  // Three entries give two names, because folders are created but not returned. The "pkg" folder
  // does not exist beforehand, and the 100000 bytes need more than one 64 KiB read.
  EXPECT_EQ(ExtractZip(zip, root_ / "out" / "pkg"),
            (std::vector<std::string>{"index/star.png", "content/star.svg"}));
  std::ifstream in(root_ / "out/pkg/content/star.svg", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(100000, 'x'));
}

TEST_F(SafeExtractorTest, RefusesHostileArchivesWritingNothing) {
  const std::vector<std::string> names_before = {"in.zip", "out"};
  struct Case {
    ZipEntry hostile;
    const char* reason;
  };
  for (const Case& c : {Case{{"../evil.txt", "x"}, "\"..\""},
                        Case{{"a/../../evil.txt", "x"}, "\"..\""},
                        Case{{"/tmp/evil.txt", "x"}, "absolute"},
                        Case{{"sub\\evil.txt", "x"}, "backslash"},
                        Case{{"C:evil.txt", "x"}, "drive letter"},
                        Case{{"c:/evil.txt", "x"}, "drive letter"},
                        Case{{"a//b.txt", "x"}, "empty part"},
                        Case{{"link", "/etc/passwd", true}, "link"},
                        Case{{"ok\n.txt", "x"}, "control"}}) {
    // The good entry comes first, so an extractor that wrote while still checking would leave
    // good.txt behind and fail the listing below.
    const fs::path zip = MakeZip({{"good.txt", "fine"}, c.hostile});
    try {
      ExtractZip(zip, root_ / "out");
      ADD_FAILURE() << "accepted " << c.hostile.name;
    } catch (const ArchiveError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
    EXPECT_EQ(Listing(), names_before) << c.hostile.name;
  }
}

TEST_F(SafeExtractorTest, CapsTheTotalSize) {
  const fs::path zip = MakeZip({{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}});
  // The declared sizes add up to 1200, over the limit of 1000, so the refusal comes before the
  // first write.
  EXPECT_THROW(ExtractZip(zip, root_ / "out", {1000, 10}), ArchiveError);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"in.zip", "out"}));
  // Here the size fits and the two entries exceed the limit of one.
  EXPECT_THROW(ExtractZip(zip, root_ / "out", {5000, 1}), ArchiveError);
  // Both limits are inclusive: exactly 1200 bytes in exactly two entries pass.
  EXPECT_EQ(ExtractZip(zip, root_ / "out", {1200, 2}).size(), 2u);
}

TEST_F(SafeExtractorTest, DamagedOrForeignFilesAreErrors) {
  const fs::path zip = MakeZip({{"a.txt", std::string(5000, 'a')}});
  std::string bytes;
  {
    std::ifstream in(zip, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const fs::path cut = root_ / "cut.zip";
  // A ZIP keeps its directory at the end, so the first half alone cannot be opened. The temporary
  // stream closes with the statement, before the file is read.
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  EXPECT_THROW(ExtractZip(cut, root_ / "out"), ArchiveError);
  const fs::path html = root_ / "page.zip";
  std::ofstream(html, std::ios::binary) << "<html>500 Internal Server Error</html>";
  EXPECT_THROW(ExtractZip(html, root_ / "out"), ArchiveError);
  EXPECT_THROW(ExtractZip(root_ / "missing.zip", root_ / "out"), ArchiveError);
  // These archives fail on opening, before any entry is unpacked.
  EXPECT_TRUE(fs::is_empty(root_ / "out"));
}

TEST(UnsafeNameReason, AcceptsOrdinaryNames) {
  // Dots inside a longer part and bytes outside ASCII are allowed.
  for (const char* name : {"main.json", "index/star.png", "a.b/c..d/e", "中文.txt", "..a", "a.."}) {
    EXPECT_EQ(UnsafeNameReason(name), "") << name;
  }
}

}  // namespace
}  // namespace qz::archive
