#include "platform/qt/css_cost.h"

#include <algorithm>
#include <functional>

namespace qz::html {
namespace {

bool At(QStringView css, qsizetype i, char16_t c) { return i < css.size() && css[i] == QChar(c); }

// Past a comment starting at i ("/*"), or i itself when there is none.
qsizetype PastComment(QStringView css, qsizetype i) {
  if (!At(css, i, u'/') || !At(css, i + 1, u'*')) return i;
  const qsizetype close = css.indexOf(u"*/", i + 2);
  return close < 0 ? css.size() : close + 2;
}

// Past a string starting at i (a quote), escapes included.
qsizetype PastString(QStringView css, qsizetype i) {
  const QChar quote = css[i];
  for (++i; i < css.size(); ++i) {
    if (css[i] == QChar(u'\\')) {
      ++i;
    } else if (css[i] == quote) {
      return i + 1;
    }
  }
  return css.size();
}

// Past whatever starts at i that may hold the characters looked for next (a comment, a string);
// i + 1 past any other character.
qsizetype Past(QStringView css, qsizetype i) {
  if (const qsizetype comment = PastComment(css, i); comment != i) return comment;
  if (css[i] == QChar(u'"') || css[i] == QChar(u'\'')) return PastString(css, i);
  return i + 1;
}

// The first of `stops` at i or after, outside comments, strings, brackets and parentheses;
// css.size() when none.
qsizetype Find(QStringView css, qsizetype i, QStringView stops) {
  int depth = 0;
  while (i < css.size()) {
    const QChar c = css[i];
    if (depth == 0 && stops.contains(c)) return i;
    if (c == QChar(u'(') || c == QChar(u'[')) ++depth;
    if ((c == QChar(u')') || c == QChar(u']')) && depth > 0) --depth;
    i = Past(css, i);
  }
  return css.size();
}

// Past the block whose "{" is at i: its matching "}", or the end.
qsizetype PastBlock(QStringView css, qsizetype i) {
  int depth = 0;
  while (i < css.size()) {
    if (css[i] == QChar(u'{')) ++depth;
    if (css[i] == QChar(u'}') && --depth == 0) return i + 1;
    i = Past(css, i);
  }
  return css.size();
}

// Splits at the top-level occurrences of `separator`.
QList<QStringView> Split(QStringView text, QChar separator) {
  QList<QStringView> parts;
  qsizetype from = 0;
  while (from <= text.size()) {
    const qsizetype at = Find(text, from, QStringView(&separator, 1));
    parts.push_back(text.mid(from, at - from));
    from = at + 1;
  }
  return parts;
}

struct Statement {
  enum class Type { kRule, kImport, kOther } type;
  qsizetype start, stop;  // the whole statement
  QStringView prelude;    // selectors, or the at-rule with its arguments
  QStringView body;       // the declarations of a rule
};

QString AtKeyword(QStringView prelude) {
  qsizetype end = 1;
  while (end < prelude.size() && (prelude[end].isLetterOrNumber() || prelude[end] == QChar(u'-'))) ++end;
  return prelude.mid(1, end - 1).toString().toLower();
}

bool IsGroupingRule(const QString& keyword) {
  return keyword == QLatin1String("media") || keyword == QLatin1String("supports") ||
         keyword == QLatin1String("document") || keyword == QLatin1String("-moz-document");
}

// Each statement of the sheet in order, those inside "@media" (and like) blocks included. The
// blocks are entered in place, not measured first: blocks nested however deep cost one pass over
// the sheet.
void ForEachStatement(QStringView css, const std::function<void(const Statement&)>& visit) {
  qsizetype groups = 0;  // the grouping blocks open around i
  qsizetype i = 0;
  while (i < css.size()) {
    if (css[i].isSpace()) {
      ++i;
      continue;
    }
    if (const qsizetype comment = PastComment(css, i); comment != i) {
      i = comment;
      continue;
    }
    if (css.mid(i).startsWith(u"<!--") || css.mid(i).startsWith(u"-->")) {
      i += css[i] == QChar(u'<') ? 4 : 3;
      continue;
    }
    if (groups > 0 && css[i] == QChar(u'}')) {  // a grouping block ends
      --groups;
      ++i;
      continue;
    }
    const qsizetype start = i;
    const qsizetype stop = Find(css, i, groups > 0 ? QStringView(u"{;}") : QStringView(u"{;"));
    const QStringView prelude = css.mid(start, stop - start).trimmed();
    const bool at = prelude.startsWith(u'@');
    if (stop >= css.size() || css[stop] != QChar(u'{')) {
      // A statement ends with its ";", or where its block or the sheet ends.
      const qsizetype after = stop < css.size() && css[stop] == QChar(u';') ? stop + 1 : stop;
      const bool import = at && AtKeyword(prelude) == QLatin1String("import");
      visit({import ? Statement::Type::kImport : Statement::Type::kOther, start, after, prelude, {}});
      i = after;
      continue;
    }
    if (at && IsGroupingRule(AtKeyword(prelude))) {
      ++groups;
      i = stop + 1;
      continue;
    }
    const qsizetype end = PastBlock(css, stop);
    const QStringView body = css.mid(stop + 1, std::max<qsizetype>(0, end - stop - 2));
    visit({Statement::Type::kRule, start, end, at ? QStringView(u"@") : prelude, body});
    i = end;
  }
}

// The combinators of one selector: each place where one compound selector ends and another begins.
qsizetype Combinators(QStringView selector) {
  qsizetype count = 0;
  bool inCompound = false, pending = false;
  for (qsizetype i = 0; i < selector.size();) {
    const QChar c = selector[i];
    if (c.isSpace() || c == QChar(u'>') || c == QChar(u'+') || c == QChar(u'~')) {
      // "~=" inside an attribute selector never gets here: brackets are skipped whole.
      pending = inCompound;
      ++i;
      continue;
    }
    if (pending) ++count;
    pending = false;
    inCompound = true;
    if (c == QChar(u'[') || c == QChar(u'(')) {
      i = Find(selector, i + 1, c == QChar(u'[') ? u"]" : u")") + 1;
    } else {
      i = Past(selector, i);
    }
  }
  return count;
}

QString Unquoted(QStringView name) {
  name = name.trimmed();
  if (name.endsWith(u"!important", Qt::CaseInsensitive)) name = name.chopped(10).trimmed();
  if (name.size() >= 2 && (name.front() == QChar(u'"') || name.front() == QChar(u'\'')) && name.back() == name.front()) {
    name = name.mid(1, name.size() - 2);
  }
  return name.trimmed().toString().toLower();
}

// The families of a "font" shorthand: after the size (the last word holding a digit) of its
// first item, then every further item. Without a size the whole first item counts as a family.
void ShorthandFamilies(QStringView value, QStringList& fonts) {
  const QList<QStringView> items = Split(value, QChar(u','));
  QStringView first = items.front().trimmed();
  qsizetype familyStart = 0;
  for (qsizetype i = 0; i < first.size();) {
    if (first[i] == QChar(u'"') || first[i] == QChar(u'\'')) break;
    qsizetype end = i;
    while (end < first.size() && !first[end].isSpace()) ++end;
    const QStringView word = first.mid(i, end - i);
    if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); })) familyStart = end;
    i = end;
    while (i < first.size() && first[i].isSpace()) ++i;
  }
  const QString family = Unquoted(first.mid(familyStart));
  if (!family.isEmpty()) fonts.push_back(family);
  for (qsizetype i = 1; i < items.size(); ++i) {
    if (QString name = Unquoted(items[i]); !name.isEmpty()) fonts.push_back(std::move(name));
  }
}

