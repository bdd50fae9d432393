#pragma once
#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The pictures the preview board reads from its program's folder: the tiled board background
// "weiqi/board" + n + ".png" and the board picture "weiqi/board1.png". Our own build draws them
// and installs them beside every program that shows previews; when one is missing anyway, the
// board says so once and draws a plain colour instead.
namespace qz::vg_boards_fordead {

// The folder of the running program, ending in a path separator.
[[nodiscard]] std::filesystem::path ProgramFolder();

// The board background picture number n below folder.
[[nodiscard]] std::filesystem::path BoardPicturePath(const std::filesystem::path& folder, int n);

// The colour a board draws in place of a missing background picture.
inline constexpr QRgb kPlainBoardColour = 0xFFDCB35C;

// The picture in file; none when it is missing or no picture. The first failure for each path
// is told through report ("The board picture … is missing; the board is drawn in a plain colour"),
// later ones only give none.
[[nodiscard]] std::optional<QImage> LoadBoardPicture(const std::filesystem::path& file,
                                                     const std::function<void(const std::string&)>& report);

}  // namespace qz::vg_boards_fordead
