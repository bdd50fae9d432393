#include "boardview/picture_set.h"

#include <QByteArray>
#include <QString>
#include <string>

namespace qz {
namespace {

std::filesystem::path& PackageFolder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

const std::filesystem::path& PicturePackageFolder() { return PackageFolder(); }

void SetPicturePackageFolder(std::filesystem::path folder) { PackageFolder() = std::move(folder); }

std::optional<QImage> PackagePicture(const tZipRecord& package, std::string_view name) {
  std::string bytes;
  if (!package.LoadFileFromPackage(name, bytes) || bytes.empty()) return std::nullopt;
  QImage picture = QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (picture.isNull()) return std::nullopt;
  return picture;
}

std::optional<QImage> FilePicture(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  QImage picture(QString::fromStdString(file.string()));
  if (picture.isNull()) return std::nullopt;
  return picture;
}

}  // namespace qz
