#include "platform/qt/html_gate.h"

#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

#include "platform/qt/css_cost.h"
#include "platform/qt/document_extent.h"
#include "platform/qt/html_reader.h"
#include "platform/qt/rich_text.h"

namespace qz {
namespace {

using namespace html;

qsizetype Utf8Bytes(QStringView text) {
  qsizetype bytes = 0;
  for (const QChar c : text) bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
  return bytes;
}

// An invisible line-break opportunity.
constexpr char16_t kBreak = 0x200B;

// An attribute's number as the reader takes it: -2 (its mark for a value given) when it is none.
double Number(const QString& value) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  return ok ? number : -2;
}

// One change the gate makes: the characters [start, stop) of the HTML replaced by `with`.
struct Edit {
  qsizetype start;
  qsizetype stop;
  QString with;
};

// The first pass: reads the HTML as Qt's reader does, counting what each tag and text costs, and
// notes the edits that bring it within the budget.
class Scan {
 public:
  Scan(const QString& html, const HtmlBudget& budget) : html_(html), budget_(budget) {}

  GatedHtml Run() {
    const auto [begin, end] = ReadPart(html_);
    TagReader reader(html_, end);
    qsizetype pos = begin;
    while (pos < end && cut_ < 0) {
      qsizetype open = html_.indexOf(u'<', pos);
      if (open < 0 || open >= end) open = end;
      Text(pos, open);
      if (open >= end || cut_ >= 0) break;
      reader.SetPosition(open + 1);
      const Tag tag = reader.ReadTag();
      pos = reader.Position();
      if (!Count(open, Utf8Bytes(QStringView(html_).mid(open, pos - open)))) break;
      if (tag.type == Tag::Type::kStart) StartTag(open, pos, tag);
      if (tag.type == Tag::Type::kClose) CloseTag(open, pos, tag);
    }
    if (styleStart_ >= 0) EndStyle(cut_ >= 0 ? cut_ : end);
    CheckStyleChecks();
    return {Apply(), passed_, {bytes_, elements_, listItems_, cells_, drawnPixels_, decoded_, fonts_}};
  }

 private:
  struct Style {
    qsizetype start, stop;
    StyleSheetCost cost;
  };

  void Pass(HtmlLimit limit) {
    if (!passed_) passed_ = limit;
  }

  // Counts bytes of the HTML; false (and the HTML cut at `at`) when they pass the budget.
  bool Count(qsizetype at, qsizetype bytes) {
    if (bytes_ + bytes <= budget_.bytes) {
      bytes_ += bytes;
      return true;
    }
    Cut(at);
    return false;
  }

  void Cut(qsizetype at) {
    cut_ = at;
    Pass(HtmlLimit::Bytes);
  }

  [[nodiscard]] qsizetype Weight(int tables) const { return qsizetype{1} << std::min(tables, 30); }

  void Text(qsizetype start, qsizetype stop) {
    if (stop <= start) return;
    // Beyond what is left of the bytes nothing is read: the text is cut before.
    const qsizetype room = budget_.bytes - bytes_ + 16;
    const QStringView raw = QStringView(html_).mid(start, std::min(stop - start, room));
    // Style sheets are read at their end; hidden text is never laid out.
    const bool shown = styleStart_ < 0 && !open_.Hidden();
    const qsizetype weight = shown ? Weight(open_.Tables()) : 1;
    if (PlainText(raw, weight, shown)) return;
    std::vector<qsizetype> at;
    const QString text = DecodedText(raw, &at);
    const std::vector<qsizetype> breaks = shown ? LineBreaks(text) : std::vector<qsizetype>{};
    qsizetype bytes = bytes_;
    auto nextBreak = breaks.begin();
    for (qsizetype i = 0; i < text.size(); ++i) {
      const qsizetype rawAt = start + at[static_cast<std::size_t>(i)];
      const qsizetype rawNext = i + 1 < text.size() ? start + at[static_cast<std::size_t>(i + 1)] : start + raw.size();
      bytes += Utf8Bytes(QStringView(html_).mid(rawAt, rawNext - rawAt)) * weight;
      if (bytes > budget_.bytes) {
        // Cut at the last line-break opportunity, so that no word is cut in half.
        qsizetype cut = start;
        for (auto b = breaks.begin(); b != breaks.end() && *b <= i; ++b) cut = start + at[static_cast<std::size_t>(*b)];
        for (const Edit& edit : edits_) {
          if (edit.with == QString(QChar(kBreak)) && edit.start >= start && edit.start <= rawAt) cut = std::max(cut, edit.start);
        }
        Cut(cut);
        return;
      }
      if (!shown) continue;
      if (nextBreak != breaks.end() && *nextBreak == i) {
        run_ = 0;
        ++nextBreak;
      }
      // A line may break after a blank or a break opportunity: the run ends with it.
      if (text[i].isSpace() || text[i] == QChar(kBreak)) {
        run_ = 0;
        continue;
      }
      if (run_ >= budget_.unbrokenRun && !text[i].isLowSurrogate()) {
        edits_.push_back({rawAt, rawAt, QString(QChar(kBreak))});
        bytes += 3 * weight;
        Pass(HtmlLimit::UnbrokenRun);
        run_ = 0;
      }
      ++run_;
    }
    bytes_ = bytes;
  }

