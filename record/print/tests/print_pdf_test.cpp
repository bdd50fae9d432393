// Whole print jobs into PDF files, read back with poppler's pdfinfo, pdftotext and pdffonts.
#include <gtest/gtest.h>

#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "record/print/print_qipu.h"
#include "record/print/print_target.h"
#include "record/print/tests/print_test_support.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using test::PrintHeader;
using test::PrintText;

const std::vector<std::string> kPoints = {"PD", "DD", "PP", "DP", "QF", "NC", "RD", "QC", "QI", "QN", "NQ", "PL",
                                          "CF", "FC", "CI", "DN", "FQ", "CQ", "DQ", "CP", "DJ", "JQ", "JD", "QK"};

struct Word {
  std::string text;
  double x = 0;
  double yMax = 0;
};

struct PdfPage {
  double width = 0;
  double height = 0;
  std::vector<Word> words;
  std::string text;  // the page's words joined by blanks
};

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// The pages of a PDF with their words, from pdftotext -bbox.
std::vector<PdfPage> ReadPdf(const fs::path& pdf) {
  const std::string html = test::Run("pdftotext -bbox " + Quote(pdf) + " - 2>/dev/null");
  static const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const std::regex word(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfPage> pages;
  std::smatch m;
  std::string rest = html;
  std::size_t pos = 0;
  while (pos < html.size()) {
    const auto from = html.begin() + static_cast<std::ptrdiff_t>(pos);
    std::string::const_iterator end = html.end();
    const std::size_t next = html.find("<page ", pos + 1);
    if (next != std::string::npos) end = html.begin() + static_cast<std::ptrdiff_t>(next);
    if (std::regex_search(from, end, m, page)) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}, ""});
      for (auto it = std::sregex_iterator(from, end, word); it != std::sregex_iterator(); ++it) {
        pages.back().words.push_back({(*it)[3], std::stod((*it)[1]), std::stod((*it)[2])});
        pages.back().text += std::string((*it)[3]) + " ";
      }
    }
    if (next == std::string::npos) break;
    pos = next;
  }
  return pages;
}

int Count(const PdfPage& page, const std::string& text) {
  int n = 0;
  for (const Word& w : page.words) n += w.text == text;
  return n;
}

bool Has(const PdfPage& page, const std::string& text) { return page.text.find(text) != std::string::npos; }

// A PDF target that also asks for copies, as a print dialog would.
class CopiesTarget final : public PrintTarget {
 public:
  CopiesTarget(const fs::path& file, int copies) : pdf_(QString::fromStdString(file.string())), copies_(copies) {}
  TTargetAnswer Prepare(QPrinter& printer) override {
    const TTargetAnswer answer = pdf_.Prepare(printer);
    printer.setCopyCount(copies_);
    return answer;
  }

 private:
  PdfPrintTarget pdf_;
  int copies_;
};

class CancelTarget final : public PrintTarget {
 public:
  TTargetAnswer Prepare(QPrinter&) override { return TTargetAnswer::Cancelled; }
};

class PrintPdf : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = test::TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }

  // Loads a record of `moves` alternating moves and prints it in mode into file.pdf.
  TPrintResult Print(const char* mode, int moves, int step = -1, const PrintHeader& header = {}) {
    printer_.LoadQipu(PrintText(header, test::AlternatingMoves(kPoints, moves)));
    printer_.SetTotalStep(moves);
    printer_.SetPrintTotal(mode);
    printer_.SetPrintStep(step);
    PdfPrintTarget target(QString::fromStdString(File().string()));
    return printer_.PrintOut(target);
  }
  [[nodiscard]] fs::path File() const { return folder_ / "job.pdf"; }

  fs::path folder_;
  TPrintQipu printer_;
  test::RecordingSink sink_;
};

TEST_F(PrintPdf, FiftyMovesAPageGivesOneDocumentOfLandscapePages) {
  PrintHeader header;
  header.white = "";
  ASSERT_EQ(Print("0", 120, -1, header), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 3u);
  const char* const ranges[] = {"1---50", "51---100", "101---120"};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_GT(pages[p].width, pages[p].height);
    EXPECT_NEAR(pages[p].width, 842, 1);  // A4 landscape, in points
    EXPECT_EQ(Count(pages[p], ranges[p]), 1);
    EXPECT_TRUE(Has(pages[p], "分谱" + std::to_string(p + 1)));
    EXPECT_FALSE(Has(pages[p], "总"));
    EXPECT_TRUE(Has(pages[p], "日期：")) << pages[p].text;
    EXPECT_TRUE(Has(pages[p], "2006-05-30"));
    EXPECT_TRUE(Has(pages[p], "白方： 不详"));
    EXPECT_TRUE(Has(pages[p], "Turin"));
  }
  EXPECT_TRUE(sink_.messages.isEmpty());
  const std::string info = test::Run("pdfinfo " + Quote(File()));
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
}

