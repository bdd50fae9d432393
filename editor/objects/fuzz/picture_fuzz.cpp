// libFuzzer target over the page pictures' decoder: arbitrary bytes must give exactly what Qt's own
// reader gives (the same null picture, or the same format, size and pixels) and never more pixels
// than its header told, never crash or read outside the input. Built with -DQZ_FUZZ=ON under clang;
// run it with ./dev fuzz picture [seconds].
#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/objects/picture_decode.h"

// Fontconfig keeps what Qt's start-up asks it for until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Qt's image plugins come with an application.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "picture_fuzz";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const QImage decoded = qz::editor::DecodePicture(bytes);
  QByteArray copy(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QImage expected = reader.read();
  if (decoded != expected || decoded.format() != expected.format()) __builtin_trap();
  // The budget is asked from the header before decoding: a header that tells a size never tells
  // less than what decoding gives.
  const std::uint64_t told = qz::editor::HeaderPixels(bytes);
  if (told != 0 && std::uint64_t(decoded.width()) * std::uint64_t(decoded.height()) > told) __builtin_trap();
  return 0;
}
