// shot_pictures OUTPUT_DIR: paints the pictures the library carries for its snapshots: the
// black stone "BlackImg" (185 x 188), the white stone "WhiteImg" (80 x 80), both with alpha,
// and the board background "board" (150 x 150, opaque), as PNG files.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <iostream>
#include <string>

#include "tools/pictures/board_texture.h"
#include "tools/pictures/stone_picture.h"

namespace {

// A stone painted on a square, centred on a transparent picture of width x height.
QImage StoneOn(qz::pictures::StoneColour colour, int width, int height) {
  const int side = std::min(width, height);
  QImage picture(width, height, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.drawImage((width - side) / 2, (height - side) / 2,
                    qz::pictures::PaintStone(qz::pictures::StoneStyles()[0], colour, side));
  return picture;
}

bool Save(const QImage& picture, const std::string& folder, const char* name) {
  const std::string path = folder + "/" + name;
  if (picture.save(QString::fromStdString(path), "PNG")) return true;
  std::cerr << "shot_pictures: cannot write " << path << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: shot_pictures OUTPUT_DIR\n";
    return 2;
  }
  const std::string folder = argv[1];
  QGuiApplication application(argc, argv);
  const bool ok = Save(StoneOn(qz::pictures::StoneColour::Black, 185, 188), folder, "BlackImg") &&
                  Save(StoneOn(qz::pictures::StoneColour::White, 80, 80), folder, "WhiteImg") &&
                  Save(qz::pictures::PaintBoardTexture(qz::pictures::BoardWoods()[0], 150), folder, "board");
  return ok ? 0 : 1;
}
