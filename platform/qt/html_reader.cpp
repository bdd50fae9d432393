/*
 * Reads HTML text tag by tag and models how Qt's reader would nest the elements, so that depth can
 * be judged without building a document. TagReader turns the text after a "<" into a name and
 * attributes, and Lookup gives a name's kind and display. For a start tag, Place picks the parent,
 * DepthsAfter tells the resulting depths, and Add carries out the same placement. A Placement
 * holds an index into the open elements, so it is valid only until they next change. Malformed or
 * unclosed markup raises no error; a construct left open runs to the end of the text.
 */
#include "platform/qt/html_reader.h"

#include <QHash>

namespace qz::html {

// Keys are lower case and matched exactly, while ReadTag returns names as written, so a name must
// be lowered and its references decoded first. An unlisted name gets a default-constructed
// Element.
Element Lookup(const QString& name) {
  static const QHash<QString, Element> known = [] {
    QHash<QString, Element> table;
    for (const char* block : {"blockquote", "center", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ol", "pre", "ul"}) {
      table.insert(QString::fromLatin1(block), {Kind::kOther, Display::kBlock});
    }
    for (const char* hidden : {"link", "script", "style", "title"}) {
      table.insert(QString::fromLatin1(hidden), {Kind::kOther, Display::kNone});
    }
    for (const char* empty : {"br", "hr", "img", "meta"}) table.insert(QString::fromLatin1(empty), {Kind::kVoid});
    table.insert(QStringLiteral("body"), {Kind::kBody, Display::kBlock});
    table.insert(QStringLiteral("qt"), {Kind::kBody, Display::kBlock});
    table.insert(QStringLiteral("head"), {Kind::kHead, Display::kNone});
    table.insert(QStringLiteral("p"), {Kind::kP, Display::kBlock});
    table.insert(QStringLiteral("li"), {Kind::kLi, Display::kBlock});
    table.insert(QStringLiteral("dl"), {Kind::kDl, Display::kBlock});
    table.insert(QStringLiteral("dt"), {Kind::kDt, Display::kBlock});
    table.insert(QStringLiteral("dd"), {Kind::kDd, Display::kBlock});
    table.insert(QStringLiteral("table"), {Kind::kTable, Display::kTable});
    for (const char* section : {"thead", "tbody", "tfoot"}) {
      table.insert(QString::fromLatin1(section), {Kind::kSection, Display::kTable});
    }
    table.insert(QStringLiteral("caption"), {Kind::kCaption, Display::kBlock});
    table.insert(QStringLiteral("tr"), {Kind::kTr, Display::kTable});
    table.insert(QStringLiteral("td"), {Kind::kTd, Display::kBlock});
    table.insert(QStringLiteral("th"), {Kind::kTh, Display::kBlock});
    return table;
  }();
  return known.value(name);
}

// The table gives br and hr no display of their own, so they are tested by name; img and meta are
// listed the same way but do not break the line.
bool BreaksLine(const QString& name, Element element) {
  return element.display == Display::kBlock || element.display == Display::kTable || name == QLatin1String("br") ||
         name == QLatin1String("hr");
}

// Whether an element of `kind` may stand directly in one of `parent`; the reader climbs to the
// first ancestor where it may. (A definition term's parent is taken the lenient way some Qt
// versions have it, which never climbs further than the strict way.)
static bool AllowedIn(Kind kind, Kind parent) {
  // Kinds that fall to the default, lists items and tables among them, may stand anywhere, so the
  // climb in Place stops at once for them.
  switch (kind) {
    case Kind::kDd: return parent == Kind::kDl || parent == Kind::kDt;
    case Kind::kDt: return parent == Kind::kDl;
    case Kind::kTr: return parent == Kind::kTable || parent == Kind::kSection;
    case Kind::kTd:
    case Kind::kTh: return parent == Kind::kTr;
    case Kind::kSection:
    case Kind::kCaption: return parent == Kind::kTable;
    case Kind::kBody: return parent != Kind::kHead;
    default: return true;
  }
}

// Only computes, changing nothing: the result is the index of the parent, -1 when no open element
// remains above, and how many elements are implied between the two.
OpenElements::Placement OpenElements::Place(Kind kind) const {
  qsizetype parent = Size() - 1;
  // A cell outside any row gets an implied table and row, a row outside any table a table.
  if (kind == Kind::kTd && !Within(parent, Kind::kTr)) return {parent, 2};
  if (kind == Kind::kTr && !Within(parent, Kind::kTable)) return {parent, 1};
  // A paragraph closes the inline elements up to an enclosing paragraph.
  if (kind == Kind::kP) {
    qsizetype block = parent;
    while (block >= 0 && open_[Index(block)].display != Display::kBlock) --block;
    // With p and b open, a new p gets parent 0 here and -1 below, so both close. With p, div and b
    // open, the nearest block is the div, and the new p goes inside b.
    if (block >= 0 && open_[Index(block)].kind == Kind::kP) parent = block;
  }
  // Paragraphs and list items do not nest in their own kind.
  if (parent >= 0 && (kind == Kind::kP || kind == Kind::kLi) && open_[Index(parent)].kind == kind) --parent;
  while (parent >= 0 && !AllowedIn(kind, open_[Index(parent)].kind)) --parent;
  return {parent, 0};
}

// Gives the element depth and the table depth once the tag is added. A td with only a div open has
// parent 0 and two implied elements: 1 + 2 + 1 = 4 elements deep, in 1 table.
std::pair<qsizetype, int> OpenElements::DepthsAfter(Placement at, Kind kind, bool stays) const {
  const int tables = TablesUpTo(at.parent) + (at.implied > 0 ? 1 : 0) + (stays && kind == Kind::kTable ? 1 : 0);
  return {at.parent + 1 + at.implied + (stays ? 1 : 0), tables};
}

// Everything below the parent closes even when the element itself does not stay open. Implied
// elements get ordinary keys, so a later end tag can close them.
void OpenElements::Add(Placement at, Kind kind, Display display, QString key, bool stays) {
  open_.resize(Index(at.parent + 1));
  if (at.implied > 0) Push(QStringLiteral("table"), Kind::kTable, Display::kInline);
  if (at.implied > 1) Push(QStringLiteral("tr"), Kind::kTr, Display::kInline);
  const Display parentDisplay = open_.empty() ? Display::kInline : open_.back().display;
  // A hidden parent hides what is placed directly in it, whatever display the element would have
  // by itself.
  if (stays) Push(std::move(key), kind, parentDisplay == Display::kNone ? Display::kNone : display);
}

// Closes the innermost element with this key and all opened inside it. An end tag that matches
// nothing leaves the stack as it was, and elements with an empty key are passed over.
void OpenElements::Close(const QString& key) {
  for (qsizetype at = Size() - 1; at >= 0; --at) {
    if (!open_[Index(at)].key.isEmpty() && open_[Index(at)].key == key) {
      open_.resize(Index(at));
      return;
    }
  }
}

bool OpenElements::IsOpen(const QString& key) const {
  for (const Open& open : open_) {
    if (open.key == key) return true;
  }
  return false;
}

bool OpenElements::Within(qsizetype at, Kind kind) const {
  for (; at >= 0; --at) {
    if (open_[Index(at)].kind == kind) return true;
  }
  return false;
}

void OpenElements::Push(QString key, Kind kind, Display display) {
  // Counted before the push, while the last entry is still the enclosing element; a table counts
  // itself.
  const int tables = TablesUpTo(Size() - 1) + (kind == Kind::kTable ? 1 : 0);
  open_.push_back({std::move(key), kind, display, tables});
}

// Expects the position just after the "<". A declaration or comment is skipped and gives a tag
// without a name.
Tag TagReader::ReadTag() {
  Tag tag;
  EatSpace();
  if (Is(u'!')) {
    SkipDeclaration();
    return tag;
  }
  bool single = false;
  if (Is(u'/')) {
    ++pos_;
    tag.type = Tag::Type::kClose;
    tag.name = ReadWord(tag.entities, single);
    SkipTo(u'>', nullptr);
    return tag;
  }
  tag.type = Tag::Type::kStart;
  tag.name = ReadWord(tag.entities, single);
  if (pos_ < end_ && text_[pos_].isSpace()) ReadAttributes(tag.attributes);
  SkipTo(u'>', &tag.selfClosing);
  return tag;
}

// A paragraph separator counts as a space for isSpace() but is not eaten here, so in a tag it ends
// the attributes.
void TagReader::EatSpace() {
  while (pos_ < end_ && text_[pos_].isSpace() && text_[pos_] != QChar(QChar::ParagraphSeparator)) ++pos_;
}

// Past the next `stop`; notes whether a "/" came first.
void TagReader::SkipTo(char16_t stop, bool* slash) {
  while (pos_ < end_ && text_[pos_] != QChar(stop)) {
    if (slash != nullptr && text_[pos_] == QChar(u'/')) *slash = true;
    ++pos_;
  }
  if (pos_ < end_) ++pos_;
}

// "<!-- … -->" or any other "<! … >".
void TagReader::SkipDeclaration() {
  ++pos_;
  if (Is(u'-') && Is(u'-', 1)) {
    pos_ += 2;
    // The search starts after the opening dashes, so they cannot also close the comment: "<!-->"
    // runs on to a later "-->".
    const qsizetype close = QStringView(text_).first(end_).indexOf(u"-->", pos_);
    pos_ = close >= 0 ? close + 3 : end_;
    return;
  }
  SkipTo(u'>', nullptr);
}

// A word, in double or single quotes or bare. Character references never end a word, so the
// word's extent does not depend on them; `entities` tells whether the reader decodes some in it
// (it does in double quotes and bare words, never in single quotes).
QString TagReader::ReadWord(bool& entities, bool& quotedSingly) {
  const qsizetype start = pos_;
  quotedSingly = false;
  if (Is(u'"')) {
    qsizetype stop = end_;
    for (++pos_; pos_ < end_;) {
      if (text_[pos_++] == QChar(u'"')) {
        stop = pos_ - 1;
        break;
      }
    }
    QString word = text_.mid(start + 1, stop - start - 1);
    entities = word.contains(u'&');
    return word;
  }
  if (Is(u'\'')) {
    quotedSingly = true;
    ++pos_;
    while (pos_ < end_) {
      const QChar c = text_[pos_++];
      // A quote after a backslash does not end the word, and the backslash stays in it.
      if (c == QChar(u'\'') && text_[pos_ - 2] != QChar(u'\\')) return text_.mid(start + 1, pos_ - start - 2);
    }
    return text_.mid(start + 1, pos_ - start - 1);
  }
  while (pos_ < end_) {
    const QChar c = text_[pos_];
    // A "/" ends the word only right before ">", so a/b.png is one word, while "br/>" gives br and
    // leaves the slash for SkipTo to note.
    if (c == QChar(u'>') || (c == QChar(u'/') && Is(u'>', 1)) || c == QChar(u'<') || c == QChar(u'=') || c.isSpace()) {
      break;
    }
    ++pos_;
  }
  QString word = text_.mid(start, pos_ - start);
  entities = word.contains(u'&');
  return word;
}

void TagReader::ReadAttributes(std::vector<Attribute>& attributes) {
  while (pos_ < end_) {
    EatSpace();
    if (Is(u'>') || Is(u'/')) return;
    const qsizetype start = pos_;
    bool entities = false, single = false;
    QString name = ReadWord(entities, single);
    // Also keeps the loop from standing still at a character no bare word can start with, such as
    // "=" or "<".
    if (name.isEmpty()) return;
    if (entities) name = DecodedText(name);
    QString value = QStringLiteral("1");
    EatSpace();
    if (Is(u'=')) {
      ++pos_;
      EatSpace();
      value = ReadWord(entities, single);
      // ReadWord leaves `entities` untouched for single quotes, so it may still hold the name's
      // answer; `single` prevents decoding then.
      if (entities && !single) value = DecodedText(value);
    }
    // An empty value drops the attribute; one without "=" has the value "1". The extent runs from
    // the name to past the value, or past the spaces after a name without one.
    if (!value.isEmpty()) attributes.push_back({name.toLower(), std::move(value), start, pos_});
  }
}

bool TableStructure(Kind kind) {
  return kind == Kind::kTable || kind == Kind::kSection || kind == Kind::kCaption || kind == Kind::kTr ||
         kind == Kind::kTd || kind == Kind::kTh;
}

// Decodes numeric references only: "t&#100;" becomes "td". Named ones, and codes from 0x80 up,
// become U+FFFD, which matches no name in Lookup's table.
QString DecodedName(const QString& name) {
  QString decoded;
  for (qsizetype at = 0; at < name.size();) {
    // A reference ends with a ";" within its first ten characters, or with the name.
    const qsizetype near = QStringView(name).mid(at, 10).indexOf(u';');
    const qsizetype semicolon = near >= 0 ? at + near : name.size();
    if (name[at] != QChar(u'&') || semicolon - at > 9) {
      decoded += name[at++];
      continue;
    }
    QStringView reference = QStringView(name).mid(at + 1, semicolon - at - 1);
    bool ok = false;
    uint code = 0;
    if (reference.startsWith(u'#')) {
      reference = reference.mid(1);
      const bool hex = reference.startsWith(u'x') || reference.startsWith(u'X');
      code = (hex ? reference.mid(1) : reference).toUInt(&ok, hex ? 16 : 10);
    }
    decoded += ok && code < 0x80 ? QChar(static_cast<char16_t>(code)) : QChar(QChar::ReplacementCharacter);
    at = semicolon + 1;
  }
  return decoded;
}

// `at`, when given, gets for each UTF-16 unit of the result the index in `text` where its source
// starts: "a&amp;b" gives "a&b" with 0, 1, 6. Both halves of a surrogate pair get the same index.
QString DecodedText(QStringView text, std::vector<qsizetype>* at) {
  static const QHash<QString, char16_t> named = {{QStringLiteral("amp"), u'&'},   {QStringLiteral("lt"), u'<'},
                                                 {QStringLiteral("gt"), u'>'},    {QStringLiteral("quot"), u'"'},
                                                 {QStringLiteral("apos"), u'\''}, {QStringLiteral("nbsp"), 0xa0}};
  QString decoded;
  decoded.reserve(text.size());
  if (at != nullptr) {
    at->clear();
    at->reserve(static_cast<std::size_t>(text.size()));
  }
  for (qsizetype from = 0; from < text.size();) {
    const qsizetype start = from;
    if (text[from] != QChar(u'&')) {
      decoded += text[from++];
      if (at != nullptr) at->push_back(start);
      continue;
    }
    // A reference runs to its ";" (or to the first character that cannot be part of it).
    qsizetype stop = from + 1;
    while (stop < text.size() && stop - from <= 10 && (text[stop].isLetterOrNumber() || text[stop] == QChar(u'#'))) ++stop;
    const QStringView reference = text.mid(from + 1, stop - from - 1);
    if (stop < text.size() && text[stop] == QChar(u';')) ++stop;
    from = stop;
    if (reference.isEmpty()) {
      decoded += QChar(u'&');
      // Goes back to just after the "&", so that in "&;" the semicolon skipped above is kept as
      // text.
      from = start + 1;
    } else if (reference.startsWith(u'#')) {
      bool ok = false;
      const QStringView digits = reference.mid(1);
      const bool hex = digits.startsWith(u'x') || digits.startsWith(u'X');
      const uint code = (hex ? digits.mid(1) : digits).toUInt(&ok, hex ? 16 : 10);
      // Zero, surrogates, codes past U+10FFFF and numbers that do not parse become U+FFFD.
      if (ok && code > 0 && code < 0x110000 && !(code >= 0xd800 && code < 0xe000)) {
        const char32_t character = code;
        decoded += QString::fromUcs4(&character, 1);
      } else {
        decoded += QChar(QChar::ReplacementCharacter);
      }
    } else {
      decoded += QChar(named.value(reference.toString(), QChar::ReplacementCharacter));
    }
    if (at != nullptr) {
      while (static_cast<qsizetype>(at->size()) < decoded.size()) at->push_back(start);
    }
  }
  return decoded;
}

std::pair<qsizetype, qsizetype> ReadPart(const QString& html) {
  const qsizetype start = html.indexOf(QLatin1String("<!--StartFragment-->"));
  if (start < 0) return {0, html.size()};
  const qsizetype end = html.indexOf(QLatin1String("<!--EndFragment-->"));
  // Returns start and end positions, not a length; the start marker itself is inside the part. An
  // end marker that is absent or stands before the start marker is ignored, and the part runs to
  // the end.
  return {start, start < end ? end : html.size()};
}

}  // namespace qz::html