bool IsHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// A CSS string or URL with its escapes decoded: a backslash and up to six hex digits (and one
// blank after them) stand for that character, a backslash and any other character for it.
QString Unescaped(QStringView text) {
  QString plain;
  for (qsizetype i = 0; i < text.size();) {
    if (text[i] != QChar(u'\\') || i + 1 >= text.size()) {
      plain += text[i++];
      continue;
    }
    qsizetype digits = i + 1;
    while (digits < text.size() && digits - i <= 6 && IsHexDigit(text[digits])) ++digits;
    if (digits == i + 1) {
      plain += text[i + 1];
      i += 2;
      continue;
    }
    const uint code = text.mid(i + 1, digits - i - 1).toUInt(nullptr, 16);
    const char32_t character = code > 0 && code < 0x110000 && !(code >= 0xd800 && code < 0xe000) ? code : 0xfffd;
    plain += QString::fromUcs4(&character, 1);
    i = digits < text.size() && text[digits].isSpace() ? digits + 1 : digits;
  }
  return plain;
}

// The argument of each "url(" in a value, unquoted and unescaped.
void Urls(QStringView value, QStringList& urls) {
  for (qsizetype i = 0; i < value.size();) {
    if (value[i] == QChar(u'"') || value[i] == QChar(u'\'')) {
      i = PastString(value, i);
      continue;
    }
    if (!value.mid(i).startsWith(u"url(", Qt::CaseInsensitive)) {
      ++i;
      continue;
    }
    qsizetype start = i + 4;
    while (start < value.size() && value[start].isSpace()) ++start;
    qsizetype stop;
    QStringView url;
    if (start < value.size() && (value[start] == QChar(u'"') || value[start] == QChar(u'\''))) {
      stop = PastString(value, start);
      url = value.mid(start + 1, std::max<qsizetype>(0, stop - start - 2));
    } else {
      stop = start;
      while (stop < value.size() && value[stop] != QChar(u')')) stop += value[stop] == QChar(u'\\') ? 2 : 1;
      url = value.mid(start, std::min(stop, value.size()) - start).trimmed();
    }
    if (!url.isEmpty()) urls.push_back(Unescaped(url));
    i = std::max(stop, start);
  }
}

