// Whole print jobs into PDF files, read back with poppler's pdfinfo, pdftotext and pdffonts.
#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>
#include <QRegularExpression>

#include "platform/tests/shared_data.h"
#include "record/print/print_qipu.h"
#include "record/print/print_target.h"
#include "record/print/tests/print_pdf_reader.h"
#include "record/print/tests/print_test_support.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using test::PrintHeader;
using test::PrintText;
using test::ReadPdf;
using test::Has;

// Twenty-four different points. Longer records go round them again, so 120 moves play each point
// five times; as 24 is even, a point gets the same colour each time.
const std::vector<std::string> kPoints = {"PD", "DD", "PP", "DP", "QF", "NC", "RD", "QC", "QI", "QN", "NQ", "PL",
                                          "CF", "FC", "CI", "DN", "FQ", "CQ", "DQ", "CP", "DJ", "JQ", "JD", "QK"};

// A PDF target that also asks for copies, as a print dialog would.
class CopiesTarget final : public PrintTarget {
 public:
  CopiesTarget(const fs::path& file, int copies) : pdf_(QString::fromStdString(file.string())), copies_(copies) {}
  TTargetAnswer Prepare(QPrinter& printer) override {
    const TTargetAnswer answer = pdf_.Prepare(printer);
    // Set after the wrapped target has prepared the printer, so nothing done there can replace the
    // copy count.
    printer.setCopyCount(copies_);
    return answer;
  }

 private:
  PdfPrintTarget pdf_;
  int copies_;
};

// Stands for a user who closes the print dialog: the job must end before a page is drawn.
class CancelTarget final : public PrintTarget {
 public:
  TTargetAnswer Prepare(QPrinter&) override { return TTargetAnswer::Cancelled; }
};

class PrintPdf : public ::testing::Test {
 protected:
  // Loads a record of `moves` alternating moves and prints it in mode into file.pdf.
  TPrintResult Print(const char* mode, int moves, int step = -1, const PrintHeader& header = {}) {
    // The record and the three settings go in before PrintOut, which plans its pages from them. A
    // step of -1 sets no limit of its own, so the job runs to the total given by moves.
    printer_.LoadQipu(PrintText(header, test::AlternatingMoves(kPoints, moves)));
    printer_.SetTotalStep(moves);
    printer_.SetPrintTotal(mode);
    printer_.SetPrintStep(step);
    PdfPrintTarget target(QString::fromStdString(File().string()));
    return printer_.PrintOut(target);
  }
  [[nodiscard]] fs::path File() const { return folder_ / "job.pdf"; }

  test::TempFolder folder_;
  TPrintQipu printer_;
  test::RecordingSink sink_;
};

TEST_F(PrintPdf, FiftyMovesAPageGivesOneDocumentOfLandscapePages) {
  PrintHeader header;
  // An empty name is printed as 不详, which the loop below looks for after the label.
  header.white = "";
  ASSERT_EQ(Print("0", 120, -1, header), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 3u);
  // Mode "0" puts 50 moves on a page, so 120 moves give two full pages and a last one of 20.
  const char* const ranges[] = {"1---50", "51---100", "101---120"};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_GT(pages[p].width, pages[p].height);
    EXPECT_NEAR(pages[p].width, 842, 1);  // A4 landscape, in points
    EXPECT_EQ(test::CountOnPage(pages[p], ranges[p]), 1);
    EXPECT_TRUE(Has(pages[p], "分谱" + std::to_string(p + 1)));
    // 总 belongs to the title of the total diagram, so a page of a divided record must not show it.
    EXPECT_FALSE(Has(pages[p], "总"));
    EXPECT_TRUE(Has(pages[p], "日期：")) << pages[p].text;
    EXPECT_TRUE(Has(pages[p], "2006-05-30"));
    EXPECT_TRUE(Has(pages[p], "白方： 不详"));
    EXPECT_TRUE(Has(pages[p], "Turin"));
  }
  EXPECT_TRUE(sink_.messages.isEmpty());
  const std::string info = test::PdfTool("pdfinfo", File());
  // The three pages have to be in a single document; a file started anew for each page would
  // report one.
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
}

