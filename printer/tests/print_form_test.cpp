#include "printer/print_form.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTextEdit>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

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
  EXPECT_NE(form.HtPanel1->toPlainText().indexOf(QStringLiteral("成绩")), -1);
  EXPECT_NE(test::PdfText(pdf).find("成绩"), std::string::npos);
  // The picture went through the copy of the panel's page into the print document.
  EXPECT_TRUE(std::regex_search(test::Run("pdfimages -list '" + pdf + "'"), std::regex(R"(\s40\s+30\s+rgb)")));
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

}  // namespace
}  // namespace qz
