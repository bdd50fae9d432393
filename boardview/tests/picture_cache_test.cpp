// The picture packages every view shares: read and decoded once, read again when rewritten.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "boardview/drawing/board_renderer.h"
#include "boardview/picture_set.h"
#include "boardview/tests/render_fixture.h"
#include "boardview/tests/view_fixture.h"
#include "platform/file_io.h"
#include "record/record_error.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using test::ViewFixture;

const fs::path kStones = fs::path(QZ_RESOURCES_DIR) / kStonePackageName;
const fs::path kBoards = fs::path(QZ_RESOURCES_DIR) / kBoardPackageName;

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

TEST(SharedPictures, EachPictureIsDecodedOnceAndShared) {
  const auto package = OpenSharedPicturePackage(kStones);
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(OpenSharedPicturePackage(kStones), package);

  const std::optional<QImage> first = package->Picture("hei5.png");
  ASSERT_TRUE(first.has_value());
  // The same pixels as a decode of its own, and the very same picture data on every later ask.
  std::unique_ptr<tZipRecord> own;
  LoadPackageFromFile(kStones, own);
  EXPECT_EQ(*first, PackagePicture(*own, "hei5.png"));
  EXPECT_EQ(package->Picture("hei5.png")->cacheKey(), first->cacheKey());
  EXPECT_EQ(package->Picture("no such.png"), std::nullopt);
  EXPECT_EQ(package->Picture("no such.png"), std::nullopt);

  // Several threads asking at once all get the one picture.
  std::vector<qint64> keys(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < keys.size(); ++i)
    threads.emplace_back([&, i] { keys[i] = package->Picture("bai5.png").value_or(QImage()).cacheKey(); });
  for (std::thread& thread : threads) thread.join();
  EXPECT_NE(keys[0], QImage().cacheKey());
  for (const qint64 key : keys) EXPECT_EQ(key, keys[0]);
}

TEST(SharedPictures, MissingDamagedAndRewrittenFiles) {
  test::TempFolder temp;
  const fs::path file = temp / "pictures.dat";
  EXPECT_EQ(OpenSharedPicturePackage(file), nullptr);
  EXPECT_EQ(OpenSharedPicturePackage(temp.Path()), nullptr);  // a folder is no package file

  Write(file, "no package at all");
  EXPECT_THROW((void)OpenSharedPicturePackage(file), RecordError);
  EXPECT_THROW((void)OpenSharedPicturePackage(file), RecordError);  // a failure is not kept

  Write(file, ReadWholeFile(kStones));
  const auto stones = OpenSharedPicturePackage(file);
  ASSERT_NE(stones, nullptr);
  ASSERT_TRUE(stones->Picture("hei1.png").has_value());

  // The file written again holds other pictures: they are read; the old package stays whole.
  Write(file, ReadWholeFile(kBoards));
  const auto boards = OpenSharedPicturePackage(file);
  ASSERT_NE(boards, stones);
  EXPECT_EQ(boards->Picture("hei1.png"), std::nullopt);
  EXPECT_TRUE(boards->Picture("1.jpg").has_value());
  EXPECT_TRUE(stones->Picture("hei2.png").has_value());
}

TEST(SharedPictures, ViewsShareTheirBoardAndStonePictures) {
  SetPicturePackageFolder(QZ_RESOURCES_DIR);
  ViewFixture a(9);
  ViewFixture b(9);
  for (ViewFixture* f : {&a, &b}) {
    f->view.DatMode = true;
    f->view.SetQiZiBackgroud(5);
  }
  SetPicturePackageFolder({});
  ASSERT_FALSE(a.view.Pictures.blackimg.isNull());
  EXPECT_EQ(a.view.Pictures.blackimg.cacheKey(), b.view.Pictures.blackimg.cacheKey());
  EXPECT_EQ(a.view.Pictures.whiteimg.cacheKey(), b.view.Pictures.whiteimg.cacheKey());
}

// A package board drawn by the renderer, of n lines and the package's board picture value.
struct DrawnBoard {
  DrawnBoard(int n, int value, bool showCor = true) {
    test::EnsureApplication();
    view.DatMode = true;
    view.SetShowCor(showCor);
    view.SetBoardSize(n);
    view.SetBoardBackgroud(value);
    view.refreshBoard();
  }
  vg_board::TvgWQBoard view{300, 300};
  drawing::BoardRenderer renderer{view};
};

