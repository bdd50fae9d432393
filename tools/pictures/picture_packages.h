#pragma once
#include <vector>

#include "record/package/package_entry.h"

namespace qz::pictures {

// Side in pixels of the board pictures and of the stone pictures.
inline constexpr int kBoardPictureSide = 1024;
// Side of the preview board's tiled pictures: a thumbnail shows a single tile.
inline constexpr int kPreviewTileSide = 512;
// The folder below the output folder that holds the preview board's pictures.
inline constexpr const char* kPreviewPictureFolder = "weiqi";
inline constexpr int kStonePictureSide = 200;
// The version written into the generated packages.
inline constexpr int kPicturePackageVersion = 1;
// The file names of the two picture packages.
inline constexpr const char* kBoardPackageName = "boardPics.dat";
inline constexpr const char* kStonePackageName = "qiziPics.dat";

// The board pictures "1.jpg" to "6.jpg" as JPEG files.
[[nodiscard]] std::vector<TSingleRecord> BoardPictureFiles();

// The preview board's tiled board pictures "board1.png" to "board6.png" as PNG files, one for
// each board wood.
[[nodiscard]] std::vector<TSingleRecord> PreviewBoardPictureFiles();

// The stone pictures "hei1.png" to "hei6.png" and "bai1.png" to "bai6.png" as PNG files with
// an alpha channel, then the same six sets as "black" + set + "-" + size + ".png" and "white" +
// set + "-" + size + ".png" at each stone-picture bucket size (the stone package of a board
// view that draws at its stones' resolution).
[[nodiscard]] std::vector<TSingleRecord> StonePictureFiles();

}  // namespace qz::pictures
