// libFuzzer target: the bytes after the first read as UTF-8 HTML pass the HTML gate, and what
// passes is read, laid out as a text object lays it out (at the width the first byte chooses: the
// narrowest, where each character may take a line of its own, a text object's or a page's) and
// drawn. A finding: HTML within the budget that the gate changed, a result the gate would change
// again, tables Qt nests past the bound, and (with ./dev fuzz's per-input time limit) any layout
// far slower than the budget allows. The budget is a quarter of the programs' own, so that what
// it lets through lays out in a small part of the time limit even under the sanitizers: a slow
// input is a cost the gate does not measure, not one it allows. The same text is gated as a style
// sheet file too: a sheet that passed must pass again unchanged.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextFrame>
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
    for (qsizetype* limit : {&quarter.bytes, &quarter.elements, &quarter.listItems, &quarter.pictures, &quarter.tableCells,
                             &quarter.styleChecks, &quarter.fonts, &quarter.unbrokenRun}) {
      *limit /= 4;
    }
    quarter.height /= 4;
    return quarter;
  }();
  const double width = data[0] % 3 == 0 ? 1.0 : data[0] % 3 == 1 ? 190.0 : 760.0;
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size) - 1);
  const qz::GatedHtml gated = qz::GateHtml(html, budget);
  Check(gated.passed.has_value() || gated.html == html, "HTML within the budget was changed");
  const qz::GatedHtml again = qz::GateHtml(gated.html, budget);
  Check(!again.passed.has_value() && again.html == gated.html, "what passed the gate does not pass it unchanged");
  // The same bytes as a style sheet file a text reads: what passes passes unchanged again.
  const QString sheet = qz::GateStyleSheet(html, budget);
  Check(qz::GateStyleSheet(sheet, budget) == sheet, "a style sheet that passed does not pass unchanged");
  qz::TRichTextDocument document;  // reads no file
  document.setDocumentMargin(5);
  document.setHtml(gated.html);
  Check(TableNesting(*document.rootFrame()) <= qz::kMaxTableNesting, "tables nested past the bound");
  document.setTextWidth(width);
  QImage page(200, 150, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  QPainter painter(&page);
  document.drawContents(&painter, QRectF(0, 0, 200, 150));
  return 0;
}
