#pragma once
#include <QImage>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/package/resource_package.h"

// The pictures a board view draws with and where it finds them.
namespace qz {

// The folder of the picture packages: empty (the default) means the current folder. The
// editor sets it to its program's folder at start-up; views read it whenever they load.
[[nodiscard]] const std::filesystem::path& PicturePackageFolder();
void SetPicturePackageFolder(std::filesystem::path folder);

// The package of board pictures ("1.jpg", "2.jpg", ...) and of stone pictures ("hei1.png",
// "bai1.png", ...), looked up in PicturePackageFolder.
inline constexpr std::string_view kBoardPackageName = "boardPics.dat";
inline constexpr std::string_view kStonePackageName = "qiziPics.dat";
// The sizes, in pixels, at which a stone package holds its pictures ("black" + set + "-" + size
// + ".png"): a view draws with those of the bucket its cell size falls into.
inline constexpr std::array<int, 8> kStoneBuckets = {30, 40, 50, 60, 90, 120, 150, 180};

// The light, answer-stone and answer-step pictures, in the order LoadLightsImg reads them.
enum class LightPicture : std::uint8_t {
  LightWhite, LightRed, LightOrange, LightOffWhite, LightOffRed, LightOffOrange,
  BlackAndWhite, BlackWithRed, BlackWithOrange, WhiteWithYellow, WhiteWithOrange, BAndWWithOrange,
  StepinOffOrange, StepInOffRed, StepInOffYellow,
  StepmoveOffOrange, StepmoveOffRed, StepmoveOffYellow,
  StepmoveOnOrange, StepmoveOnRed, StepmoveOnYellow,
};
inline constexpr std::size_t kLightPictureCount = 21;
// The file of each LightPicture.
inline constexpr std::array<std::string_view, kLightPictureCount> kLightPictureFiles = {
    "Light_W.png",      "Light_R.png",      "Light_O.png",      "LightOff_W.png",   "LightOff_R.png",
    "LightOff_O.png",   "bandw.png",        "b-r.png",          "b-o.png",          "w-y.png",
    "w-o.png",          "bw-o.png",         "StepinOff_O.png",  "StepinOff_R.png",  "StepinOff_Y.png",
    "StepmoveOff_O.png", "StepmoveOff_R.png", "StepmoveOff_Y.png", "StepmoveOn_O.png", "StepmoveOn_R.png",
    "StepmoveOn_Y.png"};
// The emotion stone pictures of each colour, grades 1, 2, 5 and 9.
inline constexpr std::array<std::string_view, 4> kBlackEmotionFiles = {"hei1.png", "hei2.png", "hei5.png", "hei9.png"};
inline constexpr std::array<std::string_view, 4> kWhiteEmotionFiles = {"bai1.png", "bai2.png", "bai5.png", "bai9.png"};
// The warning pictures of the target-position overlay.
inline constexpr std::array<std::string_view, 3> kWarnFiles = {"warn1.png", "warn2.png", "warn3.png"};

// The picture in a package entry; none when the package lacks it or it is no picture.
[[nodiscard]] std::optional<QImage> PackagePicture(const tZipRecord& package, std::string_view name);
// The picture in a file; none when the file is missing or no picture.
[[nodiscard]] std::optional<QImage> FilePicture(const std::filesystem::path& file);

// A picture package file read once per process, whose pictures are each decoded once on first
// use and then shared (QImage implicit sharing) by every view that asks for them. Safe for views
// on several threads.
class SharedPicturePackage {
 public:
  explicit SharedPicturePackage(std::unique_ptr<tZipRecord> package) : package_(std::move(package)) {}

  // The picture of an entry, as PackagePicture gives it.
  [[nodiscard]] std::optional<QImage> Picture(std::string_view name) const;

 private:
  const std::unique_ptr<const tZipRecord> package_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, std::optional<QImage>, std::less<>> pictures_;
};

// The shared package of a file: none when the file is missing; RecordError when it is no
// package. The same unchanged file (path, size and time) gives the same package; a file written
// again is read again, and views holding the old one keep it.
[[nodiscard]] std::shared_ptr<const SharedPicturePackage> OpenSharedPicturePackage(const std::filesystem::path& file);

// One picture of a host's emotion picture list: the key an emotion-animation board names it by,
// and the picture's file bytes.
struct EmotionPicture {
  std::int32_t key = 0;
  std::string bytes;
};

// The pictures of one view. The view owns every picture here except the two stone pictures a
// host lends with SetQiBuffer.
struct PictureSet {
  QImage blackimg;     // the view's own black stone
  QImage whiteimg;     // the view's own white stone
  QImage FBoadBitmap;  // the board background a host gave
  const QImage* BlackStoneBuffer = nullptr;  // the stone pictures drawn; lent or one of the above
  const QImage* WhiteStoneBuffer = nullptr;
  std::array<QImage, 4> BlackEMOBuffer;
  std::array<QImage, 4> WhiteEMOBuffer;
  std::array<QImage, 3> WarnBuffer;
  std::array<QImage, kLightPictureCount> LightBuffers;  // indexed by LightPicture
  // The stone package opened by reLoadStone ("black" + set + "-" + bucket + ".png", ...), shared
  // with every view that opened the same file; none until then.
  std::shared_ptr<const SharedPicturePackage> qiziFilePackage;
  // Pictures a host gives for the emotion-animation keys; nothing in the suite fills it.
  std::vector<EmotionPicture> EmotionPictureList;

  // The light picture of a kind.
  [[nodiscard]] const QImage& Light(LightPicture kind) const { return LightBuffers[static_cast<std::size_t>(kind)]; }
};

}  // namespace qz
