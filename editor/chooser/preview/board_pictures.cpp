/*
 * Finds the board pictures on disk and loads them, leaving the caller to cope when none can be
 * had. The set of paths already reported is shared by all callers in the process.
 */
#include "editor/chooser/preview/board_pictures.h"

#include <QCoreApplication>
#include <mutex>
#include <set>

namespace qz::vg_boards_fordead {

std::filesystem::path ProgramFolder() {
  // Qt knows the program's folder only once an application object exists; without one the current
  // directory is used.
  const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  std::filesystem::path path = folder.isEmpty() ? std::filesystem::current_path() : std::filesystem::path(folder.toStdString());
  return path / "";
}

std::filesystem::path BoardPicturePath(const std::filesystem::path& folder, int n) {
  return folder / "weiqi" / ("board" + std::to_string(n) + ".png");
}

std::optional<QImage> LoadBoardPicture(const std::filesystem::path& file,
                                       const std::function<void(const std::string&)>& report) {
  QImage picture;
  if (picture.load(QString::fromStdString(file.string())) && !picture.isNull()) return picture;
  // Every thumbnail has a board of its own; the user hears about a missing picture once.
  static std::mutex guard;
  static std::set<std::string> told;
  bool first = false;
  {
    const std::lock_guard lock(guard);
    // The path counts as told even when report is unset. The lock is released before report runs,
    // so a callback that loads another picture cannot deadlock.
    first = told.insert(file.string()).second;
  }
  if (first && report)
    report("The board picture " + file.string() + " is missing or damaged; the board is drawn in a plain colour");
  return std::nullopt;
}

}  // namespace qz::vg_boards_fordead
