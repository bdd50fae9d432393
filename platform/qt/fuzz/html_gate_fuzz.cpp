// libFuzzer target: the bytes after the first read as UTF-8 HTML pass the HTML gate into a text
// document, as a text object's do (Qt reading what passes once), and are laid out as a text object
// lays them out (at the width the first byte chooses: the narrowest, where each character may take
// a line of its own, a text object's or a page's) and drawn. A picture name of the form
// "<width>x<height>.png" names a PNG file whose header tells that size, which the document shows as
// a grey picture of that size: the input chooses the sizes of its pictures. A finding: HTML within
// the budget that the gate changed, a result the gate would change again, tables Qt nests past the
// bound, and (with ./dev fuzz's per-input time limit) any layout far slower than the budget allows.
// The budget is a quarter of the programs' own, so that what it lets through lays out in a small
// part of the time limit even under the sanitizers: a slow input is a cost the gate does not
// measure, not one it allows. The same text is gated as a style sheet file too: a sheet that passed
// must pass again unchanged.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextFrame>
#include <QUrl>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/qt/html_gate.h"
#include "platform/qt/rich_text.h"

namespace {

int TableNesting(const QTextFrame& frame) {
  int deepest = 0;
  for (const QTextFrame* child : frame.childFrames()) deepest = std::max(deepest, 1 + TableNesting(*child));
  return deepest;
}

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "html_gate_fuzz: %s\n", what);
  std::abort();
}

// Big-endian 32 bits.
QByteArray Big32(quint32 value) {
  const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
  return QByteArray(bytes, 4);
}

// A PNG chunk: its length, type, data and CRC-32 (as readers check it).
QByteArray Chunk(const char* type, const QByteArray& data) {
  const QByteArray typed = QByteArray(type) + data;
  quint32 sum = 0xffffffffu;
  for (const char byte : typed) {
    sum ^= static_cast<quint8>(byte);
    for (int bit = 0; bit < 8; ++bit) sum = (sum >> 1) ^ (0xedb88320u & (0u - (sum & 1u)));
  }
  return Big32(static_cast<quint32>(data.size())) + typed + Big32(~sum);
}

// The file of a picture name "<width>x<height>.png" (sides from 1 to 9,999,999): a PNG signature,
// a header chunk telling that size and the start of its (empty) data, written once into the
// target's folder. Nothing for any other name.
QString PictureFile(int, const QUrl& url) {
  static QTemporaryDir folder;
  static const QRegularExpression sized(QStringLiteral("^([1-9][0-9]{0,6})x([1-9][0-9]{0,6})\\.png$"));
  const QRegularExpressionMatch match = sized.match(qz::BareFileName(url));
  if (!match.hasMatch() || !folder.isValid()) return {};
  const QString path = folder.filePath(match.captured(0));
  if (!QFile::exists(path)) {
    const QByteArray header = Big32(match.captured(1).toUInt()) + Big32(match.captured(2).toUInt()) +
                              QByteArray("\x08\x00\x00\x00\x00", 5);  // 8-bit grey
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", {}));
  }
  return path;
}

// The grey picture of the size a picture file's header tells, within the pixels the document has left.
QImage GreyPicture(const QString&, const QByteArray& bytes, qint64 maxPixels) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  const QSize size = QImageReader(&buffer).size();
  if (size.isEmpty() || qint64(size.width()) * size.height() > maxPixels) return {};
  QImage grey(size, QImage::Format_Grayscale8);
  grey.fill(128);
  return grey;
}

}  // namespace

// Fontconfig keeps the font sets Qt asks it for until the process ends (the application lives as
// long as the fuzzer); those blocks are not leaks of the code under test.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "html_gate_fuzz";
  static char* argv[] = {name, nullptr};
  static auto* app = new QApplication(argc, argv);
  (void)app;
  qz::TRichTextDocument warm;
  warm.setHtml(QStringLiteral("<p><b>围棋</b> <i>Go</i></p>"));
  (void)warm.size();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const qz::HtmlBudget budget = [] {
    qz::HtmlBudget quarter;
    for (qsizetype* limit : {&quarter.bytes, &quarter.elements, &quarter.listItems, &quarter.pictures, &quarter.picturePixels,
                             &quarter.tableCells, &quarter.styleChecks, &quarter.fonts, &quarter.unbrokenRun}) {
      *limit /= 4;
    }
    quarter.height /= 4;
    return quarter;
  }();
  const double width = data[0] % 3 == 0 ? 1.0 : data[0] % 3 == 1 ? 190.0 : 760.0;
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size) - 1);
  qz::TRichTextDocument document(PictureFile);
  document.SetPictureDecoder([](const QString& path, const QByteArray& bytes, qint64 maxPixels) {
    return GreyPicture(path, bytes, std::min<qint64>(maxPixels, budget.picturePixels));
  });
  document.setDocumentMargin(5);
  const qz::GatedHtml gated = document.SetBoundedHtml(html, budget);
  Check(gated.passed.has_value() || gated.html == html, "HTML within the budget was changed");
  qz::HtmlBudget sized = budget;
  sized.pictureSizes = [&document](const QString& name) { return document.PictureSize(name); };
  const qz::GatedHtml again = qz::GateHtml(gated.html, sized);
  Check(!again.passed.has_value() && again.html == gated.html, "what passed the gate does not pass it unchanged");
  // The same bytes as a style sheet file a text reads: what passes passes unchanged again.
  const QString sheet = qz::GateStyleSheet(html, budget);
  Check(qz::GateStyleSheet(sheet, budget) == sheet, "a style sheet that passed does not pass unchanged");
  Check(TableNesting(*document.rootFrame()) <= qz::kMaxTableNesting, "tables nested past the bound");
  document.setTextWidth(width);
  QImage page(200, 150, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  QPainter painter(&page);
  document.drawContents(&painter, QRectF(0, 0, 200, 150));
  return 0;
}
