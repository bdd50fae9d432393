#pragma once
// The one gate every HTML from outside the program (a handout's text, HTML pasted into the text
// editor, a print job's page) passes before Qt reads it. Qt's reader and layout have costs that
// grow much faster than the text: time in the square of a list's items, of a paragraph's pictures
// or of an unbroken word's length; twice the time for each table around the content; every style
// selector checked against every element; a font lookup for each family named; and a layout that
// never ends once the text is taller than its fixed-point coordinates reach. The gate measures
// these against a budget generous for any lesson: HTML within it passes unchanged, byte for byte;
// from HTML past it what passes the budget is left out or cut, its words kept, and the gate tells
// which limit was passed.
#include <QSet>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QTextDocument;

namespace qz {

// Qt lays out a table once to measure it and once more to place it, in each enclosing table, so
// the time doubles with each level; Qt's HTML reader also walks every ancestor of each element.
// A lesson's layout tables nest two or three deep; Qt's own HTML of a text with tables nested
// kMaxTableNesting deep nests about 30 elements deep, and the rest is room for unclosed tags of
// older editors.
inline constexpr int kMaxTableNesting = 8;
inline constexpr int kMaxElementNesting = 128;

// The size of the picture the document showing the HTML has for a name the HTML gives (an image's
// source, a background), as its file's header tells it: what Qt lays the picture out at when the
// HTML gives it no size. Empty for a name the document shows no picture for.
using PictureSizes = std::function<QSize(const QString& name)>;

// What one text may cost. Content inside tables counts twice for each table around it (bytes of
// text, elements, table cells), as Qt lays it out twice per table.
struct HtmlBudget {
  qsizetype bytes = 2 << 20;   // UTF-8 bytes of the HTML
  qsizetype elements = 10'000;  // tags Qt makes an element of
  qsizetype listItems = 2'000;
  qsizetype pictures = 500;
  // Pixels of pictures: each picture named once at its own size (it is decoded once for all its
  // uses), and each use at the size it is drawn: an image at its own size scaled by the width and
  // height the HTML gives it, a background picture at its own size for each element that names it
  // (for every element of the text when a style sheet in it names it).
  qsizetype picturePixels = 64 << 20;
  qsizetype tableCells = 10'000;
  // Style checks: each selector of the style sheets against each element, a selector with
  // combinators once more per combinator and level of nesting, and each declaration of their rules
  // once per element (applied to each the rule matches); a style sheet file (a link or an import;
  // at most styleSheetFiles) counts as kStyleSheetFileSelectors simple selectors and
  // kStyleSheetFileDeclarations declarations.
  qsizetype styleChecks = 2'000'000;
  qsizetype styleSheetFiles = 4;
  qsizetype fonts = 64;          // distinct font families named
  qsizetype unbrokenRun = 1'000;  // characters without a line-break opportunity
  // The height in pixels the text takes when each character stands on its own line (the
  // narrowest a text is laid out); Qt's layout never ends past about 8,400,000.
  double height = 3'000'000;
  // Font families (lower case) that other texts shown with this one name already: Qt has looked
  // them up, so they count against no limit.
  QSet<QString> namedFonts = {};
  // The sizes of the pictures the HTML names; without them every picture counts as the empty
  // 1 x 1 picture a document that reads no file shows.
  PictureSizes pictureSizes = {};
};

// What showing HTML costs, counted as the gate's budget counts it: what passed the gate, and at
// least what the gate itself read of the HTML given (its characters, up to the budget's bytes;
// for flattened HTML, what it had Qt read before it kept only the words).
struct HtmlCost {
  qsizetype bytes = 0;
  qsizetype elements = 0;
  qsizetype listItems = 0;
  qsizetype tableCells = 0;
  // What the uses of its pictures draw; the pictures are decoded once each, by whatever shows them.
  qsizetype picturePixels = 0;
  QSet<QString> pictures;  // the pictures it shows, by the names it gives them
  QSet<QString> fonts;  // the font families it names
};

// A style sheet file read by a text: the selectors it may hold, counted as simple ones, and the
// declarations.
inline constexpr qsizetype kStyleSheetFileSelectors = 100;
inline constexpr qsizetype kStyleSheetFileDeclarations = 100;

enum class HtmlLimit {
  Nesting, Bytes, Elements, ListItems, Pictures, TableCells, StyleRules, Fonts, UnbrokenRun, Height, PicturePixels
};

struct GatedHtml {
  QString html;
  // The first limit the HTML passed; none when it passed unchanged.
  std::optional<HtmlLimit> passed;
  HtmlCost cost;
};

// The HTML within the budget. HTML within it comes back unchanged. Past it: tags that would nest
// too deep or go beyond the elements, list items, pictures, picture pixels, cells or fonts left are
// left out (a blank stands for one that breaks the line) and their text stays; a background picture
// beyond the picture pixels goes with its attribute; style sheets are left out; the text is cut at
// the last word that fits the bytes; an unbroken run gets an invisible line-break opportunity
// (U+200B) every `unbrokenRun` characters; and HTML that Qt would still nest too deep, lay out too
// tall or draw pictures for beyond the budget keeps only its words, as lines of plain text cut to
// the height. Gating the result again changes nothing. Needs a QGuiApplication.
[[nodiscard]] GatedHtml GateHtml(const QString& html, const HtmlBudget& budget = {});

// The gate in its two steps, for a document that reads what passes itself, so that Qt reads the
// text once. ScanHtml reduces the HTML as far as the gate tells without Qt; the document then reads
// the scanned HTML (which may read style sheet files and background pictures), and SettleHtml checks
// what Qt built before anything is laid out: HTML that it would still nest too deep, lay out too tall
// or draw pictures for beyond the budget keeps only its words, which the document reads in its
// place. GateHtml is both steps on a document that reads no file.
struct ScannedHtml {
  GatedHtml gated;
  bool settled = true;  // false: scanning the HTML again would still change it
};
[[nodiscard]] ScannedHtml ScanHtml(const QString& given, const HtmlBudget& budget);
[[nodiscard]] GatedHtml SettleHtml(QTextDocument& read, ScannedHtml scanned, const HtmlBudget& budget);

// A style sheet file a text reads: without its imports, and left out (empty) when it holds more
// than kStyleSheetFileSelectors selectors' worth of checks, more than kStyleSheetFileDeclarations
// declarations, or names more fonts than the budget's
// (its namedFonts aside). `fonts`, when given, gets the font families the sheet kept names.
[[nodiscard]] QString GateStyleSheet(const QString& sheet, const HtmlBudget& budget = {}, QSet<QString>* fonts = nullptr);

// The message telling that a text passed a limit, naming it and its value; starts with "文字".
[[nodiscard]] QString HtmlLimitMessage(HtmlLimit limit, const HtmlBudget& budget = {});

}  // namespace qz
