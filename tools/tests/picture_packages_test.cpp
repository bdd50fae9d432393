// The picture packages made at build time open with the package reader, and every picture in
// them decodes and looks like what the board view expects.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boardview/picture_set.h"
#include "record/package/resource_package.h"
#include "tools/pictures/picture_packages.h"

namespace qz {
namespace {
namespace fs = std::filesystem;
using pictures::kBoardPictureSide;
using pictures::kStonePictureSide;

std::unique_ptr<tZipRecord> OpenBuilt(const char* name) {
  std::unique_ptr<tZipRecord> zip;
  LoadPackageFromFile(fs::path(QZ_RESOURCES_DIR) / name, zip);
  return zip;
}

QImage Picture(const tZipRecord& zip, const std::string& name, const char* format) {
  std::string bytes;
  EXPECT_TRUE(zip.LoadFileFromPackage(name, bytes)) << name;
  QImage image;
  EXPECT_TRUE(image.loadFromData(QByteArray::fromStdString(bytes), format)) << name;
  return image;
}

std::vector<std::string> Names(const tZipRecord& zip) {
  std::vector<std::string> names;
  for (const std::string& line : zip.getFileList()) names.push_back(line.substr(0, line.find('|')));
  return names;
}

TEST(PicturePackages, BoardPicturesAreSixWoodTextures) {
  const auto zip = OpenBuilt(pictures::kBoardPackageName);
  EXPECT_EQ(Names(*zip), (std::vector<std::string>{"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg"}));
  for (int n = 1; n <= 6; ++n) {
    const QImage board = Picture(*zip, std::to_string(n) + ".jpg", "JPG");
    ASSERT_EQ(board.size(), QSize(kBoardPictureSide, kBoardPictureSide)) << n;
    // Light, warm wood (red over green over blue) with visible grain, so that both stone
    // colours and the grid stand out on it.
    double red = 0, green = 0, blue = 0, sum = 0, squares = 0;
    int samples = 0;
    for (int y = 3; y < board.height(); y += 7) {
      for (int x = 5; x < board.width(); x += 7) {
        const QColor c = board.pixelColor(x, y);
        red += c.red();
        green += c.green();
        blue += c.blue();
        const double luminance = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
        sum += luminance;
        squares += luminance * luminance;
        ++samples;
      }
    }
    const double mean = sum / samples;
    const double spread = std::sqrt(squares / samples - mean * mean);
    EXPECT_GT(red, green) << n;
    EXPECT_GT(green, blue * 1.1) << n;
    EXPECT_GT(mean, 150) << n;
    EXPECT_LT(mean, 225) << n;
    EXPECT_GT(spread, 3) << n;
  }
}

TEST(PicturePackages, StonePicturesAreShadedDiscsWithTransparentCorners) {
  const auto zip = OpenBuilt(pictures::kStonePackageName);
  // The six sets at full size, then each set at every bucket size.
  std::vector<std::pair<std::string, int>> expected;
  for (const char* colour : {"hei", "bai"})
    for (int n = 1; n <= 6; ++n) expected.emplace_back(colour + std::to_string(n) + ".png", kStonePictureSide);
  for (const char* colour : {"black", "white"})
    for (int n = 1; n <= 6; ++n)
      for (const int side : kStoneBuckets)
        expected.emplace_back(colour + std::to_string(n) + "-" + std::to_string(side) + ".png", side);
  std::vector<std::string> names;
  for (const auto& [name, side] : expected) names.push_back(name);
  EXPECT_EQ(Names(*zip), names);

  for (const auto& [name, s] : expected) {
    const QImage stone = Picture(*zip, name, "PNG");
    ASSERT_EQ(stone.size(), QSize(s, s)) << name;
    ASSERT_TRUE(stone.hasAlphaChannel()) << name;
    for (const QPoint corner : {QPoint(0, 0), QPoint(s - 1, 0), QPoint(0, s - 1), QPoint(s - 1, s - 1)})
      EXPECT_EQ(stone.pixelColor(corner).alpha(), 0) << name;
    const QColor centre = stone.pixelColor(s / 2, s / 2);
    EXPECT_EQ(centre.alpha(), 255) << name;
    if (name.starts_with("hei") || name.starts_with("black"))
      EXPECT_LT(centre.lightness(), 90) << name;
    else
      EXPECT_GT(centre.lightness(), 200) << name;
    // The soft shadow falls beyond the rim towards the bottom right only (a bucket picture has
    // too few pixels between rim and corner to tell them apart).
    if (s != kStonePictureSide) continue;
    const int beyondRim = s / 2 + static_cast<int>(0.47 * s / std::sqrt(2.0));
    const QColor shadow = stone.pixelColor(beyondRim, beyondRim);
    EXPECT_GT(shadow.alpha(), 10) << name;
    EXPECT_LT(shadow.alpha(), 200) << name;
    EXPECT_EQ(stone.pixelColor(s - beyondRim, s - beyondRim).alpha(), 0) << name;
  }
}

}  // namespace
}  // namespace qz
