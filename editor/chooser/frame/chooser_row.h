#pragma once
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// How a row of the chooser's two trees looks: a blue bar (lighter when selected, with a dash-dot
// rule near its foot otherwise), the tree icon in a small square and the row text in white.
namespace qz {

inline const QColor kSelectedRowColour(45, 138, 190);
inline const QColor kRowColour(20, 69, 108);
inline const QColor kRowRuleColour(83, 126, 153);
// The font family and pixel size of the row text.
inline constexpr const char* kRowFontFamily = "Courier";
inline constexpr int kRowFontSize = 15;
// The square the 16 x 16 tree icon is drawn into.
inline constexpr int kRowIconSize = 9;

enum class TRowIcon { Expanded, Collapsed, Leaf };

// Paints a row over DST (0, 0, W, H). The rule of an unselected row is drawn with ruleOpacity.
void PaintChooserRow(QPainter& canvas, const QRectF& DST, bool selected, TRowIcon icon, const QString& text,
                     double ruleOpacity);

// Installs the stand-ins of the chooser's Windows fonts once ("Courier", the tabs' "@微软雅黑").
void InstallChooserFonts();

}  // namespace qz
