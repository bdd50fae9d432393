// Writes small pictures into picture/ below the seed folder given as the argument: the seeds of the
// picture fuzz target (colour JPEGs of every subsampling Qt writes, progressive, grey, with an
// orientation mark, a PNG).
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/objects/tests/written_picture.h"

namespace {

QImage Pattern(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x * 16 % 256, y * 24 % 256, (x ^ y) * 8 % 256));
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const std::string folder = std::string(argv[1]) + "/picture";
  std::filesystem::create_directories(folder);
  const auto save = [&](const std::string& name, const QImage& picture, const char* format, int quality,
                        bool progressive = false,
                        QImageIOHandler::Transformations transform = QImageIOHandler::TransformationNone) {
    std::ofstream(folder + "/" + name, std::ios::binary)
        << qz::editor::testing::WrittenPicture(picture, format, quality, progressive, transform);
  };
  save("colour.jpg", Pattern(24, 16), "JPG", 75);
  save("fine.jpg", Pattern(9, 7), "JPG", 100);
  save("progressive.jpg", Pattern(20, 20), "JPG", 50, true);
  save("turned.jpg", Pattern(12, 8), "JPG", 80, false, QImageIOHandler::TransformationRotate90);
  save("grey.jpg", Pattern(16, 16).convertToFormat(QImage::Format_Grayscale8), "JPG", 75);
  save("picture.png", Pattern(8, 8), "PNG", -1);
  return 0;
}
