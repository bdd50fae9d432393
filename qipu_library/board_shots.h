#pragma once
#include <filesystem>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

// Board snapshots: pictures of the end of a record's main line, drawn by one board view that is
// never shown and reused for every snapshot of the process.
namespace qz::qipu {

inline constexpr int kMaxPictureWidth = 8192;

// Starts an offscreen Qt GUI application when the process has none (text drawing needs one);
// it lives until the process ends.
void EnsureGuiApplication();

// Loads the stone pictures once and writes the background "board1.png" into the current
// folder when it is missing (atomically, never over an existing file). False on any failure;
// what was loaded before it stays.
bool LoadAllResources();

// Draws record (a record text) on a board of boardSize lines, width x width pixels, at the end
// of its main line, and saves the picture to path, the format chosen by the extension. False
// when the pictures are not loaded, "board1.png" is missing, a value is out of range or the
// picture could not be written. Errors pass.
bool RenderBoardShot(std::string_view record, int boardSize, int width, const std::filesystem::path& path);

// One snapshot job of a job list.
struct ShotJob {
  std::string qipu;  // record text
  int boardSize = 0;
  int width = 0;
  std::string path;  // output picture
};

// The jobs of a UTF-8 JSON array (a byte-order mark allowed) of objects {"qipu": text,
// "boardsize": integer, "width": integer, "path": text}; an element lacking a member or with a
// member of another type is left out. None when the text is not a JSON array.
[[nodiscard]] std::optional<std::vector<ShotJob>> ReadJobList(std::string_view jobList);

// Runs a JSON array of jobs {"qipu", "boardsize", "width", "path"}; jobs lacking a member or
// with a member of the wrong type are skipped. 0 when the resources cannot be loaded or the
// text is not a JSON array, else 1.
int SaveBoardShotFromJsonStr(std::string_view jobList);

}  // namespace qz::qipu
