/*
 * Decodes pictures from packages or files, giving nothing instead of a null QImage, and shares
 * opened packages across the process. Callers hold a package by shared_ptr, so replacing the
 * cached one leaves theirs alive.
 */
#include "boardview/picture_set.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace qz {
namespace {

std::filesystem::path& PackageFolder() {
  // Created on first call, so it is ready even for code running during static initialisation.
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

std::optional<QImage> SharedPicturePackage::Picture(std::string_view name) const {
  // Held through decoding, so threads asking for the same picture decode it once.
  const std::lock_guard lock(mutex_);
  if (const auto known = pictures_.find(name); known != pictures_.end()) return known->second;
  // A failed lookup is stored as an empty optional too and is not tried again.
  return pictures_.emplace(std::string(name), PackagePicture(*package_, name)).first->second;
}

std::shared_ptr<const SharedPicturePackage> OpenSharedPicturePackage(const std::filesystem::path& file) {
  // The package read from a file, with the size and time of the file it was read from.
  struct Version {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    std::shared_ptr<const SharedPicturePackage> package;
  };
  static std::mutex mutex;
  static std::map<std::filesystem::path, Version> opened;

  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  // Size and time are taken before the read, so a file rewritten meanwhile differs from them on
  // the next call and is loaded again.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return nullptr;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, error);
  if (error) return nullptr;

  const std::lock_guard lock(mutex);
  Version& version = opened[file];
  if (!version.package || version.size != size || version.time != time) {
    std::unique_ptr<tZipRecord> package;
    LoadPackageFromFile(file, package);
    // Assigned only once loading succeeds; if it throws, the entry keeps its former state and the
    // next call tries again.
    version = {size, time, std::make_shared<const SharedPicturePackage>(std::move(package))};
  }
  return version.package;
}

}  // namespace qz
