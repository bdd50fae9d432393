#include "platform/qt/rich_text.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QBuffer>
#include <QTextFrame>
#include <QUrl>
#include <algorithm>
#include <utility>
#include <vector>

namespace qz {
namespace {

// ---------------------------------------------------------------------------------------------
// How Qt's HTML reader nests elements. The scan below follows the reader step by step: where a
// tag starts and ends, which name it has, and which parent each new element gets, so that the
// depth it counts is the depth the reader builds.

// The elements whose placement rules the reader applies; all others nest where they stand.
enum class Kind { kOther, kBody, kHead, kP, kLi, kDl, kDt, kDd, kTable, kSection, kCaption, kTr, kTd, kTh, kVoid };
enum class Display { kInline, kBlock, kTable, kNone };

struct Element {
  Kind kind = Kind::kOther;
  Display display = Display::kInline;
};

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

// Whether an element of `kind` may stand directly in one of `parent`; the reader climbs to the
// first ancestor where it may. (A definition term's parent is taken the lenient way some Qt
// versions have it, which never climbs further than the strict way.)
bool AllowedIn(Kind kind, Kind parent) {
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

// The open elements from the outermost to the current one, as the reader nests them.
class OpenElements {
 public:
  struct Open {
    QString key;  // what a close tag must match; never matched when empty
    Kind kind;
    Display display;
    int tables;  // tables among this element and its ancestors
  };

  // Where a new element of `kind` goes: the index of its parent (-1: the root) and how many
  // implied elements (a table, a row) the reader puts between them.
  struct Placement {
    qsizetype parent;
    int implied;
  };

  [[nodiscard]] Placement Place(Kind kind) const {
    qsizetype parent = Size() - 1;
    // A cell outside any row gets an implied table and row, a row outside any table a table.
    if (kind == Kind::kTd && !Within(parent, Kind::kTr)) return {parent, 2};
    if (kind == Kind::kTr && !Within(parent, Kind::kTable)) return {parent, 1};
    // A paragraph closes the inline elements up to an enclosing paragraph.
    if (kind == Kind::kP) {
      qsizetype block = parent;
      while (block >= 0 && open_[Index(block)].display != Display::kBlock) --block;
      if (block >= 0 && open_[Index(block)].kind == Kind::kP) parent = block;
    }
    // Paragraphs and list items do not nest in their own kind.
    if (parent >= 0 && (kind == Kind::kP || kind == Kind::kLi) && open_[Index(parent)].kind == kind) --parent;
    while (parent >= 0 && !AllowedIn(kind, open_[Index(parent)].kind)) --parent;
    return {parent, 0};
  }

  // The depth and the table depth once the new element is placed so (`stays`: it stays open).
  [[nodiscard]] std::pair<qsizetype, int> DepthsAfter(Placement at, Kind kind, bool stays) const {
    const int tables = TablesUpTo(at.parent) + (at.implied > 0 ? 1 : 0) + (stays && kind == Kind::kTable ? 1 : 0);
    return {at.parent + 1 + at.implied + (stays ? 1 : 0), tables};
  }

  // Opens the element placed so (`stays`: it holds content; empty elements close at once, leaving
  // the implied ones open).
  void Add(Placement at, Kind kind, Display display, QString key, bool stays) {
    open_.resize(Index(at.parent + 1));
    if (at.implied > 0) Push(QStringLiteral("table"), Kind::kTable, Display::kInline);
    if (at.implied > 1) Push(QStringLiteral("tr"), Kind::kTr, Display::kInline);
    const Display parentDisplay = open_.empty() ? Display::kInline : open_.back().display;
    if (stays) Push(std::move(key), kind, parentDisplay == Display::kNone ? Display::kNone : display);
  }

  // Closes the innermost open element of that key and those inside it; nothing when none is open.
  void Close(const QString& key) {
    for (qsizetype at = Size() - 1; at >= 0; --at) {
      if (!open_[Index(at)].key.isEmpty() && open_[Index(at)].key == key) {
        open_.resize(Index(at));
        return;
      }
    }
  }

 private:
  [[nodiscard]] qsizetype Size() const { return static_cast<qsizetype>(open_.size()); }
  static std::size_t Index(qsizetype at) { return static_cast<std::size_t>(at); }
  [[nodiscard]] int TablesUpTo(qsizetype at) const { return at < 0 ? 0 : open_[Index(at)].tables; }
  [[nodiscard]] bool Within(qsizetype at, Kind kind) const {
    for (; at >= 0; --at) {
      if (open_[Index(at)].kind == kind) return true;
    }
    return false;
  }
  void Push(QString key, Kind kind, Display display) {
    const int tables = TablesUpTo(Size() - 1) + (kind == Kind::kTable ? 1 : 0);
    open_.push_back({std::move(key), kind, display, tables});
  }

  std::vector<Open> open_;
};

// One tag as the reader reads it.
struct Tag {
  enum class Type { kIgnored, kStart, kClose } type = Type::kIgnored;
  QString name;             // as written, without quotes
  bool entities = false;    // the name may hold character references the reader decodes
  bool selfClosing = false;  // a "/" before the closing ">"
};

// Reads the tags of HTML the way Qt's reader does: text up to `end`, from just after a "<".
class TagReader {
 public:
  TagReader(const QString& text, qsizetype end) : text_(text), end_(end) {}

  [[nodiscard]] qsizetype Position() const { return pos_; }
  void SetPosition(qsizetype pos) { pos_ = pos; }
  [[nodiscard]] bool AtEnd() const { return pos_ >= end_; }
  QChar Next() { return text_[pos_++]; }

  Tag ReadTag() {
    Tag tag;
    EatSpace();
    if (Is(u'!')) {
      SkipDeclaration();
      return tag;
    }
    if (Is(u'/')) {
      ++pos_;
      tag.type = Tag::Type::kClose;
      tag.name = ReadWord(tag.entities);
      SkipTo(u'>', nullptr);
      return tag;
    }
    tag.type = Tag::Type::kStart;
    tag.name = ReadWord(tag.entities);
    if (pos_ < end_ && text_[pos_].isSpace()) SkipAttributes();
    SkipTo(u'>', &tag.selfClosing);
    return tag;
  }

 private:
  [[nodiscard]] bool Is(char16_t c, qsizetype ahead = 0) const {
    return pos_ + ahead < end_ && text_[pos_ + ahead] == QChar(c);
  }

  void EatSpace() {
    while (pos_ < end_ && text_[pos_].isSpace() && text_[pos_] != QChar(QChar::ParagraphSeparator)) ++pos_;
  }

  // Past the next `stop`; notes whether a "/" came first.
  void SkipTo(char16_t stop, bool* slash) {
    while (pos_ < end_ && text_[pos_] != QChar(stop)) {
      if (slash != nullptr && text_[pos_] == QChar(u'/')) *slash = true;
      ++pos_;
    }
    if (pos_ < end_) ++pos_;
  }

  // "<!-- … -->" or any other "<! … >".
  void SkipDeclaration() {
    ++pos_;
    if (Is(u'-') && Is(u'-', 1)) {
      pos_ += 2;
      const qsizetype close = QStringView(text_).first(end_).indexOf(u"-->", pos_);
      pos_ = close >= 0 ? close + 3 : end_;
      return;
    }
    SkipTo(u'>', nullptr);
  }

  // A word, in double or single quotes or bare. Character references never end a word, so the
  // word's extent does not depend on them; `entities` tells whether the reader decodes some in it.
  QString ReadWord(bool& entities) {
    const qsizetype start = pos_;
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
      ++pos_;
      while (pos_ < end_) {
        const QChar c = text_[pos_++];
        if (c == QChar(u'\'') && text_[pos_ - 2] != QChar(u'\\')) return text_.mid(start + 1, pos_ - start - 2);
      }
      return text_.mid(start + 1, pos_ - start - 1);
    }
    while (pos_ < end_) {
      const QChar c = text_[pos_];
      if (c == QChar(u'>') || (c == QChar(u'/') && Is(u'>', 1)) || c == QChar(u'<') || c == QChar(u'=') || c.isSpace()) {
        break;
      }
      ++pos_;
    }
    QString word = text_.mid(start, pos_ - start);
    entities = word.contains(u'&');
    return word;
  }

  void SkipAttributes() {
    while (pos_ < end_) {
      EatSpace();
      if (Is(u'>') || Is(u'/')) return;
      bool unused = false;
      if (ReadWord(unused).isEmpty()) return;
      EatSpace();
      if (Is(u'=')) {
        ++pos_;
        EatSpace();
        (void)ReadWord(unused);
      }
    }
  }

  const QString& text_;
  const qsizetype end_;
  qsizetype pos_ = 0;
};

bool TableStructure(Kind kind) {
  return kind == Kind::kTable || kind == Kind::kSection || kind == Kind::kCaption || kind == Kind::kTr ||
         kind == Kind::kTd || kind == Kind::kTh;
}

// The element name the reader makes of a tag name holding character references: numeric ones
// give their character; a named one never gives a letter, so it stands as U+FFFD. A reference
// the reader might leave undecoded (one without its ";" at the end of the text) is decoded all
// the same: the name then counts as the element it spells, never as less.
QString DecodedName(const QString& name) {
  QString decoded;
  for (qsizetype at = 0; at < name.size();) {
    qsizetype semicolon = name.indexOf(u';', at);
    if (semicolon < 0) semicolon = name.size();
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

// The part of the HTML Qt reads: HTML copied from elsewhere is read between its fragment markers.
std::pair<qsizetype, qsizetype> ReadPart(const QString& html) {
  const qsizetype start = html.indexOf(QLatin1String("<!--StartFragment-->"));
  if (start < 0) return {0, html.size()};
  const qsizetype end = html.indexOf(QLatin1String("<!--EndFragment-->"));
  return {start, start < end ? end : html.size()};
}

// The HTML with the tags left out that would nest past the bounds by the reader's rules.
QString LeaveOutTooDeepTags(const QString& html) {
  const auto [begin, end] = ReadPart(html);
  TagReader reader(html, end);
  reader.SetPosition(begin);
  OpenElements open;
  QHash<QString, int> leftOpen;  // names of left-out start tags whose close tags are left out too
  std::vector<std::pair<qsizetype, qsizetype>> leftOut;
  while (!reader.AtEnd()) {
    if (reader.Next() != QChar(u'<')) continue;
    const qsizetype start = reader.Position() - 1;
    const Tag tag = reader.ReadTag();
    if (tag.type == Tag::Type::kIgnored) continue;
    // A name holding references is never matched by a close tag here: at worst such an element is
    // counted open longer than the reader keeps it.
    const QString name = tag.entities ? DecodedName(tag.name).toLower() : tag.name.toLower();
    if (tag.type == Tag::Type::kClose) {
      const QString key = tag.entities ? QString() : name.trimmed();
      if (auto left = leftOpen.find(key); left != leftOpen.end() && *left > 0) {
        --*left;
        leftOut.emplace_back(start, reader.Position());
      } else if (!key.isEmpty()) {
        open.Close(key);
      }
      continue;
    }
    if (name.isEmpty()) continue;  // the reader makes no element of a nameless tag
    const Element element = Lookup(name);
    const bool stays = element.kind != Kind::kVoid && !tag.selfClosing;
    const OpenElements::Placement at = open.Place(element.kind);
    const auto [depth, tables] = open.DepthsAfter(at, element.kind, stays);
    // Inside a table or list left out, its rows, cells and items go too: they would pile up in the
    // table or list around (Qt numbers and lays out a long list's items in time square to their count).
    const bool inLeftOutTable = leftOpen.value(QStringLiteral("table")) > 0 && TableStructure(element.kind);
    const bool inLeftOutList =
        leftOpen.value(QStringLiteral("ul")) + leftOpen.value(QStringLiteral("ol")) > 0 && element.kind == Kind::kLi;
    if (depth > kMaxElementNesting || tables > kMaxTableNesting || inLeftOutTable || inLeftOutList) {
      leftOut.emplace_back(start, reader.Position());
      if (stays && !tag.entities) ++leftOpen[name];
      continue;
    }
    open.Add(at, element.kind, element.display, tag.entities ? QString() : name, stays);
  }
  if (leftOut.empty()) return html;
  QString bounded;
  bounded.reserve(html.size());
  qsizetype from = 0;
  for (const auto& [start, stop] : leftOut) {
    bounded += QStringView(html).mid(from, start - from);
    from = stop;
  }
  bounded += QStringView(html).mid(from);
  return bounded;
}

int TableNesting(const QTextFrame& frame) {
  int deepest = 0;
  for (const QTextFrame* child : frame.childFrames()) deepest = std::max(deepest, 1 + TableNesting(*child));
  return deepest;
}

}  // namespace

QString BoundHtmlNesting(const QString& html) {
  QString bounded = LeaveOutTooDeepTags(html);
  // Qt places the content of implied tables in ways the rules above do not foresee in every
  // tag soup; the tables as Qt builds them (without laying them out) have the last word. Such
  // HTML, which no editor writes, keeps only its text.
  TRichTextDocument read;  // reads no file
  read.setHtml(bounded);
  if (TableNesting(*read.rootFrame()) > kMaxTableNesting) bounded = Qt::convertFromPlainText(read.toPlainText());
  return bounded;
}

// ---------------------------------------------------------------------------------------------
// Resources.

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 max_bytes) {
  const QByteArray local = QFile::encodeName(path);
  if (local.isEmpty() || local.contains('\0')) return std::nullopt;
  struct stat named {};
  if (::lstat(local.constData(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_size > max_bytes) {
    return std::nullopt;
  }
  const int fd = ::open(local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<QByteArray> bytes;
  struct stat opened {};
  // The file may have been swapped for another between the look and the open.
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev &&
      opened.st_ino == named.st_ino && opened.st_size <= max_bytes) {
    QByteArray read(static_cast<qsizetype>(opened.st_size) + 1, '\0');
    qsizetype got = 0;
    while (got < read.size()) {
      const ssize_t n = ::read(fd, read.data() + got, static_cast<std::size_t>(read.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    // A file that grew past its size meanwhile is not read.
    if (got <= opened.st_size) {
      read.truncate(got);
      bytes = std::move(read);
    }
  }
  ::close(fd);
  return bytes;
}

QString BareFileName(const QUrl& name) {
  if (!name.isValid() || !name.scheme().isEmpty() || !name.host().isEmpty() || name.hasQuery() || name.hasFragment()) {
    return {};
  }
  const QString path = name.path(QUrl::FullyDecoded);
  if (path.isEmpty() || path == QLatin1String(".") || path == QLatin1String("..") || path.contains(u'/') ||
      path.contains(u'\\') || path.contains(QChar(u'\0'))) {
    return {};
  }
  return path;
}

TRichTextDocument::TRichTextDocument(Resolver resolver, QObject* parent)
    : QTextDocument(parent), resolver_(std::move(resolver)) {}

void TRichTextDocument::SetBoundedHtml(const QString& html) { setHtml(BoundHtmlNesting(html)); }

QVariant TRichTextDocument::loadResource(int type, const QUrl& name) {
  const QString path = resolver_ ? resolver_(type, name) : QString();
  QVariant loaded;
  if (type == QTextDocument::ImageResource) {
    loaded = LoadPicture(path);
  } else if (type == QTextDocument::StyleSheetResource) {
    const std::optional<QByteArray> sheet = path.isEmpty() ? std::nullopt : ReadRegularFile(path, kMaxResourceBytes);
    loaded = sheet ? QString::fromUtf8(*sheet) : QString();
  } else {
    return QString();  // a valid answer, so that Qt looks nowhere else
  }
  // Kept, so that each name is read once however often the text is laid out and drawn.
  addResource(type, name, loaded);
  return loaded;
}

namespace {

// Qt's reader, unless the picture's header tells more than maxPixels.
QImage DecodeWithin(QByteArray bytes, qint64 maxPixels) {
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > maxPixels) return {};
  return reader.read();
}

}  // namespace

QVariant TRichTextDocument::LoadPicture(const QString& path) {
  if (!path.isEmpty()) {
    if (std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxResourceBytes)) {
      const qint64 budget = kMaxPicturePixels - picturePixels_;
      const QImage picture = decoder_ ? decoder_(path, *bytes, budget) : DecodeWithin(*bytes, budget);
      const qint64 pixels = static_cast<qint64>(picture.width()) * picture.height();
      if (!picture.isNull() && pixels <= budget) {
        picturePixels_ += pixels;
        return picture;
      }
    }
  }
  // Without a picture the text layout would open the name as a file itself: an empty picture
  // keeps the name unread.
  QImage nothing(1, 1, QImage::Format_ARGB32);
  nothing.fill(Qt::transparent);
  return nothing;
}

}  // namespace qz
