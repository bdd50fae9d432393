#include "printer/print_form.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTextBlock>
#include <QTextEdit>
#include <filesystem>
#include <memory>
#include <QRegularExpression>
#include <string>
#include <vector>

#include "printer/print_document.h"
#include "printer/tests/printer_test_support.h"
#include "record/print/tests/print_test_support.h"

namespace qz {
namespace {

// A print target that answers as a user or a platform would, without showing anything.
class AnsweringTarget final : public PrintTarget {
 public:
  explicit AnsweringTarget(TTargetAnswer answer) : answer_(answer) {}
  [[nodiscard]] TTargetAnswer Prepare(QPrinter&) override { return answer_; }

 private:
  TTargetAnswer answer_;
};

std::unique_ptr<PrintTarget> PdfTarget(const std::string& path) {
  return std::make_unique<PdfPrintTarget>(QString::fromStdString(path));
}

TEST(PrintForm, PrintsTheShownPageWithItsLocalPictures) {
  const test::TempFolder folder;
  const std::string picture = test::WriteRedPicture(folder, "result.png");
  const std::string pdf = (folder / "page.pdf").string();
  TPrintForm form(nullptr, PdfTarget(pdf));
  const QString html = QStringLiteral("<h2>成绩</h2><p><img src=\"file:\\%1\"></p>").arg(QString::fromStdString(picture));
  EXPECT_EQ(form.loadFromString_result(html), TPrintResult::Printed);
  // The panel lays the page out only when the form is shown.
  EXPECT_TRUE(form.HtPanel1->toPlainText().isEmpty());
  form.show();
  EXPECT_NE(form.HtPanel1->toPlainText().indexOf(QStringLiteral("成绩")), -1);
  EXPECT_NE(test::PdfText(pdf).find("成绩"), std::string::npos);
  // The picture went through the copy of the panel's page into the print document.
  EXPECT_TRUE(QRegularExpression(R"(\s40\s+30\s+rgb)")
                  .match(QString::fromStdString(test::Run("pdfimages -list '" + pdf + "'")))
                  .hasMatch());
}

TEST(PrintForm, CancelledOrUnavailablePrinterPrintsNothing) {
  const test::RecordingSink sink;
  TPrintForm cancelled(nullptr, std::make_unique<AnsweringTarget>(TTargetAnswer::Cancelled));
  EXPECT_EQ(cancelled.loadFromString_result(QStringLiteral("<p>x</p>")), TPrintResult::Cancelled);
  TPrintForm unavailable(nullptr, std::make_unique<AnsweringTarget>(TTargetAnswer::Unavailable));
  EXPECT_EQ(unavailable.loadFromString_result(QStringLiteral("<p>x</p>")), TPrintResult::PrinterFailed);
  EXPECT_TRUE(sink.messages.isEmpty());  // the target has told the user already
}

TEST(PrintForm, PrinterThatCannotStartIsReported) {
  const test::TempFolder folder;
  const test::RecordingSink sink;
  const std::string pdf = (folder / "missing" / "page.pdf").string();
  TPrintForm form(nullptr, PdfTarget(pdf));
  EXPECT_EQ(form.loadFromString_result(QStringLiteral("<p>x</p>")), TPrintResult::PrinterFailed);
  ASSERT_EQ(sink.messages.size(), 1);
  EXPECT_TRUE(sink.messages[0].contains(QString::fromStdString(pdf))) << sink.messages[0].toStdString();
}

// The positions of U+200B in a text.
std::vector<qsizetype> BreaksIn(const QString& text) {
  std::vector<qsizetype> positions;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text.at(i) == QChar(0x200B)) positions.push_back(i);
  return positions;
}

TEST(PrintDocument, LongRunsAndParagraphsAreBoundedForLayout) {
  const QString w(1024, QLatin1Char('w'));
  const QString words = QStringLiteral("wwwwwww ").repeated(9000);
  const QString letter = QString::fromUtf8("\xF0\x9D\x90\x80");  // a letter of two UTF-16 units
  const struct {
    const char* label;
    QString html;
    QString plain;  // the expected text, "|" standing for U+200B
  } cases[] = {
      {"a run of exactly the limit", "<p>" + w + "</p>", w},
      {"one unit more", "<p>" + w + "x</p>", w + "|x"},
      {"three times over", "<p>" + w + w + w + "</p>", w + "|" + w + "|" + w},
      {"short words of a long paragraph", "<p>" + QString(600, QLatin1Char('a')) + " " + QString(600, QLatin1Char('b')) + "</p>",
       QString(600, QLatin1Char('a')) + " " + QString(600, QLatin1Char('b'))},
      {"the run starts after a blank", "<p>ab " + w + "c</p>", "ab " + w + "|c"},
      {"a character of two units is not split", "<p>" + QString(1023, QLatin1Char('w')) + letter + "w</p>",
       QString(1023, QLatin1Char('w')) + letter + "|w"},
      {"Chinese text breaks between characters", "<p>" + QString(2000, QChar(0x68CB)) + "</p>", QString(2000, QChar(0x68CB))},
      {"in every paragraph", "<p>" + w + "x</p><p>" + w + "y</p>", w + "|x\n" + w + "|y"},
      // A paragraph beyond the longest is split at the last opportunity within it.
      {"a huge paragraph", "<p>" + words + "</p>", words.left(65536) + "\n" + words.mid(65536)},
      {"a huge list item stays whole", "<ul><li>" + words + "</li></ul>", words},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TPrintDocument document;
    document.setHtml(c.html);
    BoundLineBreaking(document);
    QString expected = c.plain;
    expected.replace(QLatin1Char('|'), QChar(0x200B));
    const QString plain = document.toPlainText();
    EXPECT_EQ(BreaksIn(plain), BreaksIn(expected));
    EXPECT_EQ(plain, expected);
  }
  // The parts of a split paragraph follow each other without spacing.
  TPrintDocument document;
  document.setHtml("<p style=\"margin: 10px; text-indent: 20px\">" + words + "</p>");
  BoundLineBreaking(document);
  ASSERT_EQ(document.blockCount(), 2);
  const QTextBlockFormat first = document.firstBlock().blockFormat();
  const QTextBlockFormat second = document.lastBlock().blockFormat();
  EXPECT_EQ(first.topMargin(), 10);
  EXPECT_EQ(first.bottomMargin(), 0);
  EXPECT_EQ(first.textIndent(), 20);
  EXPECT_EQ(second.topMargin(), 0);
  EXPECT_EQ(second.bottomMargin(), 10);
  EXPECT_EQ(second.textIndent(), 0);
}

TEST(PrintForm, APageOfOneLongWordPrintsItWhole) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "word.pdf").string();
  TPrintForm form(nullptr, PdfTarget(pdf));
  QString word;
  for (int i = 0; i < 300; ++i) word += QStringLiteral("abcdefghij");
  EXPECT_EQ(form.loadFromString_result("<p>" + word + "</p>"), TPrintResult::Printed);
  std::string text = test::PdfText(pdf);
  std::erase_if(text, [](char c) { return c == '\n' || c == ' ' || c == '\f'; });
  const std::string zeroWidthSpace = "\xE2\x80\x8B";
  for (std::size_t at = text.find(zeroWidthSpace); at != std::string::npos; at = text.find(zeroWidthSpace))
    text.erase(at, zeroWidthSpace.size());
  EXPECT_EQ(text, word.toStdString());
}

// A page of tables nested deeper than the layout allows (its time doubles with each level) is
// shown and printed with its nesting bounded, and all its text.
TEST(PrintForm, TablesNestedTooDeepArePrintedFlattened) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "tables.pdf").string();
  TPrintForm form(nullptr, PdfTarget(pdf));
  QString page;
  for (int level = 0; level < 20; ++level) page += QStringLiteral("<table border=1><tr><td>level%1 ").arg(level);
  EXPECT_EQ(form.loadFromString_result(page + "deepest"), TPrintResult::Printed);
  const std::string text = test::PdfText(pdf);
  EXPECT_NE(text.find("level19"), std::string::npos);
  EXPECT_NE(text.find("deepest"), std::string::npos);
}

}  // namespace
}  // namespace qz