TEST_F(PrintPdf, WholeRecordOnOnePageIsTheTotalDiagram) {
  ASSERT_EQ(Print("-1", 120), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(QRegularExpression("总 +谱").match(QString::fromStdString(pages[0].text)).hasMatch()) << pages[0].text;
  EXPECT_EQ(test::CountOnPage(pages[0], "1---120"), 1);
}

TEST_F(PrintPdf, PagesBeyondTheMovesAreNotStarted) {
  // The step asks for 120 moves but the record's total is 100. Three pages are counted for 120,
  // yet the third would begin at move 101, so two are printed.
  ASSERT_EQ(Print("0", 100, 120), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(Has(pages[1], "分谱2"));
  EXPECT_EQ(test::CountOnPage(pages[1], "51---100"), 1);
}

TEST_F(PrintPdf, CopiesRepeatTheDocumentWhenThePrinterCannotMakeThem) {
  printer_.LoadQipu(PrintText({}, test::AlternatingMoves(kPoints, 120)));
  printer_.SetTotalStep(120);
  printer_.SetPrintTotal("1");
  // Mode "1" puts 100 moves on a page, so one copy is two pages and two copies are four. The order
  // is 1---100, 101---120, then the same again: the pages at index 2 and 3 show that the second
  // copy follows the whole first one.
  CopiesTarget target(File(), 2);
  ASSERT_EQ(printer_.PrintOut(target), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(test::CountOnPage(pages[2], "1---100"), 1);
  EXPECT_EQ(test::CountOnPage(pages[3], "101---120"), 1);
}

TEST_F(PrintPdf, TheSettingSendsTheDefaultJobToAPdfFile) {
  printer_.LoadQipu(PrintText({}, test::AlternatingMoves(kPoints, 30)));
  printer_.SetTotalStep(30);
  // PrintOut without a target picks one itself, so the variable has to be set before the call.
  ASSERT_EQ(setenv("QZ_PRINT_PDF", File().c_str(), 1), 0);
  const TPrintResult result = printer_.PrintOut();
  // Cleared before the results are checked, so that a failed check cannot leave the setting behind
  // for later tests in the same process.
  unsetenv("QZ_PRINT_PDF");
  EXPECT_EQ(result, TPrintResult::Printed);
  EXPECT_EQ(ReadPdf(File()).size(), 1u);
}

TEST_F(PrintPdf, FailuresAreToldAndCancellingIsNot) {
  // The file cannot be created: the printer does not start.
  printer_.LoadQipu(PrintText({}, test::AlternatingMoves(kPoints, 30)));
  printer_.SetTotalStep(30);
  // The parent folder is not there, so the file cannot be opened; the message has to name the
  // path.
  PdfPrintTarget nowhere(QString::fromStdString((folder_.Path() / "missing" / "job.pdf").string()));
  EXPECT_EQ(printer_.PrintOut(nowhere), TPrintResult::PrinterFailed);
  ASSERT_EQ(sink_.messages.size(), 1);
  EXPECT_TRUE(sink_.messages[0].contains("missing")) << sink_.messages[0].toStdString();

  CancelTarget cancel;
  EXPECT_EQ(printer_.PrintOut(cancel), TPrintResult::Cancelled);
  // Still the one message from the failed file: cancelling was the user's own choice and adds
  // none.
  EXPECT_EQ(sink_.messages.size(), 1);

  // Without a widget application there is no print dialog to show; the user hears of the setting.
  DialogPrintTarget dialog;
  EXPECT_EQ(printer_.PrintOut(dialog), TPrintResult::PrinterFailed);
  ASSERT_EQ(sink_.messages.size(), 2);
  EXPECT_TRUE(sink_.messages[1].contains("QZ_PRINT_PDF"));

  // Each limit is passed by a single move: 650 moves fill 13 pages of 50, and 700 fill 7 pages of
  // 100.
  EXPECT_EQ(Print("0", 651), TPrintResult::TooManyMoves);
  EXPECT_EQ(Print("1", 701), TPrintResult::TooManyMoves);
  EXPECT_EQ(Print("5", 30), TPrintResult::UnknownMode);
  // A move text of five characters loads as no moves and drops the diagram, so there is nothing to
  // print although the total is still 30 from the call before.
  printer_.LoadQipu(PrintText({}, "B[PD]"));
  printer_.SetPrintTotal("-1");
  PdfPrintTarget target(QString::fromStdString(File().string()));
  EXPECT_EQ(printer_.PrintOut(target), TPrintResult::NothingToPrint);
  // Two messages from above, one for each of the three refused Print calls and one for the empty
  // record make six.
  EXPECT_EQ(sink_.messages.size(), 6);
  // The refused jobs share this path, so a file here would mean that one of them had opened the
  // printer before checking.
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PrintPdf, PageIsSetInSongKaiAndTimesStandIns) {
  PrintHeader header;
  header.match = "名人战";
  ASSERT_EQ(Print("-1", 20, -1, header), TPrintResult::Printed);
  // pdffonts may put a subset prefix before a font's name, so the names are searched for as parts
  // of the output.
  const std::string fonts = test::PdfTool("pdffonts", File());
  EXPECT_NE(fonts.find("UMing"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("UKai"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationSerif-Bold"), std::string::npos) << fonts;
}

TEST_F(PrintPdf, HandicapRecordPrintsTheFirstWhiteMoveAsOne) {
  printer_.LoadQipu(PrintText({}, "B[Z4];W[QC];B[CD];"));
  printer_.SetTotalStep(3);
  PdfPrintTarget target(QString::fromStdString(File().string()));
  ASSERT_EQ(printer_.PrintOut(target), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 1u);
  // White's QC is hand 2 and prints as 1, black's CD is hand 3 and prints as 2, so no 3 may
  // appear. CountOnPage compares whole words, which keeps digits inside the date or the range
  // label from counting.
  EXPECT_EQ(test::CountOnPage(pages[0], "1"), 1);
  EXPECT_EQ(test::CountOnPage(pages[0], "2"), 1);
  EXPECT_EQ(test::CountOnPage(pages[0], "3"), 0);
}

TEST_F(PrintPdf, EveryEqualHandOfALongGameIsOnThePage) {
  // A real 394-move game on one page: its equal hands overflow the space below the diagram.
  const auto data = test::FindSharedData("sgf/gnugo-games/olympiad2006/crazystone-gnu.sgf");
  if (!data) GTEST_SKIP() << data.missing;
  int moves = 0;
  printer_.LoadQipu(test::PrintTextOfSgf(data.path, {}, moves));
  // JieItems is called through this pointer below, so a record that failed to load has to stop the
  // test here.
  ASSERT_TRUE(printer_.PrintBoard);
  ASSERT_EQ(moves, 394);
  printer_.SetTotalStep(moves);
  TPrintStyle all;
  all.ShowToHand = 394;
  const std::size_t items = printer_.PrintBoard->JieItems(all).size();
  // Guards the test's purpose: with few equal hands the list would fit below the diagram and the
  // overflow would go untested.
  ASSERT_GT(items, 30u);
  PdfPrintTarget target(QString::fromStdString(File().string()));
  ASSERT_EQ(printer_.PrintOut(target), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 1u);
  // CountOnPage leaves out words that reach past the page edge, so an equal count shows that no
  // equal hand was cut off or dropped.
  EXPECT_EQ(test::CountOnPage(pages[0], "="), static_cast<int>(items));
}

}  // namespace
}  // namespace qz
