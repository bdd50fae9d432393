// qz_package_builder, run as a program: what it packs opens with the package reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/file_io.h"
#include "platform/tests/program_fixture.h"
#include "record/package/package_format.h"
#include "record/package/resource_package.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

// Lays out the same small input tree before each test, so a test only picks arguments for Run and
// then checks the exit code or the package written.
class PackageBuilder : public test::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // The folders must exist before the files go in; two levels make the builder descend more than
    // once.
    fs::create_directories(folder_ / "library" / "a" / "b");
    ReplaceFile(folder_ / "library" / "a" / "b" / "total.txt", "total");
    ReplaceFile(folder_ / "library" / "first.txt", "first");
    Write("1.jpg", "jpeg bytes");
    Write("empty.bin", "");
  }

  // Runs the builder with these arguments and returns its exit code.
  int Run(const std::string& arguments) { return RunProgram(QZ_PACKAGE_BUILDER, arguments); }
};

TEST_F(PackageBuilder, PacksFilesFoldersAndNamedEntries) {
  ASSERT_EQ(Run("--version 7 --machine-string AB-CD " + In("out.dat") + " " + In("1.jpg") + " " + In("library") +
                " --entry 'hwsy\\x.txt' " + In("empty.bin")),
            0);
  std::unique_ptr<tZipRecord> zip;
  LoadPackageFromFile(folder_ / "out.dat", zip);
  EXPECT_EQ(zip->version, 7);
  EXPECT_EQ(zip->macString, "AB-CD");
  // Each line reads name, offset, size. The offsets are running sums: 10 bytes of 1.jpg put
  // total.txt at 10, its 5 bytes put first.txt at 15, and the empty entry sits at 20. Names from a
  // folder leave out the folder itself.
  EXPECT_EQ(zip->getFileList(), (std::vector<std::string>{"1.jpg|0|10|", "a\\b\\total.txt|10|5|",
                                                          "first.txt|15|5|", "hwsy\\x.txt|20|0|"}));
  std::string stream;
  // The end of a stored name is enough to find the entry.
  EXPECT_TRUE(zip->LoadFileFromPackage("b\\total.txt", stream));
  EXPECT_EQ(stream, "total");
  EXPECT_TRUE(zip->LoadFileFromPackage("x.txt", stream));
  // The stream still held "total", so an empty entry must clear it.
  EXPECT_EQ(stream, "");
}

TEST_F(PackageBuilder, BadArgumentsAndMissingFilesWriteNothing) {
  EXPECT_EQ(Run(""), 2);
  EXPECT_EQ(Run("--version x " + In("out.dat") + " " + In("1.jpg")), 2);
  EXPECT_EQ(Run("--bogus " + In("out.dat")), 2);
  EXPECT_EQ(Run(In("out.dat") + " --entry only-a-name"), 2);
  EXPECT_EQ(Run(In("out.dat") + " " + In("missing.txt")), 1);
  // One character over the longest machine string accepted counts as bad usage.
  EXPECT_EQ(Run("--machine-string " + std::string(kMaxStoredMacString + 1, 'M') + " " + In("out.dat") + " " +
                In("1.jpg")),
            2);
  // One check covers the runs above, as those naming an output share this path.
  EXPECT_FALSE(fs::exists(folder_ / "out.dat"));
}

}  // namespace
}  // namespace qz
