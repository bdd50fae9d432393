/*
 * Tests the two halves of HTML printing: PrintOnA4, which lays a document out on pages and reports
 * how many it printed, and TPrintDocument, which decides what pictures a page may load. Paging is
 * checked by printing to PDF files and comparing the returned count with the file's. Picture
 * loading is checked without a printer, by drawing the document into an image and counting red
 * pixels.
 */
#include "printer/page_printing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <fstream>
#include <QRegularExpression>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "printer/print_document.h"
#include "printer/print_job_error.h"
#include "printer/tests/printer_test_support.h"
#include "record/print/tests/print_test_support.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

// A result table of n rows, long enough for several pages from about 60 rows.
QString ResultTable(int rows) {
  QString html = QStringLiteral("<h1>比赛结果</h1><table border='1'>");
  // Rows are numbered from 0, so a table of 150 rows ends with row 149, the text searched for to
  // prove that the last page was printed.
  for (int row = 0; row < rows; ++row)
    html += QStringLiteral("<tr><td>第 %1 行</td><td>black %1</td><td>white %1</td></tr>").arg(row);
  return html + QStringLiteral("</table>");
}

int Print(const QString& html, QPrinter& printer) {
  TPrintDocument document;
  document.setHtml(html);
  // The count returned is the number of pages sent to the printer, which the tests compare with
  // the PDF.
  return PrintOnA4(document, printer);
}

TEST(PrintOnA4, PaginatesOnA4WithFourMillimetreMargins) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "page.pdf").string();
  const int pages = Print(ResultTable(150), *test::PdfPrinter(pdf));
  EXPECT_GE(pages, 3);
  EXPECT_EQ(test::PdfPageCount(pdf), pages);
  EXPECT_NE(test::Run("pdfinfo '" + pdf + "'").find("595 x 842 pts (A4)"), std::string::npos);
  const std::string text = test::PdfText(pdf);
  EXPECT_NE(text.find("比赛结果"), std::string::npos);
  EXPECT_NE(text.find("第 149 行"), std::string::npos);

  // The title starts at the left and top margins: 4 mm is 11.3 points.
  const std::string boxes = test::Run("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
  // The first match is the first word on the page, the title. 4 mm / 25.4 * 72 gives 11.34 points,
  // and the vertical position is allowed more slack than the horizontal one.
  const QRegularExpressionMatch word =
      QRegularExpression(R"re(xMin="([\d.]+)" yMin="([\d.]+)")re").match(QString::fromStdString(boxes));
  ASSERT_TRUE(word.hasMatch());
  EXPECT_NEAR(word.captured(1).toDouble(), 11.3, 0.6);
  EXPECT_NEAR(word.captured(2).toDouble(), 11.3, 4.0);

  // More content, more pages.
  const std::string longer = (folder / "longer.pdf").string();
  EXPECT_GT(Print(ResultTable(300), *test::PdfPrinter(longer)), pages);
}

TEST(PrintOnA4, PrintsThePageRangeAndCopiesTheUserChose) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "range.pdf").string();
  auto printer = test::PdfPrinter(pdf);
  // The title stands on page 1 alone, so its absence together with the presence of table rows
  // shows that page 2 was printed.
  printer->setFromTo(2, 2);
  EXPECT_EQ(Print(ResultTable(150), *printer), 1);
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  const std::string text = test::PdfText(pdf);
  EXPECT_EQ(text.find("比赛结果"), std::string::npos);
  EXPECT_NE(text.find("black"), std::string::npos);

  // A range after the last page prints nothing and starts no document.
  const std::string none = (folder / "none.pdf").string();
  printer = test::PdfPrinter(none);
  // Ten rows do not reach page 50, so the count is 0. No file may appear, which means the range
  // has to be compared with the page count before printing starts.
  printer->setFromTo(50, 60);
  EXPECT_EQ(Print(ResultTable(10), *printer), 0);
  EXPECT_FALSE(std::filesystem::exists(none));

  // Copies the printer does not make itself are printed one after another.
  const std::string copies = (folder / "copies.pdf").string();
  printer = test::PdfPrinter(copies);
  // Ten rows fit on one page, so two copies give two pages, and the returned count includes the
  // copies.
  printer->setCopyCount(2);
  EXPECT_EQ(Print(ResultTable(10), *printer), 2);
  EXPECT_EQ(test::PdfPageCount(copies), 2);
}

