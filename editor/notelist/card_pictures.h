#pragma once
// The state pictures of the note cards' toggle buttons, drawn by our own code: the share state
// of an own note (7 shared, 8 not shared), its top state (10 on top, 9 not on top) and the share
// state a teacher's note shows the administrator (3 shared, 4 not shared).
#include <QPixmap>

namespace qz::notelist {

inline constexpr int kCardPictureSide = 28;

// The picture of that index at `device_pixel_ratio`; a null pixmap for an index without one.
[[nodiscard]] QPixmap CardStatePicture(int index, qreal device_pixel_ratio = 1.0);

}  // namespace qz::notelist
