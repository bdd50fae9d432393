#pragma once
#include <QImage>

// The pictures of the preview pages, drawn by the program itself: stones given to every
// thumbnail board, the thumbnail backgrounds, the page arrows, the frame's tiled background and
// the icons and buttons of the homework modes.
namespace qz {

struct TPreviewArt {
  QImage blackStone;    // a plain black disc
  QImage whiteStone;    // a plain white disc with a grey rim
  QImage backHead;      // 169 x 193, the thumbnail background
  QImage observeHead;   // 169 x 193, the background of observed records
  QImage leftArrow;     // 50 x 65, enabled
  QImage rightArrow;
  QImage frameTile;     // the frame's tiled background
  // 30 x 30 operate icons of the homework modes and their pressed forms.
  QImage add, addDown, addDisable;
  QImage deleteIcon, deleteDown;
  QImage right, wrong;
  // 40 x 40 buttons of the right column: add library records, add own records.
  QImage addPu, addCustomedPu;
  // 110 x 34 buttons below a homework page: save, submit, empty the page.
  QImage save, submit, deleteAll;
};

// The pictures, drawn at the first call.
[[nodiscard]] const TPreviewArt& PreviewArt();

}  // namespace qz