  // Text of ASCII letters, digits and blanks (most text between tags) within the bytes and without
  // a run past the limit: counted without decoding or a line-break search, as a line breaks there
  // only after a blank. False (nothing counted) for any other text.
  bool PlainText(QStringView raw, qsizetype weight, bool shown) {
    if (bytes_ + raw.size() * weight > budget_.bytes) return false;
    qsizetype run = run_;
    for (const QChar c : raw) {
      const char16_t u = c.unicode();
      if (u == u' ' || u == u'\t' || u == u'\n' || u == u'\r') {
        run = 0;
        continue;
      }
      const bool alphanumeric = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
      if (!alphanumeric || (shown && ++run > budget_.unbrokenRun)) return false;
    }
    bytes_ += raw.size() * weight;
    if (shown) run_ = run;
    return true;
  }

  // Where a line may break inside the text (before the character at each position); its start
  // and end are left out, since the text around it decides those.
  static std::vector<qsizetype> LineBreaks(const QString& text) {
    std::vector<qsizetype> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype next = finder.toNextBoundary(); next > 0 && next < text.size(); next = finder.toNextBoundary()) {
      breaks.push_back(next);
    }
    return breaks;
  }

  // Whether the table at that nesting has no cell yet.
  [[nodiscard]] bool FirstCellPending(int tables) const {
    return tables >= 0 && tables < static_cast<int>(firstCellPending_.size()) && firstCellPending_[static_cast<std::size_t>(tables)];
  }
  void SetFirstCellPending(int tables, bool pending) {
    if (tables < 0) return;
    if (tables >= static_cast<int>(firstCellPending_.size())) firstCellPending_.resize(static_cast<std::size_t>(tables) + 1);
    firstCellPending_[static_cast<std::size_t>(tables)] = pending;
  }

  // Leaves the tag at [start, stop) out; a blank stands for one that breaks the line, so that the
  // words around it stay apart (one blank for tags left out one after the other).
  void LeaveOut(qsizetype start, qsizetype stop, bool breaksLine) {
    const bool blank = breaksLine && (edits_.empty() || edits_.back().stop != start || edits_.back().with != QStringLiteral(" "));
    edits_.push_back({start, stop, blank ? QStringLiteral(" ") : QString()});
    if (blank) bytes_ += Weight(open_.Tables());
  }

  // The fonts a tag's attributes name that are not named yet.
  [[nodiscard]] QStringList NewFonts(const Tag& tag) const {
    QStringList fonts;
    for (const Attribute& attribute : tag.attributes) {
      if (attribute.name == QLatin1String("style")) fonts += FontFamilies(attribute.value);
      if (attribute.name == QLatin1String("face")) fonts += FontFamilies(QStringLiteral("font-family:") + attribute.value);
    }
    return NotNamedYet(fonts);
  }

  [[nodiscard]] QStringList NotNamedYet(const QStringList& fonts) const {
    QStringList fresh;
    QSet<QString> seen;
    for (const QString& font : fonts) {
      if (!fonts_.contains(font) && !seen.contains(font)) {
        seen.insert(font);
        fresh.push_back(font);
      }
    }
    return fresh;
  }

