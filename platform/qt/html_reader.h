#pragma once
// How Qt's HTML reader reads HTML, step by step: where a tag starts and ends, which name and
// attributes it has, and which parent each new element gets, so that what the HTML gate counts is
// what the reader builds. Used by the gate only.
#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

namespace qz::html {

// The elements whose placement rules the reader applies; all others nest where they stand.
enum class Kind { kOther, kBody, kHead, kP, kLi, kDl, kDt, kDd, kTable, kSection, kCaption, kTr, kTd, kTh, kVoid };
enum class Display { kInline, kBlock, kTable, kNone };

struct Element {
  Kind kind = Kind::kOther;
  Display display = Display::kInline;
};

// The reader's element of a lower-case tag name.
[[nodiscard]] Element Lookup(const QString& name);

// Whether the element starts a new line where it stands (a block, a table part, a line break):
// the text before it and after it are never one word.
[[nodiscard]] bool BreaksLine(const QString& name, Element element);

// The open elements from the outermost to the current one, as the reader nests them.
class OpenElements {
 public:
  // Where a new element of `kind` goes: the index of its parent (-1: the root) and how many
  // implied elements (a table, a row) the reader puts between them.
  struct Placement {
    qsizetype parent;
    int implied;
  };

  [[nodiscard]] Placement Place(Kind kind) const;
  // The depth and the table depth once the new element is placed so (`stays`: it stays open).
  [[nodiscard]] std::pair<qsizetype, int> DepthsAfter(Placement at, Kind kind, bool stays) const;
  // Opens the element placed so (`stays`: it holds content; empty elements close at once, leaving
  // the implied ones open).
  void Add(Placement at, Kind kind, Display display, QString key, bool stays);
  // Closes the innermost open element of that key and those inside it; nothing when none is open.
  void Close(const QString& key);

  // The tables around the content at this point, and whether that content is shown.
  [[nodiscard]] int Tables() const { return open_.empty() ? 0 : open_.back().tables; }
  [[nodiscard]] bool Hidden() const { return !open_.empty() && open_.back().display == Display::kNone; }
  // Whether an element of that key is open.
  [[nodiscard]] bool IsOpen(const QString& key) const;

 private:
  struct Open {
    QString key;  // what a close tag must match; never matched when empty
    Kind kind;
    Display display;
    int tables;  // tables among this element and its ancestors
  };

  [[nodiscard]] qsizetype Size() const { return static_cast<qsizetype>(open_.size()); }
  static std::size_t Index(qsizetype at) { return static_cast<std::size_t>(at); }
  [[nodiscard]] int TablesUpTo(qsizetype at) const { return at < 0 ? 0 : open_[Index(at)].tables; }
  [[nodiscard]] bool Within(qsizetype at, Kind kind) const;
  void Push(QString key, Kind kind, Display display);

  std::vector<Open> open_;
};

// One attribute as the reader reads it: the name in lower case, the value with its character
// references decoded (as the reader decodes them: not in single quotes), and where it stands in the
// text, from its name to the end of its value.
struct Attribute {
  QString name;
  QString value;
  qsizetype start = 0;
  qsizetype stop = 0;
};

// One tag as the reader reads it.
struct Tag {
  enum class Type { kIgnored, kStart, kClose } type = Type::kIgnored;
  QString name;              // as written, without quotes
  bool entities = false;     // the name may hold character references the reader decodes
  bool selfClosing = false;  // a "/" before the closing ">"
  std::vector<Attribute> attributes;
};

// Reads the tags of HTML the way Qt's reader does: text up to `end`, from just after a "<".
class TagReader {
 public:
  TagReader(const QString& text, qsizetype end) : text_(text), end_(end) {}

  [[nodiscard]] qsizetype Position() const { return pos_; }
  void SetPosition(qsizetype pos) { pos_ = pos; }
  [[nodiscard]] bool AtEnd() const { return pos_ >= end_; }

  Tag ReadTag();

 private:
  [[nodiscard]] bool Is(char16_t c, qsizetype ahead = 0) const {
    return pos_ + ahead < end_ && text_[pos_ + ahead] == QChar(c);
  }
  void EatSpace();
  void SkipTo(char16_t stop, bool* slash);
  void SkipDeclaration();
  QString ReadWord(bool& entities, bool& quotedSingly);
  void ReadAttributes(std::vector<Attribute>& attributes);

  const QString& text_;
  const qsizetype end_;
  qsizetype pos_ = 0;
};

// Whether the element kind is part of a table's structure.
[[nodiscard]] bool TableStructure(Kind kind);

// The element name the reader makes of a tag name holding character references: numeric ones
// give their character; a named one never gives a letter, so it stands as U+FFFD. A reference
// the reader might leave undecoded (one without its ";" at the end of the text) is decoded all
// the same: the name then counts as the element it spells, never as less.
[[nodiscard]] QString DecodedName(const QString& name);

// Text with its character references decoded as far as they can spell markup or style: numeric
// references, and the named ones of the ASCII characters ("&amp;", "&lt;", "&gt;", "&quot;",
// "&apos;", "&nbsp;"); any other named reference stands as U+FFFD. When `at` is given, it gets,
// for each character of the result, where it starts in `text`.
[[nodiscard]] QString DecodedText(QStringView text, std::vector<qsizetype>* at = nullptr);

// The part of the HTML Qt reads: HTML copied from elsewhere is read between its fragment markers.
[[nodiscard]] std::pair<qsizetype, qsizetype> ReadPart(const QString& html);

}  // namespace qz::html
