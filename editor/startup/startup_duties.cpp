/*
 * Runs the start-up steps in a fixed order and returns early at the first package that does not
 * open. The result then holds what was reached: with only the board package present, board_package
 * is set but lists_filled stays false.
 */
#include "editor/startup/startup_duties.h"

#include <QDir>

namespace qz::startup {
namespace {

// Opens a package beside the program; none when it is missing or damaged.
std::shared_ptr<const SharedPicturePackage> OpenPackage(const QString& folder, std::string_view name) {
  // A string_view need not end in a null character, so its length is passed along.
  const QString path = QDir(folder).filePath(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  try {
    return OpenSharedPicturePackage(std::filesystem::path(path.toStdString()));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

StartupDutyResult RunStartupDuties(const QString& program_folder, const QString& first_argument,
                                   const StartupDutyActions& actions) {
  StartupDutyResult result;
  // Set before either package is opened, so the folder holds even when the duties stop early.
  SetPicturePackageFolder(std::filesystem::path(QDir(program_folder).absolutePath().toStdString() + "/"));
  result.board_package = OpenPackage(program_folder, kBoardPackageName);
  if (!result.board_package) return result;
  result.stone_package = OpenPackage(program_folder, kStonePackageName);
  if (!result.stone_package) return result;
  result.lists_filled = true;
  if (!first_argument.isEmpty()) {
    // Stored as given, without testing that the file exists.
    result.handout_to_open = first_argument;
  } else if (actions.register_association) {
    actions.register_association();
  }
  if (actions.install_key_hook) actions.install_key_hook();
  return result;
}

}  // namespace qz::startup
