#pragma once
// What style sheets and style attributes cost Qt's HTML reader: it checks every selector of a
// sheet against every element (a selector with combinators climbing the element's ancestors once
// per combinator), applies a rule's every declaration to each element the rule matches, and looks
// up every font family named. Used by the HTML gate only.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace qz::html {

struct StyleSheetCost {
  qsizetype selectors = 0;    // each comma-separated selector of each rule
  qsizetype combinators = 0;  // over all selectors
  qsizetype imports = 0;      // "@import" rules: each reads another sheet
  // Of its rules, at least as many as they hold: each is applied to every element its rule matches.
  qsizetype declarations = 0;
  QStringList fonts;          // the font families its declarations name (lower case, unquoted)
  QStringList pictures;       // the background pictures its declarations name
};

// Reads the sheet as Qt's style sheet reader splits it (comments, strings, "@media" blocks); the
// counts never come out lower than what the reader builds.
[[nodiscard]] StyleSheetCost MeasureStyleSheet(QStringView css);

// The font families a block of declarations (a style attribute) names with "font-family" or
// "font", lower case and unquoted.
[[nodiscard]] QStringList FontFamilies(QStringView declarations);

// The pictures a block of declarations (a style attribute) names as backgrounds with
// "background-image" or "background": each "url(…)" of theirs, unquoted, its escapes decoded.
[[nodiscard]] QStringList BackgroundPictures(QStringView declarations);

// The sheet without its "@import" rules.
[[nodiscard]] QString WithoutImports(QStringView css);

}  // namespace qz::html
