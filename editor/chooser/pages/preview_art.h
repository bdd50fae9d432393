#pragma once
#include <QImage>

// The pictures of the preview pages, drawn by the program itself: stones given to every
// thumbnail board, the thumbnail backgrounds, the page arrows and the frame's tiled background.
namespace qz {

struct TPreviewArt {
  QImage blackStone;    // a plain black disc
  QImage whiteStone;    // a plain white disc with a grey rim
  QImage backHead;      // 169 x 193, the thumbnail background
  QImage observeHead;   // 169 x 193, the background of observed records
  QImage leftArrow;     // 50 x 65, enabled
  QImage rightArrow;
  QImage frameTile;     // the frame's tiled background
};

// The pictures, drawn at the first call.
[[nodiscard]] const TPreviewArt& PreviewArt();

}  // namespace qz
