// Record jobs of real games printed 50 and 100 moves a page: every number of every page is read
// back with pdftotext -bbox and checked against the game's moves, read from its SGF file here
// with a pattern of the test's own.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base64.h"
#include "platform/file_io.h"
#include "platform/tests/shared_data.h"
#include "printer/main_form.h"
#include "printer/tests/printer_test_support.h"
#include "record/print/print_qipu.h"
#include "record/print/print_target.h"
#include "record/print/tests/print_pdf_reader.h"
#include "record/sgf/sgf_import.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// A point as the SGF file draws it: column 1 at the left, row 1 at the top; column 0 for a pass.
struct Point {
  int column = 0;
  int row = 0;
  friend auto operator<=>(const Point&, const Point&) = default;
};

struct SgfGame {
  std::set<Point> setup;     // the handicap or setup stones of the root
  std::vector<Point> moves;  // move k is moves[k - 1]
};

Point PointOf(const QString& letters) {
  if (letters.size() != 2 || letters == QStringLiteral("tt")) return {};
  return {letters[0].unicode() - 'a' + 1, letters[1].unicode() - 'a' + 1};
}

// The setup stones ("AB[pd][dp]") and the moves (";B[pd]", ";W[]" a pass) of a game without
// variations.
SgfGame ReadGame(const fs::path& file) {
  const QString text = QString::fromStdString(ReadWholeFile(file));
  static const QRegularExpression setup(R"(A[BW]((?:\s*\[[a-s]{2}\])+))");
  static const QRegularExpression stone(R"(\[([a-s]{2})\])");
  static const QRegularExpression move(R"(;\s*[BW]\[([a-t]{0,2})\])");
  SgfGame game;
  for (auto it = setup.globalMatch(text); it.hasNext();) {
    const QString stones = it.next().captured(1);
    for (auto s = stone.globalMatch(stones); s.hasNext();) game.setup.insert(PointOf(s.next().captured(1)));
  }
  for (auto it = move.globalMatch(text); it.hasNext();) game.moves.push_back(PointOf(it.next().captured(1)));
  return game;
}

// What a page of moves first..last must show: the number of every move but a pass, and on the
// diagram the moves that first put a stone on their point (later ones go to the list below).
struct PageMoves {
  std::set<int> numbers;
  std::map<int, Point> onDiagram;
};

PageMoves MovesOfPage(const SgfGame& game, int first, int last) {
  PageMoves page;
  std::set<Point> used = game.setup;
  for (int k = 1; k <= last && k <= static_cast<int>(game.moves.size()); ++k) {
    const Point point = game.moves[static_cast<std::size_t>(k - 1)];
    if (point.column == 0) continue;
    const bool fresh = used.insert(point).second;
    if (k < first) continue;
    page.numbers.insert(k);
    if (fresh) page.onDiagram[k] = point;
  }
  return page;
}

// The diagram's cell in points: the page is laid out at 600 units an inch on landscape A4, the
// diagram F div 19 × 19 units wide with F half the page's width.
double CellPoints() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(kCanvasDpi);
  (void)PdfPrintTarget(QStringLiteral("unused.pdf")).Prepare(printer);
  printer.setPageOrientation(QPageLayout::Landscape);
  const int F = static_cast<int>(std::lround(printer.width() * 0.5));
  return F / kPrintBoardLines * 72.0 / kCanvasDpi;
}