TEST_F(PrintPdf, WholeRecordOnOnePageIsTheTotalDiagram) {
  ASSERT_EQ(Print("-1", 120), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(std::regex_search(pages[0].text, std::regex("总 +谱"))) << pages[0].text;
  EXPECT_EQ(Count(pages[0], "1---120"), 1);
}

TEST_F(PrintPdf, PagesBeyondTheMovesAreNotStarted) {
  ASSERT_EQ(Print("0", 100, 120), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(Has(pages[1], "分谱2"));
  EXPECT_EQ(Count(pages[1], "51---100"), 1);
}

TEST_F(PrintPdf, CopiesRepeatTheDocumentWhenThePrinterCannotMakeThem) {
  printer_.LoadQipu(PrintText({}, test::AlternatingMoves(kPoints, 120)));
  printer_.SetTotalStep(120);
  printer_.SetPrintTotal("1");
  CopiesTarget target(File(), 2);
  ASSERT_EQ(printer_.PrintOut(target), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(Count(pages[2], "1---100"), 1);
  EXPECT_EQ(Count(pages[3], "101---120"), 1);
}

TEST_F(PrintPdf, TheSettingSendsTheDefaultJobToAPdfFile) {
  printer_.LoadQipu(PrintText({}, test::AlternatingMoves(kPoints, 30)));
  printer_.SetTotalStep(30);
  ASSERT_EQ(setenv("QZ_PRINT_PDF", File().c_str(), 1), 0);
  const TPrintResult result = printer_.PrintOut();
  unsetenv("QZ_PRINT_PDF");
  EXPECT_EQ(result, TPrintResult::Printed);
  EXPECT_EQ(ReadPdf(File()).size(), 1u);
}

TEST_F(PrintPdf, FailuresAreToldAndCancellingIsNot) {
  // The file cannot be created: the printer does not start.
  printer_.LoadQipu(PrintText({}, test::AlternatingMoves(kPoints, 30)));
  printer_.SetTotalStep(30);
  PdfPrintTarget nowhere(QString::fromStdString((folder_ / "missing" / "job.pdf").string()));
  EXPECT_EQ(printer_.PrintOut(nowhere), TPrintResult::PrinterFailed);
  ASSERT_EQ(sink_.messages.size(), 1);
  EXPECT_TRUE(sink_.messages[0].contains("missing")) << sink_.messages[0].toStdString();

  CancelTarget cancel;
  EXPECT_EQ(printer_.PrintOut(cancel), TPrintResult::Cancelled);
  EXPECT_EQ(sink_.messages.size(), 1);

  // Without a widget application there is no print dialog to show; the user hears of the setting.
  DialogPrintTarget dialog;
  EXPECT_EQ(printer_.PrintOut(dialog), TPrintResult::PrinterFailed);
  ASSERT_EQ(sink_.messages.size(), 2);
  EXPECT_TRUE(sink_.messages[1].contains("QZ_PRINT_PDF"));

  EXPECT_EQ(Print("0", 651), TPrintResult::TooManyMoves);
  EXPECT_EQ(Print("1", 701), TPrintResult::TooManyMoves);
  EXPECT_EQ(Print("5", 30), TPrintResult::UnknownMode);
  printer_.LoadQipu(PrintText({}, "B[PD]"));
  printer_.SetPrintTotal("-1");
  PdfPrintTarget target(QString::fromStdString(File().string()));
  EXPECT_EQ(printer_.PrintOut(target), TPrintResult::NothingToPrint);
  EXPECT_EQ(sink_.messages.size(), 6);
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PrintPdf, PageIsSetInSongKaiAndTimesStandIns) {
  PrintHeader header;
  header.match = "名人战";
  ASSERT_EQ(Print("-1", 20, -1, header), TPrintResult::Printed);
  const std::string fonts = test::Run("pdffonts " + Quote(File()));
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
  EXPECT_EQ(Count(pages[0], "1"), 1);
  EXPECT_EQ(Count(pages[0], "2"), 1);
  EXPECT_EQ(Count(pages[0], "3"), 0);
}

TEST_F(PrintPdf, EveryEqualHandOfALongGameIsOnThePage) {
  // A real 394-move game on one page: its equal hands overflow the space below the diagram.
  const fs::path sgf = test::SharedData() / "sgf/gnugo-games/olympiad2006/crazystone-gnu.sgf";
  printer_.LoadQipu(PrintText({}, test::SgfMainLine(sgf)));
  ASSERT_TRUE(printer_.PrintBoard);
  printer_.SetTotalStep(394);
  TPrintStyle all;
  all.ShowToHand = 394;
  const std::size_t items = printer_.PrintBoard->JieItems(all).size();
  ASSERT_GT(items, 30u);
  PdfPrintTarget target(QString::fromStdString(File().string()));
  ASSERT_EQ(printer_.PrintOut(target), TPrintResult::Printed);
  const auto pages = ReadPdf(File());
  ASSERT_EQ(pages.size(), 1u);
  int onPage = 0;
  for (const Word& w : pages[0].words) onPage += w.text == "=" && w.yMax <= pages[0].height;
  EXPECT_EQ(onPage, static_cast<int>(items));
}

}  // namespace
}  // namespace qz
