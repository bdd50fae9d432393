#pragma once
// QR code pictures for shared notes.
#include <string>

namespace qz::notes {

// The PNG bytes of a QR code holding the text (grey-scale, 4 pixels a module, quiet zone of 4).
// Throws std::runtime_error when the text does not fit a QR code.
[[nodiscard]] std::string QrPng(const std::string& text);

}  // namespace qz::notes