bool WholeNumber(const std::string& text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// Checks one printed page against the moves it numbers.
void CheckPage(const test::PdfPage& page, const PageMoves& expected, double cell) {
  std::set<int> numbers;
  std::vector<std::pair<int, QPointF>> placed;  // numbers with the centre of their word
  for (const test::PdfWord& word : page.words) {
    int value = 0;
    if (!WholeNumber(word.text, value)) continue;
    numbers.insert(value);
    placed.emplace_back(value, QPointF((word.xMin + word.xMax) / 2, (word.yMin + word.yMax) / 2));
  }
  EXPECT_EQ(numbers, expected.numbers);

  // Where the diagram lies follows from its stones: the offset most numbers agree on.
  std::vector<double> dx;
  std::vector<double> dy;
  for (const auto& [value, centre] : placed) {
    const auto it = expected.onDiagram.find(value);
    if (it == expected.onDiagram.end()) continue;
    dx.push_back(centre.x() - (it->second.column - 0.5) * cell);
    dy.push_back(centre.y() - (it->second.row - 0.5) * cell);
  }
  ASSERT_FALSE(dx.empty());
  const QRectF board(Median(dx), Median(dy), kPrintBoardLines * cell, kPrintBoardLines * cell);
  int onBoard = 0;
  for (const auto& [value, centre] : placed) {
    if (!board.contains(centre)) continue;
    ++onBoard;
    const auto it = expected.onDiagram.find(value);
    if (it == expected.onDiagram.end()) {
      ADD_FAILURE() << value << " stands on the diagram";
      continue;
    }
    const QPointF stone = board.topLeft() + QPointF((it->second.column - 0.5) * cell, (it->second.row - 0.5) * cell);
    EXPECT_LT(std::abs(centre.x() - stone.x()), cell / 2) << value;
    EXPECT_LT(std::abs(centre.y() - stone.y()), cell / 2) << value;
  }
  EXPECT_EQ(onBoard, static_cast<int>(expected.onDiagram.size()));
}

TEST(RecordPages, EveryPageNumbersTheMovesOfItsRange) {
  struct Case {
    const char* game;
    const char* mode;  // print total: "0" 50 moves a page, "1" 100
    int step;          // print step
    std::vector<std::string> ranges;
  };
  const std::string nngs = "sgf/gnugo-games/nngs/";
  const std::vector<Case> cases{
      // Two handicap stones, 218 moves.
      {"AdaGeek-gnugo-3.1.18-200201070826.sgf", "0", -1, {"1---50", "51---100", "101---150", "151---200", "201---218"}},
      {"AdaGeek-gnugo-3.1.18-200201070826.sgf", "1", -1, {"1---100", "101---200", "201---218"}},
      {"AdaGeek-gnugo-3.1.18-200201070826.sgf", "0", 120, {"1---50", "51---100", "101---150"}},
      // No handicap, 231 moves.
      {"ManyFaces4-gnugo-3.1.27-200203182101.sgf", "0", -1, {"1---50", "51---100", "101---150", "151---200", "201---231"}},
      {"ManyFaces4-gnugo-3.1.27-200203182101.sgf", "1", 120, {"1---100", "101---200"}},
      // Nine handicap stones, 216 moves.
      {"Lazarus-gnugo-3.1.31-200204140254.sgf", "1", -1, {"1---100", "101---200", "201---216"}},
  };
  const double cell = CellPoints();
  const test::TempFolder folder;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.game) + " mode " + c.mode + " step " + std::to_string(c.step));
    const auto data = test::FindSharedData(nngs + c.game);
    if (!data) GTEST_SKIP() << data.missing;
    const SgfGame game = ReadGame(data.path);
    const SgfImportResult imported = ImportSgfFile(data.path.string());
    ASSERT_EQ(imported.error, "");
    const std::string job = "1`" + imported.recordText + "`19`0`black`white`nngs`2002-01-07`W+`" +
                            std::to_string(game.moves.size()) + "`" + c.mode + "`" + std::to_string(c.step);

    const std::string pdf = (folder / ("pages" + std::to_string(i) + ".pdf")).string();
    const test::PdfSetting setting(pdf);
    TForm1 form({Base64Encode(job, Base64Lines::Single)}, false);
    form.FormCreate();
    ASSERT_EQ(form.State(), TJobState::Ended);

    const std::vector<test::PdfPage> pages = test::ReadPdf(pdf);
    ASSERT_EQ(pages.size(), c.ranges.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + c.ranges[p]);
      EXPECT_EQ(test::CountOnPage(pages[p], c.ranges[p]), 1);
      const std::size_t dash = c.ranges[p].find("---");
      const int first = std::stoi(c.ranges[p].substr(0, dash));
      const int last = std::stoi(c.ranges[p].substr(dash + 3));
      CheckPage(pages[p], MovesOfPage(game, first, last), cell);
    }
  }
}

}  // namespace
}  // namespace qz
