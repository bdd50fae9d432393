#pragma once
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

// The three font families the printed page is set in, as its layout names them, and the
// installed fonts that stand in for them.
namespace qz {

// The families as the layout names them; InstallPrintFonts maps them to installed fonts.
inline const QString kSongFamily = QStringLiteral("宋体");
inline const QString kKaiFamily = QStringLiteral("楷体_GB2312");
inline const QString kTimesFamily = QStringLiteral("Times New Roman");

// Maps the three families to installed fonts (AR PL UMing, AR PL UKai, Liberation Serif, with
// fall-backs) through Qt's font substitution. Safe to call any number of times.
void InstallPrintFonts();

// A font of family at a pixel size in canvas units.
[[nodiscard]] QFont PrintFont(const QString& family, int pixelSize, bool bold = false);

// Text set in two fonts: Latin-1 characters (letters, digits, punctuation, blanks) in `latin`,
// all others in `cjk`, on one baseline. Qt's own fall-back from a Latin font picks one Chinese
// face per Latin face for the whole process, so each run gets its font here.
struct MixedFont {
  QFont latin;
  QFont cjk;

  [[nodiscard]] int PixelSize() const { return latin.pixelSize(); }
  void SetPixelSize(int size);
  // Advance width of text on device's canvas.
  [[nodiscard]] double Width(const QPainter& canvas, const QString& text) const;
  // Line height: the taller of the two fonts.
  [[nodiscard]] double Height(const QPainter& canvas) const;
  // Prints text in black with the top left corner of its line at topLeft.
  void Draw(QPainter& canvas, QPointF topLeft, const QString& text) const;
};

// Bold "Times New Roman" for Latin text and bold cjkFamily for Chinese, as the page's title, date
// and player column are set.
[[nodiscard]] MixedFont LatinBoldFont(const QString& cjkFamily, int pixelSize);

}  // namespace qz