  // Whether fonts named for the first time in the text fit the budget: those other texts name
  // already cost nothing.
  [[nodiscard]] bool FontsFit(const QStringList& fresh) const {
    const auto unnamed = std::count_if(fresh.begin(), fresh.end(), [&](const QString& font) {
      return !budget_.namedFonts.contains(font);
    });
    return newFonts_ + unnamed <= budget_.fonts;
  }

  void AddFonts(const QStringList& fresh) {
    for (const QString& font : fresh) {
      fonts_.insert(font);
      newFonts_ += budget_.namedFonts.contains(font) ? 0 : 1;
    }
  }

  // The cells a cell tag makes: its columns times its rows.
  static qsizetype Spans(const Tag& tag) {
    qsizetype cells = 1;
    for (const Attribute& attribute : tag.attributes) {
      if (attribute.name == QLatin1String("colspan") || attribute.name == QLatin1String("rowspan")) {
        cells *= std::clamp<qsizetype>(attribute.value.trimmed().toLongLong(), 1, 1 << 20);
      }
    }
    return cells;
  }

  // The picture of that name at its own size, as the document showing the HTML has it.
  [[nodiscard]] QSize OwnSize(const QString& name) const {
    return budget_.pictureSizes ? budget_.pictureSizes(name) : QSize();
  }

  // The picture an image tag names and the pixels it draws, at the size it is laid out at.
  [[nodiscard]] std::pair<QString, qsizetype> Image(const Tag& tag) const {
    QString source;
    std::optional<double> width, height;
    for (const Attribute& attribute : tag.attributes) {
      if (attribute.name == QLatin1String("src") || attribute.name == QLatin1String("source")) source = attribute.value;
      if (attribute.name == QLatin1String("width")) width = Number(attribute.value);
      if (attribute.name == QLatin1String("height")) height = Number(attribute.value);
    }
    return {source, DrawnPixels(LaidOutSize(width, height, width && height ? QSize() : OwnSize(source)))};
  }

  // The pixels of the picture named, at its own size.
  [[nodiscard]] qsizetype OwnPixels(const QString& name) const { return DrawnPixels(LaidOutSize({}, {}, OwnSize(name))); }

  // What showing the pictures named adds to the pixels counted: what they draw, and each picture
  // not shown before at its own size, as it is decoded once for all its uses.
  [[nodiscard]] qsizetype PicturesCost(const QStringList& names, qsizetype drawn) const {
    QSet<QString> fresh;
    qsizetype cost = drawn;
    for (const QString& name : names) {
      if (decoded_.contains(name) || fresh.contains(name)) continue;
      fresh.insert(name);
      cost = AddedPixels(cost, OwnPixels(name));
    }
    return cost;
  }

  [[nodiscard]] bool PicturesFit(qsizetype cost) const { return cost <= budget_.picturePixels - picturePixels_; }

  void ShowPictures(const QStringList& names, qsizetype drawn, qsizetype cost) {
    for (const QString& name : names) decoded_.insert(name);
    drawnPixels_ += drawn;
    picturePixels_ += cost;
  }

  // The background pictures a tag names: its "background" attribute where the reader takes one (a
  // body, table, row or cell) and those its style names, each drawn at its own size. A picture
  // beyond what is left goes with the attribute naming it.
  void CountBackgrounds(const Tag& tag, Kind kind) {
    const bool takesAttribute =
        kind == Kind::kBody || kind == Kind::kTable || kind == Kind::kTr || kind == Kind::kTd || kind == Kind::kTh;
    for (const Attribute& attribute : tag.attributes) {
      QStringList names;
      if (attribute.name == QLatin1String("background") && takesAttribute) names.push_back(attribute.value);
      if (attribute.name == QLatin1String("style")) names = BackgroundPictures(attribute.value);
      if (names.isEmpty()) continue;
      qsizetype drawn = 0;
      for (const QString& name : names) drawn = AddedPixels(drawn, OwnPixels(name));
      const qsizetype cost = PicturesCost(names, drawn);
      if (!PicturesFit(cost)) {
        edits_.push_back({attribute.start, attribute.stop, QString()});
        Pass(HtmlLimit::PicturePixels);
        continue;
      }
      ShowPictures(names, drawn, cost);
    }
  }

