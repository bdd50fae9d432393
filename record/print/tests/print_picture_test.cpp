// The page picture: a tenth of the printed page, the first page with every move in one diagram,
// set in the picture's smaller fonts, saved where QZ_PRINT_IMAGE says.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <QRegularExpression>

#include "record/print/print_qipu.h"
#include "record/print/print_target.h"
#include "record/print/tests/print_pdf_reader.h"
#include "record/print/tests/print_test_support.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kPoints = {"PD", "DD", "PP", "DP", "QF", "NC", "RD", "QC", "QI", "QN", "NQ", "PL"};

// Sets an environment variable for the life of the object.
class ScopedSetting {
 public:
  ScopedSetting(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
  ~ScopedSetting() { unsetenv(name_); }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  const char* name_;
};

// Inked pixels (not white: the thin lines and small texts of a picture are grey) in the
// rectangle of the picture.
int InkedPixels(const QImage& picture, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(picture.pixel(x, y)) < 224) ++dark;
  return dark;
}

class PagePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    printer_.LoadQipu(test::PrintText({}, test::AlternatingMoves(kPoints, 12)));
    printer_.SetTotalStep(12);
    printer_.SetPrintTotal("0");  // the picture holds every move whatever the print mode
  }

  // The first page drawn with layout on an A4 landscape PDF page, as the printer lays it out.
  test::PdfPage DrawnOnPdf(const std::string& name, const TPageLayout& layout) {
    const fs::path file = folder_ / name;
    {
      QPrinter pdf(QPrinter::HighResolution);
      pdf.setResolution(kCanvasDpi);
      EXPECT_EQ(PdfPrintTarget(QString::fromStdString(file.string())).Prepare(pdf), TTargetAnswer::Ready);
      pdf.setPageOrientation(QPageLayout::Landscape);
      QPainter canvas(&pdf);
      printer_.DrawPage(canvas, pdf.width(), pdf.height(), {1, 1, 12}, 1, layout);
    }
    const auto pages = test::ReadPdf(file);
    return pages.empty() ? test::PdfPage{} : pages[0];
  }

  test::TempFolder folder_;
  TPrintQipu printer_;
  test::RecordingSink sink_;
};

TEST_F(PagePicture, IsATenthOfThePrintedPageAndHoldsThePage) {
  const fs::path file = folder_ / "page.png";
  {
    const ScopedSetting image("QZ_PRINT_IMAGE", file.string());
    ASSERT_EQ(printer_.PrintOut_EX(), TPrintResult::Printed);
  }
  EXPECT_TRUE(sink_.messages.isEmpty());
  const QImage picture(QString::fromStdString(file.string()));
  ASSERT_FALSE(picture.isNull());
  // A4 landscape (297 by 210 mm) at a tenth of 600 dots an inch, less the printer's margins.
  EXPECT_LE(picture.width(), 702);
  EXPECT_GE(picture.width(), 660);
  EXPECT_LE(picture.height(), 497);
  EXPECT_GE(picture.height(), 455);
  const int W = picture.width();
  const int H = picture.height();
  // The diagram fills the left half below the title; the column and its framed box stand right
  // of it; the corner of the address line stays empty without an address.
  EXPECT_GT(InkedPixels(picture, QRect(W / 8, H / 5, W / 2, W / 2 - H / 10)), 2000);
  EXPECT_GT(InkedPixels(picture, QRect(W / 8 + W / 2 + W / 20, H / 5, W / 4, H * 3 / 5)), 300);
  EXPECT_EQ(InkedPixels(picture, QRect(0, 0, 200, 20)), 0);

  const ScopedSetting address("QZ_PRINT_ADDRESS", "www.example.org");
  const QImage withAddress = printer_.PagePicture();
  EXPECT_EQ(withAddress.size(), picture.size());
  EXPECT_GT(InkedPixels(withAddress, QRect(0, 0, 200, 20)), 20);
  EXPECT_EQ(InkedPixels(withAddress, QRect(0, 20, 200, 10)), InkedPixels(picture, QRect(0, 20, 200, 10)));
}

TEST_F(PagePicture, TextsOfThePageInSmallerFonts) {
  const ScopedSetting address("QZ_PRINT_ADDRESS", "www.example.org");
  const test::PdfPage printed = DrawnOnPdf("printed.pdf", {});
  const test::PdfPage picture = DrawnOnPdf("picture.pdf", kPictureLayout);
  ASSERT_FALSE(picture.words.empty());
  for (const char* text : {"www.example.org", "Turin", "日期：", "2006-05-30", "Computer", "结果：", "W+", "黑方：",
                           "Crazy", "白方：", "GNU", "1---12"})
    EXPECT_TRUE(test::Has(picture, text)) << text << " in " << picture.text;
  EXPECT_TRUE(QRegularExpression("总 +谱").match(QString::fromStdString(picture.text)).hasMatch()) << picture.text;

  // Each text's height against the printed page's: the picture's font sizes over the page's.
  const auto height = [](const test::PdfPage& page, const std::string& text) {
    for (const test::PdfWord& word : page.words)
      if (word.text == text) return word.yMax - word.yMin;
    ADD_FAILURE() << text << " not on the page: " << page.text;
    return 1.0;
  };
  const struct {
    const char* text;
    double ratio;
  } sizes[] = {{"www.example.org", 48.0 / 56}, {"Turin", 80.0 / 100}, {"2006-05-30", 44.0 / 80},
               {"W+", 64.0 / 80},              {"1---12", 68.0 / 80}};
  for (const auto& size : sizes)
    EXPECT_NEAR(height(picture, size.text) / height(printed, size.text), size.ratio, 0.04) << size.text;
}

TEST_F(PagePicture, FailuresAreTold) {
  EXPECT_EQ(printer_.PrintOut_EX(), TPrintResult::PrinterFailed);  // no file set
  ASSERT_EQ(sink_.messages.size(), 1);
  EXPECT_TRUE(sink_.messages[0].contains("QZ_PRINT_IMAGE"));
  {
    const ScopedSetting image("QZ_PRINT_IMAGE", (folder_ / "missing" / "page.png").string());
    EXPECT_EQ(printer_.PrintOut_EX(), TPrintResult::PrinterFailed);
    ASSERT_EQ(sink_.messages.size(), 2);
    EXPECT_TRUE(sink_.messages[1].contains("missing"));
  }
  {
    const ScopedSetting image("QZ_PRINT_IMAGE", (folder_ / "page.unknown").string());
    EXPECT_EQ(printer_.PrintOut_EX(), TPrintResult::PrinterFailed);
    EXPECT_EQ(sink_.messages.size(), 3);
  }
  const ScopedSetting image("QZ_PRINT_IMAGE", (folder_ / "page.png").string());
  TPrintQipu empty;
  empty.LoadQipu(test::PrintText({}, "B[PD]"));
  EXPECT_EQ(empty.PrintOut_EX(), TPrintResult::NothingToPrint);
  EXPECT_EQ(sink_.messages.size(), 4);
  EXPECT_FALSE(fs::exists(folder_ / "page.png"));
  EXPECT_TRUE(empty.PagePicture().isNull());
}

}  // namespace
}  // namespace qz
