// The stone package: a double-buffered view that opens one draws at the resolution of the stone
// pictures of its cell's size bucket, with the package's own pictures, and reloads them when the
// bucket changes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boardview/board_view_error.h"
#include "boardview/tests/render_fixture.h"
#include "boardview/tests/view_fixture.h"
#include "record/package/package_format.h"

namespace qz {
namespace {
namespace fs = std::filesystem;
using test::Near;
using test::RenderFixture;

const fs::path kStones = fs::path(QZ_RESOURCES_DIR) / kStonePackageName;

QImage PackageEntry(const std::string& name) {
  const auto package = OpenSharedPicturePackage(kStones);
  EXPECT_TRUE(package);
  return package ? package->Picture(name).value_or(QImage()) : QImage();
}

// Whether every fully opaque pixel of picture shows unchanged in image with its corner at
// corner, and the picture holds some.
bool ShowsOpaquePixels(const QImage& image, const QImage& picture, QPoint corner) {
  int opaque = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor wanted = picture.pixelColor(x, y);
      if (wanted.alpha() != 255) continue;
      ++opaque;
      if (!Near(image.pixelColor(corner + QPoint(x, y)), wanted, 2)) return false;
    }
  }
  return opaque > 0;
}

// A view that opened the built stone package at a width giving cells of the given size.
struct PackageView : RenderFixture {
  explicit PackageView(int cell) : RenderFixture(19, static_cast<float>(cell * 20)) {
    view.SetDoubleBuffer(true);
    view.reLoadStone(kStones);
    renderer.Resize();
  }
};

// Three buckets: the back buffer has s pixels a cell, the stones are the package's pictures of
// that size drawn pixel for pixel, and a control of the same size shows them unchanged.
TEST(StonePackage, EachBucketDrawsThePackagesPicturesAtTheirOwnSize) {
  for (const int s : {30, 60, 90}) {
    PackageView f(s);
    f.view.LoadFromString("B[DD];W[GH];");
    EXPECT_EQ(f.view.DrawType, 2) << s;
    EXPECT_EQ(f.view.FCurrentStepSize, s);
    f.renderer.RenderBoard();
    const QImage& back = f.renderer.BoardBackGround();
    ASSERT_EQ(back.size(), QSize(20 * s, 20 * s)) << s;
    const QImage black = PackageEntry("black2-" + std::to_string(s) + ".png");
    const QImage white = PackageEntry("white2-" + std::to_string(s) + ".png");
    ASSERT_EQ(black.size(), QSize(s, s));
    const QPoint d4(4 * s - s / 2, 4 * s - s / 2);
    const QPoint g8(7 * s - s / 2, 8 * s - s / 2);
    EXPECT_TRUE(ShowsOpaquePixels(back, black, d4)) << s;
    EXPECT_TRUE(ShowsOpaquePixels(back, white, g8)) << s;
    EXPECT_TRUE(ShowsOpaquePixels(f.Render(), black, d4)) << s;
  }
}

// A cell of 56 keeps bucket 60; 54 takes bucket 50 and its pictures, and the back buffer follows.
TEST(StonePackage, ABucketChangeReloadsTheStones) {
  PackageView f(60);
  const qint64 bucket60 = f.view.Pictures.blackimg.cacheKey();
  f.view.SetControlSize(56 * 20, 56 * 20);
  f.renderer.Resize();
  EXPECT_EQ(f.view.FCurrentStepSize, 60);
  EXPECT_EQ(f.view.Pictures.blackimg.cacheKey(), bucket60);
  f.view.SetControlSize(54 * 20, 54 * 20);
  f.renderer.Resize();
  EXPECT_EQ(f.view.FCurrentStepSize, 50);
  EXPECT_EQ(f.view.Pictures.blackimg, PackageEntry("black2-50.png"));
  EXPECT_EQ(f.view.Pictures.whiteimg, PackageEntry("white2-50.png"));
  EXPECT_EQ(f.renderer.BoardBackGround().width(), 50 * 20);
  // The stone set follows QiziType.
  f.view.SetQiziType("51");
  EXPECT_EQ(f.view.Pictures.blackimg, PackageEntry("black5-50.png"));
}

// Without a file the view has no package and keeps drawing at its own size; a file that is no
// package is refused and the package held stays.
TEST(StonePackage, AMissingOrDamagedPackage) {
  test::ViewFixture f;
  f.view.SetDoubleBuffer(true);
  const int loads = f.surface.stoneLoads;
  f.view.reLoadStone(kStones.parent_path() / "no-such-package.dat");
  EXPECT_FALSE(f.view.Pictures.qiziFilePackage);
  EXPECT_EQ(f.view.DrawType, 1);
  EXPECT_EQ(f.surface.stoneLoads, loads);

  f.view.reLoadStone(kStones);
  const auto held = f.view.Pictures.qiziFilePackage;
  ASSERT_TRUE(held);
  EXPECT_EQ(f.view.DrawType, 2);
  EXPECT_EQ(f.surface.stoneLoads, loads + 1);
  const fs::path damaged = fs::temp_directory_path() / "stone_package_test_damaged.dat";
  std::ofstream(damaged, std::ios::binary) << "no package at all";
  EXPECT_THROW(f.view.reLoadStone(damaged), BoardViewError);
  EXPECT_EQ(f.view.Pictures.qiziFilePackage, held);
  fs::remove(damaged);
}

// A package that lacks a picture of the bucket keeps the stone held; one of another size is
// fitted to the bucket.
TEST(StonePackage, MissingEntriesKeepTheStonesHeld) {
  RenderFixture f(19, 1200);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  test::Plain(Qt::red, 80).save(&buffer, "PNG");
  const std::vector<TSingleRecord> files = {{"black2-60.png", png.toStdString()}};
  const fs::path file = fs::temp_directory_path() / "stone_package_test_partial.dat";
  std::ofstream(file, std::ios::binary) << EncodePackage(files, 1, "");
  f.view.SetDoubleBuffer(true);
  f.view.reLoadStone(file);
  EXPECT_EQ(f.view.Pictures.blackimg.size(), QSize(60, 60));
  EXPECT_EQ(f.view.Pictures.blackimg.pixelColor(30, 30), QColor(Qt::red));
  EXPECT_EQ(f.view.Pictures.whiteimg.pixelColor(5, 5), QColor(Qt::white));  // the fixture's
  EXPECT_TRUE(f.view.Pictures.BlackEMOBuffer[0].isNull());
  fs::remove(file);
}

}  // namespace
}  // namespace qz
