#pragma once
#include <QFont>
#include <QString>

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

// Bold "Times New Roman" for Latin letters and digits, with cjkFamily for the characters that
// Times lacks, as the page's title, date and player column are set.
[[nodiscard]] QFont LatinBoldFont(const QString& cjkFamily, int pixelSize);

}  // namespace qz
