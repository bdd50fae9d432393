/*
 * Maps the page's font families to substitutes and sets lines of text that mix two fonts.
 * Measuring and drawing both cut a line into runs with ForEachRun and advance by the same metrics,
 * so a width that was measured is the width that gets drawn. Metrics are taken for the canvas's
 * own device, which makes a width hold for that device. InstallPrintFonts has to run before text
 * is measured or drawn for the substitutes to count.
 */
#include "record/print/print_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>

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

namespace {

// Both halves of a surrogate pair lie above 0xFF, so a run boundary does not split one.
bool IsLatin(QChar ch) { return ch.unicode() < 0x100; }

// Calls run(text, font) for each stretch of text that one font prints, in order.
template <typename Run>
void ForEachRun(const MixedFont& font, const QString& text, Run run) {
  qsizetype start = 0;
  // Going one past the last index closes the final run: "Ab中" gives "Ab" at i = 2 and "中" at i =
  // 3. Empty text makes no call.
  for (qsizetype i = 1; i <= text.size(); ++i) {
    if (i < text.size() && IsLatin(text[i]) == IsLatin(text[start])) continue;
    run(text.mid(start, i - start), IsLatin(text[start]) ? font.latin : font.cjk);
    start = i;
  }
}

}  // namespace

void MixedFont::SetPixelSize(int size) {
  // Qt ignores a pixel size of zero or less and would keep the old one, hence the floor of 1.
  latin.setPixelSize(size > 0 ? size : 1);
  cjk.setPixelSize(size > 0 ? size : 1);
}

double MixedFont::Width(const QPainter& canvas, const QString& text) const {
  double width = 0;
  ForEachRun(*this, text, [&](const QString& run, const QFont& font) {
    width += QFontMetricsF(font, canvas.device()).horizontalAdvance(run);
  });
  return width;
}

double MixedFont::Height(const QPainter& canvas) const {
  return std::max(QFontMetricsF(latin, canvas.device()).height(), QFontMetricsF(cjk, canvas.device()).height());
}

void MixedFont::Draw(QPainter& canvas, QPointF topLeft, const QString& text) const {
  // drawText takes a baseline point, so the larger ascent turns the top of the line into one
  // baseline for both fonts.
  const double ascent =
      std::max(QFontMetricsF(latin, canvas.device()).ascent(), QFontMetricsF(cjk, canvas.device()).ascent());
  QPointF pen(topLeft.x(), topLeft.y() + ascent);
  canvas.save();
  canvas.setPen(Qt::black);
  ForEachRun(*this, text, [&](const QString& run, const QFont& font) {
    canvas.setFont(font);
    canvas.drawText(pen, run);
    pen.rx() += QFontMetricsF(font, canvas.device()).horizontalAdvance(run);
  });
  canvas.restore();
}

MixedFont LatinBoldFont(const QString& cjkFamily, int pixelSize) {
  return {PrintFont(kTimesFamily, pixelSize, true), PrintFont(cjkFamily, pixelSize, true)};
}

}  // namespace qz
