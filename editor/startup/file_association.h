#pragma once
// The ".pts" file association: a desktop entry for the program and a shared-mime-info type for
// handout files, written under the user's XDG data folder at start and under the prefix at install,
// and the databases desktops read them from.
#include <QByteArray>
#include <QString>
#include <optional>

namespace qz::startup {

inline constexpr const char* kHandoutMimeType = "application/x-lumora-handout";
// The icon theme name of the program and of its handout files (the installed icon's name).
inline constexpr const char* kHandoutIconName = "lumoratool";
// The desktop entry's file name, which is also its id in the MIME databases and mimeapps.list.
inline constexpr const char* kDesktopEntryName = "lumoratool.desktop";

// A text as the value of a desktop entry's key: backslashes doubled, line breaks and tabs escaped,
// so that no value can end its line and start another key.
[[nodiscard]] QString DesktopString(const QString& text);

// The Exec= value of a desktop entry that opens one file with `program`: the path quoted and
// escaped as desktop entries require, then "%f".
[[nodiscard]] QString DesktopExecLine(const QString& program);

// The desktop entry of LumoraTool naming `program` (an absolute path) in Exec= and TryExec=, so
// that it starts whether or not its folder is on PATH.
[[nodiscard]] QString DesktopEntry(const QString& program);

// The mimeapps.list text `list` with LumoraTool's entry named as the default application of
// handouts in its [Default Applications] group (the group added at the end when missing, the
// other lines kept byte for byte); none when the group already names a default for handouts, which
// is the user's choice and stays.
[[nodiscard]] std::optional<QByteArray> NameDefaultApplication(const QByteArray& list);

// Where the icon named kHandoutIconName lies, under an XDG data folder.
inline constexpr const char* kHandoutIconPath = "icons/hicolor/scalable/apps/lumoratool.svg";

// Writes "applications/lumoratool.desktop" (DesktopEntry) and "mime/packages/lumoratool-pts.xml"
// under `data_home` (created when missing), both naming kHandoutIconName, each replaced
// atomically; names the entry the default for handouts in "<config_home>/mimeapps.list" when no
// default is set there (NameDefaultApplication); then runs "update-mime-database <data_home>/mime"
// and "update-desktop-database <data_home>/applications" with those fixed argument lists, so that
// desktops find the type and its application at once. When no other XDG data folder holds the icon
// (the program runs from its build folder, or was installed under a prefix the desktop does not
// search), the program's own icon is written to kHandoutIconPath under `data_home` too. False when
// a file could not be written or a database update failed.
[[nodiscard]] bool RegisterFileAssociation(const QString& program, const QString& data_home,
                                           const QString& config_home);

// The user's XDG data folder ($XDG_DATA_HOME, else ~/.local/share).
[[nodiscard]] QString UserDataHome();
// The user's XDG configuration folder ($XDG_CONFIG_HOME, else ~/.config), which holds mimeapps.list.
[[nodiscard]] QString UserConfigHome();

}  // namespace qz::startup
