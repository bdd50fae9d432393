#pragma once
#include <QColor>

namespace qz {

// How a print diagram is drawn: where, how large, and which moves it shows and numbers.
// Lengths are canvas units (600 per inch on a printer page).
struct TPrintStyle {
  int BoardWidth = 0;           // width and height of the diagram square
  QColor BoardColor = Qt::white;
  int XPos = 0;                 // top left corner
  int YPos = 0;
  bool ShowSide = false;        // a frame line round the board
  bool ShowStat = false;        // coordinates in an extra margin cell
  bool ShowHandNum = true;      // move numbers on the stones
  int StartHand = 1;            // first move that gets a number
  int StartShowHand = 1;        // the number printed for move StartHand
  int ShowToHand = -1;          // last move drawn; -1 draws all
};

}  // namespace qz
