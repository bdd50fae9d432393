#include "editor/startup/startup_duties.h"

#include <QDir>
#include <QFileInfo>

#include "boardview/picture_set.h"

namespace qz::startup {
namespace {

constexpr int kPicturesPerPackage = 6;

// Opens a package beside the program; none when it is missing or damaged.
std::unique_ptr<tZipRecord> OpenPackage(const QString& folder, std::string_view name) {
  const QString path = QDir(folder).filePath(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  if (!QFileInfo(path).isFile()) return nullptr;
  std::unique_ptr<tZipRecord> package;
  try {
    LoadPackageFromFile(std::filesystem::path(path.toStdString()), package);
  } catch (const std::exception&) {
    return nullptr;
  }
  return package;
}

// The pictures "<prefix>1<suffix>".."<prefix>6<suffix>" of a package; a missing one is skipped.
std::vector<QImage> Pictures(const tZipRecord& package, const std::string& prefix, const std::string& suffix) {
  std::vector<QImage> pictures;
  for (int i = 1; i <= kPicturesPerPackage; ++i) {
    if (auto picture = PackagePicture(package, prefix + std::to_string(i) + suffix)) {
      pictures.push_back(std::move(*picture));
    }
  }
  return pictures;
}

}  // namespace

StartupDutyResult RunStartupDuties(const QString& program_folder, const QString& first_argument,
                                   const StartupDutyActions& actions) {
  StartupDutyResult result;
  SetPicturePackageFolder(std::filesystem::path(QDir(program_folder).absolutePath().toStdString() + "/"));
  result.board_package = OpenPackage(program_folder, kBoardPackageName);
  if (!result.board_package) return result;
  result.board_pictures = Pictures(*result.board_package, "", ".jpg");
  result.stone_package = OpenPackage(program_folder, kStonePackageName);
  if (!result.stone_package) return result;
  result.stone_pictures = Pictures(*result.stone_package, "hei", ".png");
  result.lists_filled = true;
  if (!first_argument.isEmpty()) {
    result.handout_to_open = first_argument;
  } else if (actions.register_association) {
    actions.register_association();
  }
  if (actions.install_key_hook) actions.install_key_hook();
  return result;
}

}  // namespace qz::startup
