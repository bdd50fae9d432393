#pragma once
#include <QImage>

// The record chooser frame's pictures, drawn from our own SVG files: the close button's two
// states, the three tree icons (expanded, collapsed, leaf) and the tile of the background.
namespace qz {

struct TChooserArt {
  QImage closeNormal;    // 49 x 50
  QImage closeHover;     // 49 x 50
  QImage treeExpanded;   // 16 x 16, treeImg4
  QImage treeCollapsed;  // 16 x 16, treeImg5
  QImage treeLeaf;       // 16 x 16, treeImg6
  QImage backgroundTile;
};

// The pictures, drawn at the first call; needs a QGuiApplication.
[[nodiscard]] const TChooserArt& ChooserArt();

}  // namespace qz
