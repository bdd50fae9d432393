#pragma once
// The per-user ".pts" file association: a desktop entry for the program and a shared-mime-info
// type for handout files, written under the user's XDG data folder.
#include <QString>

namespace qz::startup {

inline constexpr const char* kHandoutMimeType = "application/x-lumora-handout";
// The icon theme name of the program and of its handout files (the installed icon's name).
inline constexpr const char* kHandoutIconName = "lumoratool";

// The Exec= value of a desktop entry that opens one file with `program`: the path quoted and
// escaped as desktop entries require, then "%f".
[[nodiscard]] QString DesktopExecLine(const QString& program);

// Where the icon named kHandoutIconName lies, under an XDG data folder.
inline constexpr const char* kHandoutIconPath = "icons/hicolor/scalable/apps/lumoratool.svg";

// Writes "applications/lumoratool.desktop" and "mime/packages/lumoratool-pts.xml" under
// `data_home` (created when missing), both naming kHandoutIconName, each replaced atomically, then runs
// "update-mime-database <data_home>/mime" with that fixed argument list. When no other XDG data
// folder holds the icon (the program runs from its build folder, or was installed under a prefix
// the desktop does not search), the program's own icon is written to kHandoutIconPath under
// `data_home` too. False when a file could not be written or the database update failed.
[[nodiscard]] bool RegisterFileAssociation(const QString& program, const QString& data_home);

// The user's XDG data folder ($XDG_DATA_HOME, else ~/.local/share).
[[nodiscard]] QString UserDataHome();

}  // namespace qz::startup