// Boards of one look and size share one board picture, labels and all; a board whose size,
// picture or coordinates change afterwards looks as one made that way.
TEST(SharedPictures, BoardsOfOneLookShareTheirBoardPictureAndOthersGetTheirOwn) {
  SetPicturePackageFolder(QZ_RESOURCES_DIR);
  DrawnBoard a(19, 1), b(19, 1);
  ASSERT_FALSE(a.view.qipanBmp.isNull());
  EXPECT_EQ(a.view.qipanBmp.cacheKey(), b.view.qipanBmp.cacheKey());
  EXPECT_EQ(a.renderer.BoardImgBMP().cacheKey(), b.renderer.BoardImgBMP().cacheKey());

  struct Change {
    const char* name;
    std::function<void(vg_board::TvgWQBoard&)> change;
    int n, value;
    bool showCor;
  };
  const Change changes[] = {
      {"13 lines", [](auto& view) { view.SetBoardSize(13); }, 13, 1, true},
      {"board picture 2", [](auto& view) { view.SetBoardBackgroud(2); }, 19, 2, true},
      {"no coordinates", [](auto& view) { view.SetShowCor(false); }, 19, 1, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    DrawnBoard changed(19, 1);
    c.change(changed.view);
    changed.view.refreshBoard();
    DrawnBoard made(c.n, c.value, c.showCor);
    EXPECT_EQ(changed.view.qipanBmp, made.view.qipanBmp);
    EXPECT_NE(changed.view.qipanBmp, a.view.qipanBmp);
    EXPECT_EQ(changed.renderer.Snapshot(), made.renderer.Snapshot());
  }
  SetPicturePackageFolder({});
}

// A package board with a record: as a host that reads a board from a file sets it up, its
// pictures read when set or, deferring, when first rendered.
struct LoadedBoard {
  explicit LoadedBoard(bool defer) {
    test::EnsureApplication();
    view.DatMode = true;
    view.DeferPictures = defer;
    view.SetShowCor(true);
    view.pu = &record;
    view.refreshBoard();
    record.BoardSize = 13;
    view.SetBoardSize(13);
    view.SetBoardBackgroud(4);
    view.SetQiZiBackgroud(5);
    view.LoadFromString("B[CC];W[DD];B[DC];");
    view.refreshBoard();
  }
  TAliasQipu record;
  vg_board::TvgWQBoard view{300, 300};
  drawing::BoardRenderer renderer{view};
};

// A deferring view keeps the numbers and the geometry a host sets but reads no picture until its
// first render, which draws it as a view that read them at once; so do the changes after it.
TEST(SharedPictures, ADeferringViewReadsItsPicturesAtItsFirstRender) {
  SetPicturePackageFolder(QZ_RESOURCES_DIR);
  LoadedBoard eager(false), deferred(true);
  EXPECT_TRUE(deferred.view.Pictures.blackimg.isNull());
  EXPECT_TRUE(deferred.renderer.BoardImgBMP().isNull());
  EXPECT_EQ(deferred.view.BoardValue, 4);
  EXPECT_EQ(deferred.view.qiziValue, 5);
  EXPECT_EQ(deferred.view.stepSize, eager.view.stepSize);
  ASSERT_FALSE(eager.view.Pictures.blackimg.isNull());

  const QImage first = deferred.renderer.Snapshot();
  EXPECT_EQ(first, eager.renderer.Snapshot());
  EXPECT_EQ(deferred.view.Pictures.blackimg, eager.view.Pictures.blackimg);

  const std::function<void(vg_board::TvgWQBoard&)> changes[] = {
      [](auto& view) { view.SetQiZiBackgroud(2); },
      [](auto& view) { view.SetBoardBackgroud(1); },
      [](auto& view) { view.SetBoardSize(9); },
  };
  for (const auto& change : changes) {
    for (LoadedBoard* board : {&eager, &deferred}) {
      change(board->view);
      board->view.refreshBoard();
    }
    EXPECT_EQ(deferred.renderer.Snapshot(), eager.renderer.Snapshot());
  }
  EXPECT_NE(deferred.renderer.Snapshot(), first);

  // Without the packages the numbers stay, deferred or not.
  test::TempFolder empty;
  SetPicturePackageFolder(empty.Path());
  for (LoadedBoard* board : {&eager, &deferred}) {
    board->view.SetBoardBackgroud(6);
    board->view.SetQiZiBackgroud(6);
    EXPECT_EQ(board->view.BoardValue, 1);
    EXPECT_EQ(board->view.qiziValue, 2);
  }
  SetPicturePackageFolder({});
}

}  // namespace
}  // namespace qz