TEST(PrintOnA4, EmptyPageStillPrintsOnePage) {
  const test::TempFolder folder;
  const std::string pdf = (folder / "empty.pdf").string();
  // A document without content still counts as one page, so the job produces a sheet and not an
  // error.
  EXPECT_EQ(Print(QString(), *test::PdfPrinter(pdf)), 1);
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
}

TEST(PrintOnA4, PrinterThatCannotStartIsAnError) {
  const test::TempFolder folder;
  // The PDF's folder does not exist, so the printer cannot begin. The failure must surface as
  // PrintJobError and not as a count of 0, which means an empty range.
  EXPECT_THROW(Print(ResultTable(3), *test::PdfPrinter((folder / "missing" / "x.pdf").string())), PrintJobError);
}

// The number of red pixels when the page is drawn.
int RedPixels(const QString& html) {
  TPrintDocument document;
  document.setHtml(html);
  // The layout width equals the image width, so the picture is drawn inside the image.
  document.setTextWidth(300);
  QImage page(300, 200, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  document.drawContents(&painter);
  painter.end();
  int red = 0;
  // The colour must match exactly, so the 40 by 30 test picture counts 1200 when drawn at its own
  // size and 0 when it is not loaded.
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) red += page.pixel(x, y) == QColor(Qt::red).rgb() ? 1 : 0;
  return red;
}

TEST(PrintDocument, LoadsPicturesOnlyInTheLocalFileForm) {
  const test::TempFolder folder;
  // The blank in the name checks that the path is used as written in the page.
  const std::string path = test::WriteRedPicture(folder, "red picture.png");
  QString backslashed = QString::fromStdString(path);
  backslashed.replace('/', '\\');
  const QString img = QStringLiteral("<p><img src=\"%1\"></p>");
  EXPECT_EQ(RedPixels(img.arg(QStringLiteral("file:\\") + QString::fromStdString(path))), 40 * 30);
  EXPECT_EQ(RedPixels(img.arg(QStringLiteral("file:\\") + backslashed)), 40 * 30);  // "\" separates folders
  // Other forms are left to a loader that loads nothing: no file, no network.
  EXPECT_EQ(RedPixels(img.arg(QStringLiteral("file://") + QString::fromStdString(path))), 0);
  EXPECT_EQ(RedPixels(img.arg(QString::fromStdString(path))), 0);
  EXPECT_EQ(RedPixels(img.arg(QStringLiteral("http://127.0.0.1:9/red.png"))), 0);
  // The background attribute is another way to request a picture, and a plain path is refused
  // there as well.
  EXPECT_EQ(RedPixels(QStringLiteral("<table background=\"%1\"><tr><td width=50 height=50>x</td></tr></table>")
                          .arg(QString::fromStdString(path))),
            0);
}

TEST(PrintDocument, LocalPicturesAreReadFromRegularPictureFilesOnly) {
  const test::TempFolder folder;
  // Opening a pipe that has no writer can block, so the file's kind has to be checked before it is
  // opened, or this test would hang.
  const std::string fifo = (folder / "pipe.png").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string text = (folder / "text.png").string();
  std::ofstream(text) << "not a picture";
  const std::string red = test::WriteRedPicture(folder, "a.png");
  const std::string link = (folder / "link.png").string();
  // The link points at a valid picture and is still expected to draw nothing, so the check must
  // look at the link itself and not at its target.
  ASSERT_EQ(symlink(red.c_str(), link.c_str()), 0);
  const QString img = QStringLiteral("<p><img src=\"file:\\%1\"></p>");
  // "/dev/zero" has no end, so reading it whole would not finish. The folder, the missing file and
  // the empty path must likewise give no picture and no exception.
  for (const std::string& path : {fifo, text, link, folder.Path().string(), (folder / "missing.png").string(),
                                  std::string("/dev/zero"), std::string()})
    EXPECT_EQ(RedPixels(img.arg(QString::fromStdString(path))), 0) << path;
  // The same form of address with a regular file does draw, so the zeros above come from the kind
  // of file and not from the markup.
  EXPECT_EQ(RedPixels(img.arg(QString::fromStdString(red))), 40 * 30);
}

}  // namespace
}  // namespace qz
