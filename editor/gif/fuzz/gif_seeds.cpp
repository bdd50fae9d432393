// Writes a few small GIF files into gif/ below the seed folder given as the argument: the seeds of the GIF
// fuzz target (partial frames, every disposal, transparency, interlace, compressed data).
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/gif/tests/gif_writer.h"

using namespace qz::editor::testing;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = std::string(argv[1]) + "/gif";
  std::filesystem::create_directories(folder);
  const auto save = [&](const std::string& name, const GifFile& file) {
    std::ofstream(folder + "/" + name, std::ios::binary) << WriteGif(file);
  };
  GifFile file = MakeFile(8, 6, {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF}, 0);
  for (int disposal = 0; disposal < 4; ++disposal) {
    GifImage image = MakeImage(disposal, 1, 4, 4, Pattern(4, 4, [&](int x, int y) { return (x + y + disposal) % 4; }));
    image.disposal = disposal;
    image.delay = disposal * 5;
    image.transparent = static_cast<std::uint8_t>(3);
    image.interlaced = disposal % 2 == 1;
    file.images.push_back(image);
  }
  save("disposals.gif", file);
  file.compress = true;
  save("compressed.gif", file);
  file.version = "87a";
  file.images.resize(1);
  file.images[0].control = false;
  save("plain87a.gif", file);
  return 0;
}
