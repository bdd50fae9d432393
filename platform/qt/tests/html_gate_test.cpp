// The HTML gate: HTML within the budget passes byte for byte (Qt's own HTML of a lesson text
// among it); HTML past any limit is reduced with its words kept, tells the first limit it passed,
// and passes unchanged when gated again; nothing that passes can make Qt nest its tables too deep
// or lay the text out taller than its coordinates reach.
#include "platform/qt/html_gate.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

#include "platform/qt/rich_text.h"
#include "platform/qt/tests/lesson_html.h"

namespace qz {
namespace {

// How deep Qt nested the tables (and table-like frames) of a document it read.
int TableNesting(const QTextFrame* frame) {
  int deepest = 0;
  for (const QTextFrame* child : frame->childFrames()) deepest = std::max(deepest, 1 + TableNesting(child));
  return deepest;
}

int TableNesting(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  return TableNesting(document.rootFrame());
}

QString Repeat(const QString& text, int times) { return text.repeated(times); }

QString Nested(const QString& open, const QString& close, int depth, const QString& inner = QStringLiteral("deep text")) {
  return Repeat(open, depth) + inner + Repeat(close, depth);
}

QString Tables(int depth) {
  return Nested(QStringLiteral("<table border=1><tr><td>"), QStringLiteral("</td></tr></table>"), depth);
}

// The words of the HTML as Qt reads it: its text split at blanks and invisible break opportunities.
QStringList Words(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  QString text = document.toPlainText();
  text.remove(QChar(0x200B)).remove(QChar::ObjectReplacementCharacter);
  return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Gates the HTML, and checks that the result passes the gate unchanged.
GatedHtml Gate(const QString& html, const HtmlBudget& budget = {}) {
  GatedHtml gated = GateHtml(html, budget);
  const GatedHtml again = GateHtml(gated.html, budget);
  EXPECT_EQ(again.html, gated.html) << "gating again changes it: " << gated.html.left(300).toStdString();
  EXPECT_FALSE(again.passed.has_value()) << "passed " << static_cast<int>(again.passed.value_or(HtmlLimit::Nesting));
  return gated;
}

TEST(HtmlGate, HtmlWithinTheBudgetComesBackUnchanged) {
  // Qt's own HTML of a text with lists, a picture and tables as deep as allowed.
  QTextDocument own;
  own.setHtml("<h1>题目</h1><ul><li>一<ul><li>二</li></ul></li></ul><p><img src=\"a.png\" width=10>" +
              Tables(kMaxTableNesting) + "</p>");
  QTextDocument list;
  list.setHtml("<ul>" + Repeat(QStringLiteral("<li>项</li>"), 2000) + "</ul>");
  const QString cases[] = {
      test::LessonHtml(),
      own.toHtml(),
      list.toHtml(),  // as many list items as allowed, in Qt's own HTML
      Tables(kMaxTableNesting),
      // Tables four wide, every cell holding the next, four deep: 4,680 of the 10,000 cells.
      [] {
        QString tables = QStringLiteral("x");
        for (int level = 0; level < 4; ++level) tables = "<table border=1><tr>" + ("<td>" + tables + "</td>").repeated(4) + "</tr></table>";
        return tables;
      }(),
      Nested(QStringLiteral("<span>"), QStringLiteral("</span>"), kMaxElementNesting),
      // Unclosed paragraphs, items, rows and cells follow one another, as Qt reads them.
      Repeat(QStringLiteral("<p>line"), 5000),
      "<ul>" + Repeat(QStringLiteral("<li>item"), 2000) + "</ul>",
      "<table>" + Repeat(QStringLiteral("<tr><td>a<td>b"), 1500) + "</table>",
      // Tags that are none: in comments, attribute values, after a broken attribute list.
      Repeat(QStringLiteral("<!-- <table><tr><td> --><a title=\"<table>\" href='<td>'>x</a><b =<table>>y</b>"), 200),
      // Empty elements and self-closing tags never nest.
      Repeat(QStringLiteral("<br><img src=x><hr><span/>"), 120),
      // A style sheet of a word processor: simple selectors, a few fonts.
      "<style>" + Repeat(QStringLiteral("p.MsoNormal, li.MsoNormal, div.MsoNormal { margin:0cm; font-size:10.5pt; "
                                        "font-family:\"Times New Roman\", 宋体; }\n"),
                         100) +
          "@page WordSection1 { size:595.3pt 841.9pt; }</style>" + Repeat(QStringLiteral("<p class=MsoNormal>段落</p>"), 200),
      // Long text without long words: Chinese breaks between any two characters, words at blanks.
      "<p>" + Repeat(QStringLiteral("围棋"), 30000) + "</p>",
      "<p>" + Repeat(QStringLiteral("weiqi "), 10000) + "</p>",
      // A run of exactly the longest allowed length, and a non-breaking space that ends none.
      "<p>" + QString(1000, QLatin1Char('w')) + " " + Repeat(QStringLiteral("w&nbsp;"), 499) + "w</p>",
      // The fonts allowed, each named once or more.
      [] {
            QString spans;
            for (int i = 0; i < 64; ++i) spans += QStringLiteral("<span style=\"font-family:'f%1', f%1\">x</span>").arg(i);
            return spans;
          }(),
      QString(),
      QStringLiteral("plain text < 3 && b > 2"),
  };
  for (const QString& html : cases) {
    const GatedHtml gated = Gate(html);
    EXPECT_EQ(gated.html, html) << html.left(200).toStdString();
    EXPECT_FALSE(gated.passed.has_value()) << html.left(200).toStdString();
  }
  EXPECT_EQ(TableNesting(Tables(kMaxTableNesting)), kMaxTableNesting);
}

// Each limit, with a small budget: the HTML past it is reduced, tells that limit, keeps every word
// (or those before the cut, each whole) and passes the gate unchanged when gated again.
TEST(HtmlGate, EachLimitReducesTheHtmlKeepingItsWords) {
  const auto words = [](const char* word, int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += QStringLiteral("%1%2 ").arg(QString::fromLatin1(word)).arg(i);
    return text;
  };
  QString paragraphs, items, pictures, fonts, cells;
  for (int i = 0; i < 30; ++i) {
    paragraphs += QStringLiteral("<p>w%1</p>").arg(i);
    items += QStringLiteral("<li>w%1").arg(i);
    pictures += QStringLiteral("w%1<img src=\"p.png\">").arg(i);
    fonts += QStringLiteral("<span style=\"font-family:f%1\">w%1</span> ").arg(i);
    cells += QStringLiteral("<td>w%1</td>").arg(i);
  }
  const struct {
    const char* label;
    QString html;
    HtmlBudget budget;
    HtmlLimit limit;
    bool allWords;  // false: the words before a cut
  } cases[] = {
      {"bytes", "<p>" + words("w", 100) + "</p>", {.bytes = 300}, HtmlLimit::Bytes, false},
      {"bytes of text in a table count twice", Tables(1).replace("deep text", words("w", 40)), {.bytes = 300},
       HtmlLimit::Bytes, false},
      {"elements", paragraphs, {.elements = 10}, HtmlLimit::Elements, true},
      {"elements inside tables count twice per table", Nested("<table><tr><td>", "</td></tr></table>", 3, paragraphs),
       {.elements = 100}, HtmlLimit::Elements, true},
      {"list items", "<ol>" + items + "</ol>", {.listItems = 10}, HtmlLimit::ListItems, true},
      {"pictures", "<p>" + pictures + "</p>", {.pictures = 10}, HtmlLimit::Pictures, true},
      {"table cells", "<table><tr>" + cells + "</tr></table>", {.tableCells = 20}, HtmlLimit::TableCells, true},
      {"table cells by their spans", "<table><tr><td colspan=100 rowspan=100>w0</td></tr></table>", {.tableCells = 1000},
       HtmlLimit::TableCells, true},
      {"style rules", "<style>" + Repeat(QStringLiteral("[title] p { color: red }\n"), 20) + "</style>" + paragraphs,
       {.styleChecks = 1000}, HtmlLimit::StyleRules, true},
      {"declarations of style rules, each applied to every element matched",
       "<style>p { " + Repeat(QStringLiteral("color: red; "), 40) + "}</style>" + paragraphs, {.styleChecks = 1000},
       HtmlLimit::StyleRules, true},
      {"style sheet files", Repeat(QStringLiteral("<link rel=\"stylesheet\" href=\"s.css\">"), 5) + paragraphs, {},
       HtmlLimit::StyleRules, true},
      {"fonts", "<p>" + fonts + "</p>", {.fonts = 10}, HtmlLimit::Fonts, true},
      {"fonts of a style sheet", "<style>" + QStringLiteral(".a{font-family:a} .b{font:bold 12px b, c}") + "</style>" + paragraphs,
       {.fonts = 2}, HtmlLimit::Fonts, true},
      {"an unbroken run", "<p>" + QString(35, QLatin1Char('w')) + " a<b>" + QString(15, QLatin1Char('x')) + "</b>" +
                              QString(15, QLatin1Char('y')) + "</p>",
       {.unbrokenRun = 10}, HtmlLimit::UnbrokenRun, true},
      {"height", Repeat(QStringLiteral("<p style=\"line-height:3000px\">w</p>"), 4), {.height = 10000}, HtmlLimit::Height,
       true},
      // Found by fuzzing: the reader ends a style sheet with the element around it, and shows what
      // follows.
      {"a run after a style sheet its cell ends", "<table><tr><td><style>p{}</td></tr></table><p>" + QString(35, QLatin1Char('w')) + "</p>",
       {.unbrokenRun = 10}, HtmlLimit::UnbrokenRun, true},
      {"a run after a style sheet a cell ends", "<style>p{}<td>" + QString(35, QLatin1Char('w')), {.unbrokenRun = 10},
       HtmlLimit::UnbrokenRun, true},
      {"nesting", Tables(20), {}, HtmlLimit::Nesting, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const GatedHtml gated = Gate(c.html, c.budget);
    ASSERT_TRUE(gated.passed.has_value());
    EXPECT_EQ(*gated.passed, c.limit);
    const QStringList before = Words(c.html), after = Words(gated.html);
    if (c.allWords) {
      EXPECT_EQ(after, before);
    } else {
      ASSERT_FALSE(after.isEmpty());
      EXPECT_LT(after.size(), before.size());
      EXPECT_EQ(after, before.mid(0, after.size())) << "each word kept whole";
    }
  }
}

// What each limit bounds, as Qt builds the document of the gated HTML.
TEST(HtmlGate, WhatPassesIsWithinTheBudgetAsQtReadsIt) {
  QString items, pictures, fonts;
  for (int i = 0; i < 3000; ++i) {
    items += QStringLiteral("<li>item");
    pictures += QStringLiteral("<img src=\"p%1.png\">").arg(i);
    fonts += QStringLiteral("<span style=\"font-family:f%1\">x</span>").arg(i);
  }
  QTextDocument document;
  document.setHtml(GateHtml("<ul>" + items + "</ul>").html);
  int listed = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) listed += block.textList() ? 1 : 0;
  EXPECT_EQ(listed, HtmlBudget{}.listItems);

  document.setHtml(GateHtml("<p>" + pictures + "</p>").html);
  EXPECT_EQ(document.toPlainText().count(QChar::ObjectReplacementCharacter), HtmlBudget{}.pictures);

  document.setHtml(GateHtml("<p>" + fonts + "</p>").html);
  QSet<QString> families;
  for (auto fragment = document.begin().begin(); !fragment.atEnd(); ++fragment) {
    for (const QString& family : fragment.fragment().charFormat().fontFamilies().toStringList()) families.insert(family);
  }
  EXPECT_LE(families.size(), HtmlBudget{}.fonts);

  // One long word: a break opportunity every thousand characters, all its letters kept.
  const QString word(100'000, QLatin1Char('w'));
  const GatedHtml broken = GateHtml("<p>" + word + "</p>");
  EXPECT_EQ(broken.passed, HtmlLimit::UnbrokenRun);
  EXPECT_EQ(broken.html.count(QChar(0x200B)), (word.size() - 1) / HtmlBudget{}.unbrokenRun);
  EXPECT_EQ(QString(broken.html).remove(QChar(0x200B)), "<p>" + word + "</p>");

  // Text that Qt would lay out taller than its coordinates reach keeps only its words.
  const GatedHtml tall = GateHtml(Repeat(QStringLiteral("<p style=\"line-height:100000px\">ab</p>"), 1000));
  EXPECT_EQ(tall.passed, HtmlLimit::Height);
  EXPECT_FALSE(tall.html.contains(QStringLiteral("line-height")));
  EXPECT_EQ(Words(tall.html).size(), 1000);
  for (const char* page : {"<table cellpadding=100000000><tr><td>a</td></tr></table>",
                           "<p><img src=x width=0 height=100000000></p>", "<table height=100000000><tr><td>a</td></tr></table>",
                           "<p style=\"font-size:100000000px\">ab</p>"}) {
    EXPECT_EQ(GateHtml(QString::fromLatin1(page)).passed, HtmlLimit::Height) << page;
  }
}

// The pictures a text names have the sizes their files' headers tell: each counts toward the
// height at the size it is laid out at (its own, scaled by the width or height the HTML gives it),
// and each use draws that many pixels, the picture decoded once for all its uses: a background at
// its own size for each element that names it.
TEST(HtmlGate, PicturesCountAtTheSizesTheirFilesTell) {
  const QHash<QString, QSize> files = {{"tall.png", {1, 999'999}}, {"large.png", {3000, 3000}}, {"small.png", {40, 30}}};
  HtmlBudget budget;
  budget.pictureSizes = [&](const QString& name) { return files.value(name); };
  const auto numbered = [](const QString& pattern, int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += pattern.arg(i);
    return text;
  };
  const QString cells = "<table>" + numbered(QStringLiteral("<tr><td background=\"large.png\">w%1</td></tr>"), 160) + "</table>";
  const QString plainCells = "<table>" + numbered(QStringLiteral("<tr><td>w%1</td></tr>"), 10) + "</table>";
  // The large picture decoded once (9,000,000 pixels) and drawn six times fill 64 Mi pixels.
  constexpr int kLargeUses = 6;
  const struct {
    const char* label;
    QString html;
    std::optional<HtmlLimit> passed;
    int largeKept;  // uses of the large picture that pass
    QString large = QStringLiteral("large.png");  // how the HTML names it
  } cases[] = {
      {"nine tall pictures", "<p>" + numbered(QStringLiteral("w%1<img src=\"tall.png\"><br>"), 9) + "</p>",
       HtmlLimit::Height, 0},
      {"tall pictures a width makes taller", numbered(QStringLiteral("w%1<img src=\"tall.png\" width=2>"), 2),
       HtmlLimit::Height, 0},
      {"tall pictures at a height of their own", "<p>" + numbered(QStringLiteral("w%1<img src=\"tall.png\" height=40><br>"), 9) + "</p>",
       std::nullopt, 0},
      {"a large picture 400 times", "<p>" + numbered(QStringLiteral("<img src=\"large.png\">w%1 "), 400) + "</p>",
       HtmlLimit::PicturePixels, kLargeUses},
      {"a large picture 400 times, drawn small", "<p>" + numbered(QStringLiteral("<img src=\"large.png\" width=30 height=30>w%1 "), 400) + "</p>",
       std::nullopt, 400},
      {"a large background of 160 cells", cells, HtmlLimit::PicturePixels, kLargeUses},
      {"a large background of styles, escaped", numbered(QStringLiteral("<p style=\"color:red; background: url('lar\\67 e.png')\">w%1</p>"), 20),
       HtmlLimit::PicturePixels, kLargeUses, QStringLiteral("lar\\67 e.png")},
      {"a large background of a style sheet", "<style>td { background-image: url(large.png) }</style>" + plainCells,
       HtmlLimit::PicturePixels, 0},
      {"a small background of a style sheet", "<style>td { background-image: url(small.png) }</style>" + plainCells,
       std::nullopt, 0},
      {"pictures without a file", "<p>" + numbered(QStringLiteral("<img src=\"missing%1.png\">w%1 "), 400) + "</p>",
       std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const GatedHtml gated = Gate(c.html, budget);
    EXPECT_EQ(gated.passed, c.passed);
    EXPECT_EQ(Words(gated.html), Words(c.html));
    EXPECT_EQ(gated.html.count(c.large), c.largeKept);
    if (c.passed == HtmlLimit::Height) {
      EXPECT_FALSE(gated.html.contains(QStringLiteral("<img")));
    }
  }
  // What passes is a table of as many cells, the backgrounds past the budget left out.
  QTextDocument table;
  table.setHtml(GateHtml(cells, budget).html);
  EXPECT_EQ(table.rootFrame()->childFrames().size(), 1);
  EXPECT_EQ(table.toPlainText().count(QLatin1Char('w')), 160);
}

TEST(HtmlGate, DeeperHtmlIsFlattenedKeepingItsText) {
  const struct {
    const char* label;
    QString html;
    int qtNesting;  // how deep Qt nests the tables of the HTML as it is (0: not measured)
  } cases[] = {
      {"20 tables", Tables(20), 20},
      {"5,000 tables", Tables(5000), 0},
      {"upper case and spaces", Nested(QStringLiteral("< TABLE ><TR><TD>"), QStringLiteral("</td></tr></table>"), 20), 20},
      {"quoted names", Nested(QStringLiteral("<\"table\"><'tr'><td>"), QString(), 20), 20},
      {"names with references", Nested(QStringLiteral("<t&#97;ble><t&#x72;><td>"), QString(), 20), 20},
      // Qt puts a table and a row around a cell outside any row: each closed row makes room.
      {"implied tables", Repeat(QStringLiteral("<td>cell</tr>"), 20) + "deep text", 20},
      {"implied tables, self-closing", Repeat(QStringLiteral("<td/></tr>"), 20) + "deep text", 20},
      {"tables in a copied fragment", "<html><body><!--StartFragment-->" + Tables(20) + "<!--EndFragment--></body></html>", 20},
      {"20,000 lists", Nested(QStringLiteral("<ul><li>"), QStringLiteral("</li></ul>"), 20000), 0},
      {"100,000 blocks", Nested(QStringLiteral("<div>"), QStringLiteral("</div>"), 100000), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.qtNesting > 0) {
      EXPECT_GE(TableNesting(c.html), c.qtNesting) << "not a trap";
    }
    const GatedHtml gated = Gate(c.html);
    EXPECT_NE(gated.html, c.html);
    EXPECT_TRUE(gated.passed.has_value());
    QTextDocument document;
    document.setHtml(gated.html);
    EXPECT_LE(TableNesting(document.rootFrame()), kMaxTableNesting);
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("deep text")));
  }
  // Lists flattened past the bound keep every item's text, as lines of the deepest item kept.
  QTextDocument list;
  list.setHtml(GateHtml(Nested(QStringLiteral("<ul><li>item "), QStringLiteral("</li></ul>"), 300)).html);
  EXPECT_EQ(list.toPlainText().count(QStringLiteral("item")), 300);
}

// Random tag soup, as a fuzzer would write it: whatever Qt makes of the gated HTML nests its
// tables no deeper than the bound, and gating it again changes nothing.
TEST(HtmlGate, TagSoupNeverNestsTablesPastTheBound) {
  const QStringList pieces = {"<table>", "</table>", "<tr>", "</tr>", "<td>", "</td>", "<th>", "<p>", "</p>",
                              "<b>", "</b>", "<li>", "<ul>", "</ul>", "<dl>", "<dd>", "<dt>", "<head>",
                              "</head>", "<title>", "<br>", "<td/>", "<tr/>", "<tbody>", "<caption>",
                              "<div>", "</div>", "x", " ", "<body>", "<span style=\"display:block\">",
                              "<style>", "</style>", "p{font-family:a}", "<img src=a>", "&nbsp;", "wwwwwwww"};
  QRandomGenerator random(49);
  const HtmlBudget small{.elements = 200, .listItems = 10, .pictures = 5, .tableCells = 40, .fonts = 2, .unbrokenRun = 20};
  int reduced = 0;
  for (int round = 0; round < qEnvironmentVariableIntValue("QZ_SOUP_ROUNDS") + 2000; ++round) {
    QString soup;
    const int length = random.bounded(20, 400);
    for (int i = 0; i < length; ++i) soup += pieces[random.bounded(static_cast<int>(pieces.size()))];
    SCOPED_TRACE(soup.toStdString());
    const GatedHtml gated = Gate(soup, round % 2 == 0 ? HtmlBudget{} : small);
    reduced += gated.passed ? 1 : 0;
    EXPECT_EQ(gated.passed.has_value(), gated.html != soup) << soup.toStdString();
    ASSERT_LE(TableNesting(gated.html), kMaxTableNesting) << soup.toStdString();
    if (HasFailure()) break;
  }
  EXPECT_GT(reduced, 0) << "no soup went past the budget";
}

TEST(HtmlGate, StyleSheetFilesAreReadWithoutImportsAndWithinTheBudget) {
  EXPECT_EQ(GateStyleSheet(QStringLiteral("@import url(a.css); p { color: red }")).trimmed(), "p { color: red }");
  EXPECT_EQ(GateStyleSheet(QStringLiteral("@media print { @import 'b.css'; p { color: red } }")),
            "@media print {  p { color: red } }");
  EXPECT_EQ(GateStyleSheet(QStringLiteral("@media print { p { color: red } @import 'b.css' } q { color: blue }")),
            "@media print { p { color: red } } q { color: blue }");
  EXPECT_TRUE(GateStyleSheet(Repeat(QStringLiteral("p.c { color: red }"), kStyleSheetFileSelectors + 1)).isEmpty());
  EXPECT_TRUE(GateStyleSheet(QStringLiteral("* * * * [a] { color: red }")).isEmpty()) << "climbs the ancestors 4 times";
  EXPECT_FALSE(GateStyleSheet(Repeat(QStringLiteral("p.c, li.c { color: red }"), 50)).isEmpty());
  EXPECT_TRUE(GateStyleSheet("p { " + Repeat(QStringLiteral("color: red; "), kStyleSheetFileDeclarations + 1) + "}").isEmpty())
      << "each declaration is applied to every paragraph";
}

// Blocks inside blocks, as deep as a sheet's bytes allow, are measured in time linear in the sheet
// (on the stack it had before): a sheet in a text and a style sheet file.
TEST(HtmlGate, StyleSheetsNestedDeepAreMeasuredQuickly) {
  const QString deep = Nested(QStringLiteral("@media screen { "), QStringLiteral("}"), 100'000, QStringLiteral("p { color: red }"));
  EXPECT_EQ(GateStyleSheet(deep), deep);
  const QString html = "<style>" + deep + "</style><p>text</p>";
  EXPECT_EQ(GateHtml(html).html, html);
}

// Tags as long as the bytes allow are read in time linear in them: a name of references never
// closed, and a style naming a font for every few bytes (past the fonts' limit, so left out).
TEST(HtmlGate, LongTagsAreReadQuickly) {
  QString fonts;
  for (int i = 0; i < 200'000; ++i) fonts += QStringLiteral("f%1,").arg(i);
  const struct {
    QString html;
    std::optional<HtmlLimit> passed;
  } cases[] = {
      {"<p><&" + QString(1'000'000, QLatin1Char('a')) + ">x</&" + QString(1'000'000, QLatin1Char('a')) + "></p>", {}},
      {"<p><" + Repeat(QStringLiteral("&"), 1'000'000) + ">x</p>", {}},
      {"<p><span style=\"font-family:" + fonts + "\">x</span></p>", HtmlLimit::Fonts},
  };
  for (const auto& test : cases) {
    const GatedHtml gated = GateHtml(test.html);
    EXPECT_EQ(gated.passed, test.passed) << test.html.left(40).toStdString();
    EXPECT_TRUE(gated.html.contains(QLatin1Char('x'))) << test.html.left(40).toStdString();
  }
}

TEST(HtmlGate, EachLimitHasItsMessage) {
  QSet<QString> messages;
  for (int limit = 0; limit <= static_cast<int>(HtmlLimit::PicturePixels); ++limit) {
    const QString message = HtmlLimitMessage(static_cast<HtmlLimit>(limit));
    EXPECT_TRUE(message.startsWith(QStringLiteral("文字"))) << message.toStdString();
    messages.insert(message);
  }
  EXPECT_EQ(messages.size(), static_cast<int>(HtmlLimit::PicturePixels) + 1);
  EXPECT_EQ(HtmlLimitMessage(HtmlLimit::ListItems), QStringLiteral("文字的列表项超过上限（2000项），超出的列表格式不显示！"));
}

}  // namespace
}  // namespace qz
