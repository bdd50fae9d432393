// The view's print command, sent to a PDF file and read back with poppler's pdftotext.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "boardview/tests/render_fixture.h"
#include "boardview/tests/view_fixture.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// Prints of the view go to a PDF file in a fresh folder; messages are kept.
struct PrintFixture : test::ViewFixture {
  PrintFixture() {
    test::EnsureApplication();
    // The folder member is built before this body runs, so its path is ready here. The file itself
    // appears only once a print writes it, which lets the tests use its existence as proof of
    // printing.
    setenv("QZ_PRINT_PDF", Pdf().c_str(), 1);
    view.ShowMessage = [this](const std::string& text) { messages.push_back(text); };
    view.LoadFromString("B[PD];W[DD];B[PP];W[DP];B[QF];");
  }
  // The variable belongs to the whole process, so it must not outlast the folder, which is removed
  // after this body.
  ~PrintFixture() { unsetenv("QZ_PRINT_PDF"); }
  [[nodiscard]] std::string Pdf() const { return (folder.Path() / "board.pdf").string(); }
  // The text poppler's pdftotext reads from the file.
  [[nodiscard]] std::string PdfText() const {
    // The final "-" sends the text to standard output, which the pipe reads. If the pipe can't be
    // opened, the result is an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(("pdftotext -layout '" + Pdf() + "' -").c_str(), "r"), ::pclose);
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
  }
  test::TempFolder folder;
  std::vector<std::string> messages;
};

TEST(Printout, TheRecordIsPrintedWithTheFieldsOfTheCommand) {
  PrintFixture f;
  f.view.printout("-1`-1`1`黑方棋手`白方棋手`0`名人战`2026-12-17`黑中盘胜");
  EXPECT_TRUE(f.messages.empty());
  EXPECT_EQ(f.record.BPlayer, "黑方棋手");
  EXPECT_EQ(f.record.MatchLocation, "Brisolta对局");
  ASSERT_TRUE(fs::exists(f.Pdf()));
  const std::string text = f.PdfText();
  for (const char* expected : {"黑方棋手", "白方棋手", "Brisolta", "2026-12-17", "黑中盘胜"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
}

TEST(Printout, AHandicapNodeIsNoMoveOfThePrint) {
  PrintFixture f;
  // This load replaces the fixture's five moves: the count below is 4, not 9.
  f.view.LoadFromString("B[Z2];W[QC];B[CD];W[QQ];");
  ASSERT_EQ(f.record.GetCurrentSteps(), 4);  // the handicap node and three moves
  f.view.printout("0`-1`0`黑方`白方`0`让子棋`2026-12-17`白胜");
  EXPECT_TRUE(f.messages.empty());
  const std::string text = f.PdfText();
  // The printed range counts moves, not nodes: four nodes less the handicap node give 1---3.
  EXPECT_NE(text.find("1---3"), std::string::npos) << text;
  EXPECT_EQ(text.find("1---4"), std::string::npos) << text;
}

TEST(Printout, AFieldThatIsNoNumberFailsThePrint) {
  {
    PrintFixture f;
    // The second field fails before the names are stored, so BPlayer stays empty.
    f.view.printout("-1`x`1`黑方`白方`0`名人战`2026`");
    EXPECT_EQ(f.messages, std::vector<std::string>{std::string(vg_board::kPrintFailed)});
    EXPECT_EQ(f.record.BPlayer, "");
    EXPECT_FALSE(fs::exists(f.Pdf()));
  }
  {
    PrintFixture f;
    // Fields are stored in order and not rolled back: the sixth fails after both names are written
    // but before the match name.
    f.view.printout("-1`-1`1`黑方`白方`six`名人战`2026`");
    EXPECT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.record.BPlayer, "黑方");  // written before the failing field
    EXPECT_EQ(f.record.WPlayer, "白方");
    EXPECT_EQ(f.record.MatchName, "");
    EXPECT_FALSE(fs::exists(f.Pdf()));
  }
  {
    PrintFixture f;
    // The number fields are valid here, so the missing record alone stops the print, and without a
    // message.
    f.view.pu = nullptr;
    f.view.printout("-1`-1`1`黑方`白方`0`名人战`2026`");
    EXPECT_TRUE(f.messages.empty());
    EXPECT_FALSE(fs::exists(f.Pdf()));
  }
}

}  // namespace
}  // namespace qz
