#pragma once
// A lesson's text as the editor writes it, for the HTML gate's tests and fuzz seeds.
#include <QColor>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace qz::test {

// Qt's own HTML of a lesson's text as the editor writes it: headings, styled runs in several fonts
// and sizes, lists, a table, a picture, alignment and line breaks.
inline QString LessonHtml() {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat title;
  title.setFontPointSize(20);
  title.setFontWeight(QFont::Bold);
  title.setFontFamilies({QStringLiteral("WenQuanYi Micro Hei")});
  cursor.insertText(QStringLiteral("第一课：打劫"), title);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.insertBlock(centred);
  QTextCharFormat body;
  body.setFontPointSize(12);
  body.setForeground(QColor(0x20, 0x40, 0x80));
  for (int i = 0; i < 40; ++i) {
    cursor.insertText(QStringLiteral("黑先，白棋的应手是提劫还是粘？ Black to play; where is the ko threat? "), body);
  }
  cursor.insertText(QStringLiteral("\u2028第二行"), body);
  cursor.insertList(QTextListFormat::ListDisc);
  for (int i = 0; i < 30; ++i) cursor.insertText(QStringLiteral("要点 %1\n").arg(i), body);
  cursor.insertList(QTextListFormat::ListDecimal);
  cursor.insertText(QStringLiteral("第一步"), body);
  cursor.insertBlock();
  QTextTable* table = cursor.insertTable(5, 4);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 4; ++column) table->cellAt(row, column).firstCursorPosition().insertText("格");
  }
  QTextTableCell inner = table->cellAt(2, 2);
  QTextCursor innerCursor = inner.firstCursorPosition();
  innerCursor.insertTable(2, 2);
  cursor.movePosition(QTextCursor::End);
  QTextImageFormat picture;
  picture.setName(QStringLiteral("board.png"));
  picture.setWidth(120);
  cursor.insertImage(picture);
  QTextCharFormat fonted;
  for (const char* family : {"AR PL UMing CN", "Liberation Serif", "Liberation Mono"}) {
    fonted.setFontFamilies({QString::fromLatin1(family)});
    cursor.insertText(QStringLiteral(" 字体 "), fonted);
  }
  return document.toHtml();
}

}  // namespace qz::test