  static bool IsStyleSheetLink(const QString& name, const Tag& tag) {
    if (name != QLatin1String("link")) return false;
    return std::any_of(tag.attributes.begin(), tag.attributes.end(), [](const Attribute& attribute) {
      return attribute.name == QLatin1String("rel") && attribute.value.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive);
    });
  }

  void StartTag(qsizetype start, qsizetype stop, const Tag& tag) {
    const QString name = tag.entities ? DecodedName(tag.name).toLower() : tag.name.toLower();
    if (name.isEmpty()) return;  // the reader makes no element of a nameless tag
    const Element element = Lookup(name);
    const bool stays = element.kind != Kind::kVoid && !tag.selfClosing;
    const bool breaks = BreaksLine(name, element);
    if (breaks) run_ = 0;
    const OpenElements::Placement at = open_.Place(element.kind);
    const auto [depth, tables] = open_.DepthsAfter(at, element.kind, stays);
    const bool hidden = element.display == Display::kNone || open_.Hidden();
    const qsizetype weight = hidden ? 0 : Weight(tables - (stays && element.kind == Kind::kTable ? 1 : 0));
    const bool cell = element.kind == Kind::kTd || element.kind == Kind::kTh;
    const qsizetype cells = cell ? weight * Spans(tag) : 0;
    const bool sheet = IsStyleSheetLink(name, tag);
    const QStringList fonts = NewFonts(tag);
    const bool image = name == QLatin1String("img");
    const auto [source, drawn] = image ? Image(tag) : std::pair<QString, qsizetype>{};
    const qsizetype pictureCost = image ? PicturesCost({source}, drawn) : 0;
    // Inside a table or list left out, its rows, cells and items go too: they would pile up in the
    // table or list around (Qt numbers and lays out a long list's items in time square to their count).
    const bool inLeftOutTable = leftOpen_.value(QStringLiteral("table")) > 0 && TableStructure(element.kind);
    const bool inLeftOutList =
        leftOpen_.value(QStringLiteral("ul")) + leftOpen_.value(QStringLiteral("ol")) > 0 && element.kind == Kind::kLi;
    // A new table needs room for a cell at least: its text would be lost without one.
    const bool opensTable = (element.kind == Kind::kTable && stays) || at.implied > 0;
    // A cell left out puts its text into the table's cell before it; the first cell of a table
    // has none, so past the budget it stays, as a cell of its own without spans.
    bool bareCell = false;
    std::optional<HtmlLimit> limit;
    if (depth > kMaxElementNesting || tables > kMaxTableNesting) {
      limit = HtmlLimit::Nesting;
    } else if (elements_ + weight > budget_.elements) {
      limit = HtmlLimit::Elements;
    } else if (element.kind == Kind::kLi && listItems_ >= budget_.listItems) {
      limit = HtmlLimit::ListItems;
    } else if (image && pictures_ >= budget_.pictures) {
      limit = HtmlLimit::Pictures;
    } else if (image && !PicturesFit(pictureCost)) {
      limit = HtmlLimit::PicturePixels;
    } else if (opensTable && cells_ + Weight(tables) > budget_.tableCells) {
      limit = HtmlLimit::TableCells;
    } else if (cells_ + cells > budget_.tableCells) {
      bareCell = at.implied > 0 || FirstCellPending(tables);
      if (!bareCell) limit = HtmlLimit::TableCells;
    } else if (sheet && sheets_ >= budget_.styleSheetFiles) {
      limit = HtmlLimit::StyleRules;
    } else if (!FontsFit(fonts)) {
      limit = HtmlLimit::Fonts;
    }
    if (limit || inLeftOutTable || inLeftOutList) {
      LeaveOut(start, stop, breaks);
      if (stays && !tag.entities) ++leftOpen_[name];
      if (limit) Pass(*limit);
      // A style sheet left out takes its rules along: they would be shown as text.
      if (stays && name == QLatin1String("style") && styleStart_ < 0) {
        styleStart_ = stop;
        styleLeftOut_ = true;
      }
      return;
    }
    if (bareCell) {
      edits_.push_back({start, stop, "<" + name + ">"});
      Pass(HtmlLimit::TableCells);
    }
    open_.Add(at, element.kind, element.display, tag.entities ? QString() : name, stays);
    // The reader places a cell or row outside any row or table at the top, out of a style sheet.
    EndStyleClosedBy(start, at.implied > 0);
    if (opensTable) SetFirstCellPending(tables, true);
    if (cell) SetFirstCellPending(tables, false);
    ++parsed_;
    elements_ += weight;
    cells_ += bareCell ? weight : cells;
    listItems_ += element.kind == Kind::kLi ? 1 : 0;
    pictures_ += image ? 1 : 0;
    if (image) ShowPictures({source}, drawn, pictureCost);
    CountBackgrounds(tag, element.kind);
    AddFonts(fonts);
    deepest_ = std::max(deepest_, depth);
    if (sheet) {
      ++sheets_;
      links_.push_back({start, stop, {}});
    }
    if (stays && name == QLatin1String("style") && styleStart_ < 0) {
      styleStart_ = stop;
      styleLeftOut_ = false;
    }
  }

  void CloseTag(qsizetype start, qsizetype stop, const Tag& tag) {
    const QString name = tag.entities ? DecodedName(tag.name).toLower() : tag.name.toLower();
    // A name holding references is never matched by a close tag here: at worst such an element is
    // counted open longer than the reader keeps it.
    const QString key = tag.entities ? QString() : name.trimmed();
    const bool breaks = BreaksLine(key, Lookup(key));
    if (breaks) run_ = 0;
    if (styleStart_ >= 0 && key == QLatin1String("style")) EndStyle(start);
    if (auto left = leftOpen_.find(key); left != leftOpen_.end() && *left > 0) {
      --*left;
      LeaveOut(start, stop, breaks);
    } else if (!key.isEmpty()) {
      open_.Close(key);
      EndStyleClosedBy(start);
    }
  }

  // The reader closes an open style sheet with an element around it, or when it places a new
  // element outside it: the rules end at the tag at `at`.
  void EndStyleClosedBy(qsizetype at, bool placedOutside = false) {
    if (styleStart_ >= 0 && !styleLeftOut_ && (placedOutside || !open_.IsOpen(QStringLiteral("style")))) EndStyle(at);
  }

  // The style sheet from styleStart_ to `stop` ends: it is kept when its imports and fonts fit.
  void EndStyle(qsizetype stop) {
    const qsizetype start = std::exchange(styleStart_, -1);
    if (styleLeftOut_) {
      LeaveOut(start, stop, false);
      return;
    }
    StyleSheetCost cost = MeasureStyleSheet(DecodedText(QStringView(html_).mid(start, stop - start)));
    const QStringList fonts = NotNamedYet(cost.fonts);
    if (sheets_ + cost.imports > budget_.styleSheetFiles || !FontsFit(fonts)) {
      LeaveOut(start, stop, false);
      Pass(sheets_ + cost.imports > budget_.styleSheetFiles ? HtmlLimit::StyleRules : HtmlLimit::Fonts);
      return;
    }
    sheets_ += cost.imports;
    AddFonts(fonts);
    styles_.push_back({start, stop, std::move(cost)});
  }

  // Every selector is checked against every element: past the budget the style sheets go. A
  // background picture a style sheet names may be drawn for every element: past the picture pixels
  // the style sheets go too.
  void CheckStyleChecks() {
    qsizetype perElement = sheets_ * (kStyleSheetFileSelectors + kStyleSheetFileDeclarations);
    for (const Style& style : styles_) {
      perElement += style.cost.selectors + style.cost.combinators * deepest_ + style.cost.declarations;
    }
    if (perElement > 0 && perElement > budget_.styleChecks / std::max<qsizetype>(parsed_, 1)) {
      for (const Style& style : styles_) LeaveOut(style.start, style.stop, false);
      for (const Style& link : links_) LeaveOut(link.start, link.stop, false);
      Pass(HtmlLimit::StyleRules);
      return;
    }
    QStringList names;
    qsizetype largest = 0;  // an element takes one background picture of the style sheets
    for (const Style& style : styles_) {
      names += style.cost.pictures;
      for (const QString& name : style.cost.pictures) largest = std::max(largest, OwnPixels(name));
    }
    if (names.isEmpty()) return;
    const qsizetype decoding = PicturesCost(names, 0);
    if (PicturesFit(decoding) && parsed_ <= (budget_.picturePixels - picturePixels_ - decoding) / std::max<qsizetype>(largest, 1)) {
      ShowPictures(names, largest * parsed_, decoding + largest * parsed_);
      return;
    }
    for (const Style& style : styles_) LeaveOut(style.start, style.stop, false);
    Pass(HtmlLimit::PicturePixels);
  }

  QString Apply() {
    if (edits_.empty() && cut_ < 0) return html_;
    std::stable_sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) {
      return a.start != b.start ? a.start < b.start : a.stop > b.stop;
    });
    const qsizetype end = cut_ >= 0 ? cut_ : html_.size();
    QString result;
    result.reserve(end);
    qsizetype from = 0;
    for (const Edit& edit : edits_) {
      if (edit.start < from || edit.start > end) continue;  // inside a larger edit, or cut off
      result += QStringView(html_).mid(from, edit.start - from);
      result += edit.with;
      from = std::min(edit.stop, end);
    }
    result += QStringView(html_).mid(from, end - from);
    return result;
  }

  const QString& html_;
  const HtmlBudget& budget_;
  OpenElements open_;
  QHash<QString, int> leftOpen_;  // names of left-out start tags whose close tags are left out too
  std::vector<Edit> edits_;
  std::optional<HtmlLimit> passed_;
  qsizetype cut_ = -1;
  qsizetype bytes_ = 0, elements_ = 0, parsed_ = 0, listItems_ = 0, pictures_ = 0, cells_ = 0, sheets_ = 0;
  qsizetype picturePixels_ = 0;  // of pictures decoded and drawn
  qsizetype drawnPixels_ = 0;    // of their uses drawn
  QSet<QString> decoded_;        // the pictures counted at their own sizes
  qsizetype deepest_ = 0;
  qsizetype run_ = 0;
  QSet<QString> fonts_;  // every font family named
  qsizetype newFonts_ = 0;  // those of them the budget's namedFonts lacks
  qsizetype styleStart_ = -1;  // where the open style sheet's rules begin
  bool styleLeftOut_ = false;
  std::vector<Style> styles_;
  std::vector<Style> links_;
  std::vector<bool> firstCellPending_;  // by table nesting: the table has no cell yet
};

}  // namespace