// Each declaration of a block of declarations: its property in lower case and its value.
void ForEachDeclaration(QStringView declarations, const std::function<void(const QString&, QStringView)>& visit) {
  for (const QStringView declaration : Split(declarations, QChar(u';'))) {
    const qsizetype colon = declaration.indexOf(u':');
    if (colon >= 0) visit(declaration.first(colon).trimmed().toString().toLower(), declaration.mid(colon + 1));
  }
}

}  // namespace

QStringList BackgroundPictures(QStringView declarations) {
  QStringList pictures;
  ForEachDeclaration(declarations, [&](const QString& property, QStringView value) {
    if (property == QLatin1String("background") || property == QLatin1String("background-image")) Urls(value, pictures);
  });
  return pictures;
}

QStringList FontFamilies(QStringView declarations) {
  QStringList fonts;
  ForEachDeclaration(declarations, [&](const QString& property, QStringView value) {
    if (property == QLatin1String("font-family")) {
      for (const QStringView item : Split(value, QChar(u','))) {
        if (QString name = Unquoted(item); !name.isEmpty()) fonts.push_back(std::move(name));
      }
    } else if (property == QLatin1String("font")) {
      ShorthandFamilies(value, fonts);
    }
  });
  return fonts;
}

StyleSheetCost MeasureStyleSheet(QStringView css) {
  StyleSheetCost cost;
  ForEachStatement(css, [&](const Statement& statement) {
    if (statement.type == Statement::Type::kImport) ++cost.imports;
    if (statement.type != Statement::Type::kRule) return;
    for (const QStringView selector : Split(statement.prelude, QChar(u','))) {
      ++cost.selectors;
      cost.combinators += Combinators(selector);
    }
    cost.declarations += Split(statement.body, QChar(u';')).size();
    cost.fonts += FontFamilies(statement.body);
    cost.pictures += BackgroundPictures(statement.body);
  });
  return cost;
}

QString WithoutImports(QStringView css) {
  QString kept;
  qsizetype from = 0;
  ForEachStatement(css, [&](const Statement& statement) {
    if (statement.type != Statement::Type::kImport) return;
    kept += css.mid(from, statement.start - from);
    from = statement.stop;
  });
  kept += css.mid(from);
  return kept;
}

}  // namespace qz::html
