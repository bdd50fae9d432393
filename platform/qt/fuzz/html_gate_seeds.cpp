// Writes the seeds of the HTML gate's fuzz target into html_gate/ below the seed folder given as
// the argument: a lesson's text as the editor writes it, a word processor's style sheet, and
// small instances of each kind of HTML that costs Qt's layout far more than its size (pictures
// named by their sizes, "<width>x<height>.png", among them), each after the byte that chooses the
// width it is laid out at.
#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/qt/tests/lesson_html.h"

namespace {

QString Nested(int depth, int width) {
  QString inner = QStringLiteral("x");
  for (int level = 0; level < depth; ++level) {
    inner = "<table border=1><tr>" + ("<td>" + inner + "</td>").repeated(width) + "</tr></table>";
  }
  return inner;
}

QString Numbered(const QString& pattern, int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += pattern.arg(i);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "html_gate";
  std::filesystem::create_directories(folder);
  const std::pair<const char*, QString> seeds[] = {
      {"lesson", qz::test::LessonHtml()},
      {"word-processor", "<html><head><style>p.MsoNormal, li.MsoNormal { margin:0cm; font-size:10.5pt; "
                         "font:bold 12px/1.5 \"宋体\", serif; } @media print { @import 'x.css'; } </style></head>"
                         "<body><p class=MsoNormal>第一段<span lang=EN-US>Go</span></p></body></html>"},
      {"list", "<ol>" + QStringLiteral("<li>item").repeated(2100) + "</ol>"},
      {"word", "<p>" + QString(3000, QLatin1Char('w')) + " a&nbsp;b</p>"},
      {"style-rules", "<style>" + Numbered(QStringLiteral("* [data-a%1] * { color: red }\n"), 200) + "</style>" +
                          QStringLiteral("<div>").repeated(60) + QStringLiteral("<p>x</p>").repeated(20)},
      {"tables", Nested(5, 3)},
      {"fonts", "<p>" + Numbered(QStringLiteral("<span style=\"font-family:f%1\">x</span> "), 80) + "</p>"},
      {"pictures", "<p>" + QStringLiteral("<img src=\"a.png\" width=2>").repeated(600) + "</p>"},
      {"tall", QStringLiteral("<p style=\"line-height:100000px\">ab</p>").repeated(100)},
      {"cell-padding", "<table cellpadding=100000000 cellspacing=3><tr><td colspan=3 rowspan=2>a</td></tr></table>"},
      {"fragment", "<html><body><!--StartFragment--><table><tr><td>a<td>b</tr></table><!--EndFragment--></body></html>"},
      {"tall-pictures", "<p>" + QStringLiteral("<img src=\"1x999999.png\"><br>").repeated(9) + "</p>"},
      {"picture-uses", "<p>" + QStringLiteral("<img src=\"3000x3000.png\"><br>").repeated(400) + "</p>"},
      {"picture-sizes", QStringLiteral("<p><img src=\"40x30.png\" width=400><img src=\"7x900000.png\" height=2></p>")},
      {"cell-backgrounds", "<table>" + QStringLiteral("<tr><td background=\"2000x2000.png\">x</td></tr>").repeated(160) + "</table>"},
      {"style-backgrounds", "<style>p { background-image: url(1000x1000.png) }</style>" +
                                QStringLiteral("<p style=\"background: url('900x900.png')\">x</p>").repeated(40)},
  };
  // The first byte of an input chooses the width it is laid out at: each seed at all three.
  for (const auto& [name, html] : seeds) {
    for (const char width : {'0', '1', '2'}) {
      std::ofstream(folder / (std::string(name) + "-" + width + ".html"), std::ios::binary) << width << html.toStdString();
    }
  }
  return 0;
}