ScannedHtml ScanHtml(const QString& given, const HtmlBudget& budget) {
  ScannedHtml scanned{Scan(given, budget).Run()};
  GatedHtml& gated = scanned.gated;
  // A tag left out can change how the reader places what follows it (its close tag, left out too,
  // may have closed another element for it): what passed is scanned again until nothing changes.
  scanned.settled = !gated.passed;
  for (int round = 0; round < 3 && !scanned.settled; ++round) {
    GatedHtml again = Scan(gated.html, budget).Run();
    scanned.settled = !again.passed;
    if (scanned.settled) {
      gated.cost = std::move(again.cost);  // what the HTML that passed costs
    } else {
      gated.html = std::move(again.html);
    }
  }
  // The gate read the HTML given up to where its bytes ran out, however little of it passed.
  gated.cost.bytes = std::max(gated.cost.bytes, std::min(given.size(), budget.bytes));
  return scanned;
}

GatedHtml SettleHtml(QTextDocument& read, ScannedHtml scanned, const HtmlBudget& budget) {
  GatedHtml& gated = scanned.gated;
  // Qt places the content of implied tables in ways the scan does not foresee in every tag soup,
  // and only the document Qt builds tells how tall it lays out and how large it draws its
  // pictures: the document as Qt reads it (before it is laid out) has the last word. Such HTML
  // keeps only its words.
  std::optional<HtmlLimit> flattened;
  if (!scanned.settled) {
    flattened = gated.passed;
  } else if (html::TableNesting(read) > kMaxTableNesting) {
    flattened = HtmlLimit::Nesting;
  } else if (const html::DocumentExtent extent = html::MeasureExtent(read, budget.tableCells, budget.pictureSizes);
             extent.height > budget.height) {
    flattened = HtmlLimit::Height;
  } else if (extent.picturePixels > budget.picturePixels) {
    flattened = HtmlLimit::PicturePixels;
  }
  if (!flattened) return std::move(gated);
  // Qt's plain text can join what the scan saw apart: its runs are bounded once more.
  GatedHtml plain = Scan(html::PlainLines(read, budget), budget).Run();
  gated.html = std::move(plain.html);
  // Qt read the HTML before it was flattened: the text costs that much, though it shows less.
  gated.cost.bytes = std::max(gated.cost.bytes, plain.cost.bytes);
  gated.cost.elements = std::max(gated.cost.elements, plain.cost.elements);
  gated.cost.listItems = std::max(gated.cost.listItems, plain.cost.listItems);
  gated.cost.tableCells = std::max(gated.cost.tableCells, plain.cost.tableCells);
  gated.cost.picturePixels = plain.cost.picturePixels;  // words show no picture
  gated.cost.pictures = std::move(plain.cost.pictures);
  gated.cost.fonts = std::move(plain.cost.fonts);  // fonts are looked up when laid out
  if (!gated.passed) gated.passed = flattened;
  read.setHtml(gated.html);
  return std::move(gated);
}

