/*
 * Tests the process-wide manager of the exercise library: its two outer packages, the nested
 * packages it opens by name, and the records read from them. The paths count only when the
 * instance is made, so each test has to choose them before anything else asks for the manager. Bad
 * or absent packages show up as null pointers, false results or empty file lists, not as
 * exceptions. The last test calls LoadZipRecordFromStream directly, without a manager.
 */
#include "editor/chooser/local_exercise.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/chooser/chooser_model.h"
#include "editor/chooser/tests/chooser_test_support.h"
#include "record/package/package_format.h"

namespace qz {
namespace {

using testing::ManagerTest;

TEST_F(ManagerTest, OneManagerPerProcessMadeFromTheFirstPaths) {
  TLocalExerciseManager& first = GeneratedManager();
  // An instance exists already, so these paths are ignored.
  TLocalExerciseManager& second = TLocalExerciseManager::GetInstance(folder_ / "none.dat", folder_ / "none.dat");
  EXPECT_EQ(&first, &second);
  EXPECT_NE(second.TotalZipRecord(), nullptr);  // still the generated library
  // After the release the next call uses its own paths, and the absent files now give a null
  // record. The references first and second are not used past this point.
  TLocalExerciseManager::ReleaseInstance();
  EXPECT_EQ(TLocalExerciseManager::GetInstance(folder_ / "none.dat", folder_ / "none.dat").TotalZipRecord(), nullptr);
}

TEST_F(ManagerTest, RelativePathsAreTakenBelowTheCurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(testing::GeneratedLibrary().parent_path());
  TLocalExerciseManager& manager = TLocalExerciseManager::GetInstance();
  // The current folder belongs to the whole process, so it is put back before the first ASSERT can
  // leave the test early. The checks below still pass because the relative paths were needed only
  // while the instance was made.
  std::filesystem::current_path(before);
  ASSERT_NE(manager.TotalZipRecord(), nullptr);
  ASSERT_NE(manager.ClassifyRecord(), nullptr);
  std::string tree;
  EXPECT_TRUE(manager.LoadResourceFromStream("total.txt", tree));
  EXPECT_FALSE(tree.empty());
}

TEST_F(ManagerTest, NestedPackagesAreOpenedOnceAndCached) {
  TLocalExerciseManager& manager = GeneratedManager();
  tZipRecord& rumen = manager.GetZipRecord("rumen.dat");
  EXPECT_EQ(rumen.name, "11");  // opened from a stream
  // Comparing addresses proves that the cached package is returned and not an equal copy. The
  // cache ignores the case of the name.
  EXPECT_EQ(&manager.GetZipRecord("RUMEN.DAT"), &rumen);
  std::string list;
  EXPECT_TRUE(rumen.LoadFileFromPackage("lessons.txt", list));

  // A name the library lacks caches an empty package in which every look-up fails.
  tZipRecord& missing = manager.GetZipRecord("nosuch.dat");
  EXPECT_EQ(&manager.GetZipRecord("nosuch.dat"), &missing);
  EXPECT_TRUE(missing.getFileList().empty());
  EXPECT_FALSE(missing.LoadFileFromPackage("lessons.txt", list));
}

TEST_F(ManagerTest, RecordBytesAreLookedUpWithoutTheExtension) {
  TLocalExerciseManager& manager = GeneratedManager();
  const std::optional<std::string> record = manager.GetRecordBytes("rumen.dat", "1-2-03.rec");
  ASSERT_TRUE(record);
  std::string direct;
  // Loading the entry 1-2-03 directly gives the bytes to compare with.
  ASSERT_TRUE(manager.GetZipRecord("rumen.dat").LoadFileFromPackage("1-2-03", direct));
  EXPECT_EQ(*record, direct);
  EXPECT_FALSE(manager.GetRecordBytes("rumen.dat", "1-9-01.rec"));
  // The record exists in rumen.dat only as far as this pair is concerned: asking tigao.dat for it
  // finds nothing, since no other package is searched.
  EXPECT_FALSE(manager.GetRecordBytes("tigao.dat", "1-2-03.rec"));
  EXPECT_FALSE(manager.GetRecordBytes("", ""));

  // Old content shows that a failed load clears the stream and does not leave stale text behind.
  std::string stream = "old";
  EXPECT_FALSE(manager.LoadResourceFromStream("nosuch.txt", stream));
  EXPECT_EQ(stream, "");
}

TEST_F(ManagerTest, MissingPackagesGiveEmptyLists) {
  TLocalExerciseManager& manager =
      TLocalExerciseManager::GetInstance(folder_ / "hwsy" / "homework.dat", folder_ / "hwsy" / "classify.dat");
  EXPECT_EQ(manager.TotalZipRecord(), nullptr);
  EXPECT_EQ(manager.ClassifyRecord(), nullptr);
  std::string stream = "old";
  EXPECT_FALSE(manager.LoadResourceFromStream("total.txt", stream));
  EXPECT_EQ(stream, "");

  TChooserModel model(manager);
  const TLibraryTree tree = model.BuildLibraryTree();
  EXPECT_TRUE(tree.nodes.empty());
  // An absent library gives no nodes, but it does not count as an empty text.
  EXPECT_FALSE(tree.emptyText);
  EXPECT_TRUE(model.RootCatagories().Empty());
  EXPECT_TRUE(model.ClassifyExercises().Empty());
  model.DecodeWorkList("rumen.dat`lessons.txt`1-1`");
  EXPECT_TRUE(model.CurrentWorkList().empty());
  // Even without a library, decoding a path leaves a current package that can be used, while the
  // work list stays empty.
  ASSERT_NE(model.CurrentZipRecord(), nullptr);
  model.ShowCatagoryExercises("1`G25`");
  EXPECT_TRUE(model.CurrentExerciseList().Empty());
}

TEST_F(ManagerTest, DamagedPackagesAreLoggedAndLeftAbsent) {
  const testing::LogCapture log;
  const std::string good = EncodePackage(std::vector<TSingleRecord>{{"total.txt", "{}"}}, 1, {});
  // One package loses its last three bytes and the other is no package at all. Each failure adds
  // one log line, hence the two lines expected below.
  ReplaceFile(folder_ / "homework.dat", good.substr(0, good.size() - 3));  // cut short
  ReplaceFile(folder_ / "classify.dat", std::string(600, 'x'));
  TLocalExerciseManager& manager =
      TLocalExerciseManager::GetInstance(folder_ / "homework.dat", folder_ / "classify.dat");
  EXPECT_EQ(manager.TotalZipRecord(), nullptr);
  EXPECT_EQ(manager.ClassifyRecord(), nullptr);
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Text().find("TLocalExerciseManager (Nil): Error in Create: "), std::string::npos);
}

TEST_F(ManagerTest, ADamagedNestedPackageIsCachedEmptyAndLogged) {
  const testing::LogCapture log;
  const std::string nested = EncodePackage(std::vector<TSingleRecord>{{"a.txt", "r1\r\n"}, {"r1", "record"}}, 1, {});
  // Here the outer library is sound and only nested entries are damaged: bad.dat lacks its first
  // 40 bytes and junk.dat is four letters. Each logs one line, and good.dat must still open after
  // them.
  TLocalExerciseManager& manager =
      FolderManager({{"bad.dat", nested.substr(40)}, {"junk.dat", "junk"}, {"good.dat", nested}}, {});
  EXPECT_TRUE(manager.GetZipRecord("bad.dat").getFileList().empty());
  EXPECT_TRUE(manager.GetZipRecord("junk.dat").getFileList().empty());
  EXPECT_EQ(manager.GetZipRecord("good.dat").getFileList().size(), 2u);
  EXPECT_NE(log.Text().find("Error in LoadZipRecordFromStream: "), std::string::npos);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(LoadZipRecordFromStream, ReplacesThePackageAndEmptiesItWhenTheStreamIsDamaged) {
  const testing::LogCapture log;
  auto package = std::make_unique<tZipRecord>();
  package->name = "old";
  LoadZipRecordFromStream(EncodePackage(std::vector<TSingleRecord>{{"x", "1"}}, 9, "M"), package);
  EXPECT_EQ(package->name, "11");
  EXPECT_EQ(package->version, 9);
  EXPECT_EQ(package->getFileList(), std::vector<std::string>{"x|0|1|"});

  // A damaged stream does not keep the previous contents: the entry x is gone and the version
  // falls from 9 to -1, while the name is still 11.
  LoadZipRecordFromStream("damaged", package);
  EXPECT_EQ(package->name, "11");
  EXPECT_TRUE(package->getFileList().empty());
  EXPECT_EQ(package->version, -1);

  // A null pointer is allowed on entry. The function fills it with a package even when the stream
  // is empty, so the caller has an object to query.
  std::unique_ptr<tZipRecord> absent;
  LoadZipRecordFromStream("", absent);
  ASSERT_TRUE(absent);
  EXPECT_TRUE(absent->getFileList().empty());
}

}  // namespace
}  // namespace qz
