#include "record/print/print_fonts.h"

#include <QStringList>

#include <mutex>

namespace qz {

void InstallPrintFonts() {
  static std::once_flag once;
  std::call_once(once, [] {
    QFont::insertSubstitutions(kSongFamily, {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                                             QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    QFont::insertSubstitutions(kKaiFamily, {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL KaitiM GB"),
                                            QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei")});
    QFont::insertSubstitutions(kTimesFamily, {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
  });
}

QFont PrintFont(const QString& family, int pixelSize, bool bold) {
  QFont font(family);
  font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
  font.setBold(bold);
  return font;
}

QFont LatinBoldFont(const QString& cjkFamily, int pixelSize) {
  QFont font = PrintFont(kTimesFamily, pixelSize, true);
  font.setFamilies({kTimesFamily, cjkFamily});
  return font;
}

}  // namespace qz