GatedHtml GateHtml(const QString& html, const HtmlBudget& budget) {
  ScannedHtml scanned = ScanHtml(html, budget);
  TRichTextDocument read;  // reads no file
  read.setHtml(scanned.gated.html);
  return SettleHtml(read, std::move(scanned), budget);
}

QString GateStyleSheet(const QString& sheet, const HtmlBudget& budget, QSet<QString>* fonts) {
  const QString kept = html::WithoutImports(sheet);
  const html::StyleSheetCost cost = html::MeasureStyleSheet(kept);
  const qsizetype checks = cost.selectors + cost.combinators * kMaxElementNesting;
  QSet<QString> named(cost.fonts.begin(), cost.fonts.end());
  const bool fits = checks <= kStyleSheetFileSelectors && cost.declarations <= kStyleSheetFileDeclarations &&
                    (named - budget.namedFonts).size() <= budget.fonts;
  if (fonts != nullptr) *fonts = fits ? std::move(named) : QSet<QString>{};
  return fits ? kept : QString();
}

QString HtmlLimitMessage(HtmlLimit limit, const HtmlBudget& budget) {
  const auto number = [](auto value) { return QString::number(value); };
  switch (limit) {
    case HtmlLimit::Nesting:
      return QStringLiteral("文字的嵌套超过上限（表格%1层，元素%2层），超出的格式不显示！").arg(kMaxTableNesting).arg(kMaxElementNesting);
    case HtmlLimit::Bytes: return QStringLiteral("文字超过上限（%1字节），超出的文字不显示！").arg(number(budget.bytes));
    case HtmlLimit::Elements:
      return QStringLiteral("文字的元素超过上限（%1个），超出的格式不显示！").arg(number(budget.elements));
    case HtmlLimit::ListItems:
      return QStringLiteral("文字的列表项超过上限（%1项），超出的列表格式不显示！").arg(number(budget.listItems));
    case HtmlLimit::Pictures:
      return QStringLiteral("文字的图片超过上限（%1张），超出的图片不显示！").arg(number(budget.pictures));
    case HtmlLimit::TableCells:
      return QStringLiteral("文字的表格单元格超过上限（%1个），超出的表格格式不显示！").arg(number(budget.tableCells));
    case HtmlLimit::StyleRules:
      return QStringLiteral("文字的样式表超过上限（%1次选择器匹配），样式表不显示！").arg(number(budget.styleChecks));
    case HtmlLimit::Fonts: return QStringLiteral("文字使用的字体超过上限（%1种），超出的字体不显示！").arg(number(budget.fonts));
    case HtmlLimit::UnbrokenRun:
      return QStringLiteral("文字有不换行的连续字符超过上限（%1个），已在上限处换行！").arg(number(budget.unbrokenRun));
    case HtmlLimit::Height:
      return QStringLiteral("文字排版后的高度超过上限（%1像素），只显示其中的文字！").arg(number(static_cast<qint64>(budget.height)));
    case HtmlLimit::PicturePixels:
      return QStringLiteral("文字的图片像素超过上限（%1像素），超出的图片不显示！").arg(number(budget.picturePixels));
  }
  return {};
}

}  // namespace qz
