#pragma once
// What the editor window's creation does for the whole program: points the board view at the
// picture packages beside the program, opens them, remembers the handout to open, registers the
// file association and installs the keyboard hook.
#include <QString>

#include <functional>
#include <memory>

#include "boardview/picture_set.h"

namespace qz::startup {

struct StartupDutyActions {
  std::function<void()> register_association;  // run when there is no first argument
  std::function<void()> install_key_hook;
};

// The packages are the ones every board view and the board panel share: their pictures are
// decoded when first drawn or listed, not here.
struct StartupDutyResult {
  std::shared_ptr<const SharedPicturePackage> board_package;  // "boardPics.dat", when present
  std::shared_ptr<const SharedPicturePackage> stone_package;  // "qiziPics.dat", when present
  bool lists_filled = false;  // both packages open: the panel's two lists offer their pictures
  QString handout_to_open;    // opened at the first show; empty for none
};

// Runs the duties in order, with the packages looked up in `program_folder`. A missing or
// unreadable package stops them there: later steps (lists, handout, association, hook) do not run.
[[nodiscard]] StartupDutyResult RunStartupDuties(const QString& program_folder, const QString& first_argument,
                                                 const StartupDutyActions& actions);

}  // namespace qz::startup
