#pragma once
// What the editor window's creation does for the whole program: points the board view at the
// picture packages beside the program, loads the board and stone-set pictures for the board
// panel's lists, remembers the handout to open, registers the file association and installs the
// keyboard hook.
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "record/package/resource_package.h"

namespace qz::startup {

struct StartupDutyActions {
  std::function<void()> register_association;  // run when there is no first argument
  std::function<void()> install_key_hook;
};

struct StartupDutyResult {
  std::unique_ptr<tZipRecord> board_package;  // "boardPics.dat", when present
  std::unique_ptr<tZipRecord> stone_package;  // "qiziPics.dat", when present
  std::vector<QImage> board_pictures;         // "1.jpg".."6.jpg" that could be read
  std::vector<QImage> stone_pictures;         // "hei1.png".."hei6.png" that could be read
  bool lists_filled = false;                  // the panel's two lists show the pictures
  QString handout_to_open;                    // opened at the first show; empty for none
};

// Runs the duties in order, with the packages looked up in `program_folder`. A missing or
// unreadable package stops them there: later steps (lists, handout, association, hook) do not run.
[[nodiscard]] StartupDutyResult RunStartupDuties(const QString& program_folder, const QString& first_argument,
                                                 const StartupDutyActions& actions);

}  // namespace qz::startup
