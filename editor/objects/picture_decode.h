#pragma once
#include <QImage>
#include <string_view>

namespace qz::editor {

// Decodes a still picture's file bytes into the format pages draw it in. A colour JPEG is decoded
// by libjpeg straight into Format_RGB32 (the pixels Qt's reader gives, without its per-line
// 24-to-32-bit conversion); every other picture goes through QImageReader. A null image when the
// bytes are no picture the readers know.
[[nodiscard]] QImage DecodePicture(std::string_view bytes);

}  // namespace qz::editor
