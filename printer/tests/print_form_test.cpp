#include "printer/print_form.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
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

// A page past the HTML gate's budget (tables nested deeper than the layout allows, whose time
// doubles with each level; a list whose numbering takes time in the square of its items; more
// fonts than are looked up quickly) is told once, then shown and printed reduced, with all its words.
TEST(PrintForm, APagePastTheBudgetIsToldAndPrintedReducedWithAllItsWords) {
  QString tables, items, fonts;
  for (int level = 0; level < 20; ++level) tables += QStringLiteral("<table border=1><tr><td>level%1 ").arg(level);
  for (int i = 0; i < 2500; ++i) items += QStringLiteral("<li>item%1").arg(i);
  for (int i = 0; i < 70; ++i) fonts += QStringLiteral("<span style=\"font-family:f%1\">font%1</span> ").arg(i);
  const struct {
    const char* label;
    QString page;
    std::vector<std::string> words;
    HtmlLimit limit;
  } cases[] = {
      {"nested tables", tables + "deepest", {"level19", "deepest"}, HtmlLimit::Nesting},
      {"a long list", "<ol>" + items + "</ol>", {"item0", "item2499"}, HtmlLimit::ListItems},
      {"many fonts", "<p>" + fonts + "</p>", {"font0", "font69"}, HtmlLimit::Fonts},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const test::TempFolder folder;
    const test::RecordingSink sink;
    const std::string pdf = (folder / "page.pdf").string();
    TPrintForm form(nullptr, PdfTarget(pdf));
    EXPECT_EQ(form.loadFromString_result(c.page), TPrintResult::Printed);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0], QStringLiteral("网页中") + HtmlLimitMessage(c.limit));
    const std::string text = test::PdfText(pdf);
    for (const std::string& word : c.words) EXPECT_NE(text.find(word), std::string::npos) << word;
  }
}

// A page's pictures count at the sizes their files tell: four pictures a pixel wide and 999,999
// tall are taller together than the layout reaches (it would never end), so the page is told and
// printed as its words, on one sheet.
TEST(PrintForm, APageOfPicturesTallerThanTheLayoutReachesIsPrintedAsItsWords) {
  const test::TempFolder folder;
  const test::RecordingSink sink;
  QImage tall(1, 999'999, QImage::Format_Grayscale8);
  tall.fill(128);
  const std::string picture = (folder / "tall.png").string();
  ASSERT_TRUE(tall.save(QString::fromStdString(picture)));
  const std::string pdf = (folder / "tall.pdf").string();
  TPrintForm form(nullptr, PdfTarget(pdf));
  const QString page = "<p>" + QStringLiteral("word<img src=\"file:\\%1\"><br>").arg(QString::fromStdString(picture)).repeated(4) + "</p>";
  EXPECT_EQ(form.loadFromString_result(page), TPrintResult::Printed);
  ASSERT_EQ(sink.messages.size(), 1);
  EXPECT_EQ(sink.messages[0], QStringLiteral("网页中") + HtmlLimitMessage(HtmlLimit::Height));
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  const std::string text = test::PdfText(pdf);
  int words = 0;
  for (std::size_t at = text.find("word"); at != std::string::npos; at = text.find("word", at + 1)) ++words;
  EXPECT_EQ(words, 4);
}

}  // namespace
}  // namespace qz
