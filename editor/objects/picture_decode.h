#pragma once
#include <QImage>
#include <cstdint>
#include <memory>
#include <string_view>

#include "editor/objects/handout_budget.h"

namespace qz::editor {

// Decodes a still picture's file bytes into the format pages draw it in. A colour JPEG is decoded
// by libjpeg straight into Format_RGB32 (the pixels Qt's reader gives, without its per-line
// 24-to-32-bit conversion); every other picture goes through QImageReader. A null image when the
// bytes are no picture the readers know.
[[nodiscard]] QImage DecodePicture(std::string_view bytes);

// The pixels a picture's header says decoding it takes (a GIF's first frame: its logical screen,
// or its image when that is larger), without decoding it; 0 when the bytes tell none, or more than
// the readers decode (they refuse such a picture as damaged).
[[nodiscard]] std::uint64_t HeaderPixels(std::string_view bytes);

// A still picture decoded against a document's budget, with the share it takes: its pixels, or what
// its header tells decoding takes when that is more (a GIF whose frame is larger than its screen).
// A picture whose header tells more pixels than are left is not decoded: BudgetError, as for one
// whose decoded pixels do not fit. A null picture (and an empty share) when the bytes are no picture.
struct BudgetedPicture {
  QImage picture;
  HandoutBudget::Share share;
};
[[nodiscard]] BudgetedPicture DecodePictureWithin(std::string_view bytes, const std::shared_ptr<HandoutBudget>& budget);

}  // namespace qz::editor
