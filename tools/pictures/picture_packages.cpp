/*
 * Paints the board woods and stone styles and turns each image into a package entry: a file name
 * with the encoded bytes. Each picture goes through Encode, which throws when Qt cannot write the
 * format, so a returned list has no gaps. The numbers in the names are 1-based positions in
 * BoardWoods() and StoneStyles(), so reordering those tables renumbers the pictures.
 */
#include "tools/pictures/picture_packages.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <string>

#include "boardview/picture_set.h"
#include "record/record_error.h"
#include "tools/pictures/board_texture.h"
#include "tools/pictures/stone_picture.h"

namespace qz::pictures {
namespace {

// A quality of -1 leaves the setting to Qt's default for the format. The bytes are binary and may
// contain zeros; the string keeps its full length.
std::string Encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format, quality)) throw RecordError(std::string("Cannot encode a picture as ") + format);
  return bytes.toStdString();
}

}  // namespace

std::vector<TSingleRecord> BoardPictureFiles() {
  std::vector<TSingleRecord> files;
  int number = 1;
  for (const BoardWood& wood : BoardWoods())
    files.push_back({std::to_string(number++) + ".jpg", Encode(PaintBoardTexture(wood, kBoardPictureSide), "JPG", 92)});
  return files;
}

std::vector<TSingleRecord> PreviewBoardPictureFiles() {
  std::vector<TSingleRecord> files;
  int number = 1;
  for (const BoardWood& wood : BoardWoods())
    files.push_back({"board" + std::to_string(number++) + ".png", Encode(PaintBoardTexture(wood, kPreviewTileSide), "PNG")});
  return files;
}

std::vector<TSingleRecord> StonePictureFiles() {
  std::vector<TSingleRecord> files;
  for (const auto& [prefix, colour] : {std::pair{"hei", StoneColour::Black}, std::pair{"bai", StoneColour::White}}) {
    // Counting restarts for each colour, so "hei3.png" and "bai3.png" come from the same style.
    int number = 1;
    for (const StoneStyle& style : StoneStyles())
      files.push_back({prefix + std::to_string(number++) + ".png",
                       Encode(PaintStone(style, colour, kStonePictureSide), "PNG")});
  }
  // Each set once more at every bucket size, painted at that size so that a board drawing at
  // the stones' own resolution shows them sharp.
  for (const auto& [prefix, colour] : {std::pair{"black", StoneColour::Black}, std::pair{"white", StoneColour::White}}) {
    int number = 1;
    for (const StoneStyle& style : StoneStyles()) {
      for (const int side : kStoneBuckets)
        files.push_back({prefix + std::to_string(number) + "-" + std::to_string(side) + ".png",
                         Encode(PaintStone(style, colour, side), "PNG")});
      // Moves on only after all sizes of a style, so that they share one set number.
      ++number;
    }
  }
  return files;
}

}  // namespace qz::pictures
