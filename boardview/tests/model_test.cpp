// The view's settings and their setters, and the pictures it loads from its packages and
// folders.
#include <gtest/gtest.h>

#include <QColor>
#include <fstream>

#include "boardview/board_view_error.h"
#include "boardview/tests/view_fixture.h"
#include "platform/file_io.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

using test::Commands;
using test::ViewFixture;
namespace fs = std::filesystem;

// A size change swaps in new rules and number boards and empties the shown position, but the
// record keeps its move. The test also needs the new rules board wired to the view, since captures
// are counted from its messages.
TEST(BoardSize, ANewSizeEmptiesThePositionAndLeavesTheRecord) {
  ViewFixture f;
  test::FakeButton indicator;
  f.view.selfIndicator = &indicator;
  // DD is the fourth column and row. RulesBoard().At counts from 0, so the stone is read at (3,
  // 3).
  f.view.ReceiveStep("B[DD]", false);
  f.view.SetBoardSize(19);  // the same size: nothing happens
  EXPECT_EQ(f.view.RulesBoard().At(3, 3), 1);
  EXPECT_EQ(f.view.indicatorCount, 0);

  // ReceiveStep may already have redrawn, so only the difference from this point counts.
  const int redraws = f.surface.redraws;
  f.view.SetBoardSize(9);
  EXPECT_EQ(f.view.BoardSize(), 9);
  EXPECT_EQ(f.view.RulesBoard().BoardSize(), 9);
  EXPECT_EQ(f.view.NumericBoard().BoardSize(), 9);
  EXPECT_EQ(f.view.BoardForDraw().size(), 9u);
  // One character per point, 9 x 9 = 81, with '0' for an empty one.
  EXPECT_EQ(f.view.getCurrentBoardShape(), std::string(81, '0'));
  EXPECT_EQ(f.record.GetTotalSteps(), 1);
  EXPECT_EQ(f.view.indicatorCount, 1);
  EXPECT_FLOAT_EQ(f.view.stepSize, 40);  // realwidth 400 over 10 cells
  // The indicator is two thirds of a cell wide. Subtracting half of that, 40 / 3, centres it on
  // (360, 360), which is 9 x 40.
  EXPECT_TRUE(test::NearlyEqual(indicator.bounds, QRectF(360 - 40 / 3.0, 360 - 40 / 3.0, 40 / 1.5, 40 / 1.5)));
  // The total is one build, so the earlier call with the same size caused none.
  EXPECT_EQ(f.surface.builds, 1);
  EXPECT_EQ(f.surface.redraws, redraws + 1);
  // The record shows again once the host navigates; its move lies on the smaller board.
  f.view.GotoStep(0);
  EXPECT_EQ(f.view.RulesBoard().At(3, 3), 1);
  // Messages of the new rules board reach the view.
  f.view.ReceiveStep("W[AA]", false);
  // Black A2 and B1 take both liberties of white A1. W[JJ] only keeps the colours alternating, on
  // the far corner: the letters skip I, so J is the ninth line.
  f.view.ReceiveStep("B[AB]", false);
  f.view.ReceiveStep("W[JJ]", false);
  f.view.ReceiveStep("B[BA]", false);
  EXPECT_EQ(f.view.WhiteDead(), 1);
}

TEST(BoardSize, WithoutCoordinatesTheIndicatorSitsOnTheCell) {
  ViewFixture f;
  test::FakeButton indicator;
  f.view.selfIndicator = &indicator;
  f.view.SetShowCor(false);
  f.view.SetBoardSize(20);
  EXPECT_FLOAT_EQ(f.view.stepSize, 20);
  // The top left corner is 160 = 8 x 20 exactly; no half width is taken off as it is with
  // coordinates.
  EXPECT_TRUE(test::NearlyEqual(indicator.bounds, QRectF(160, 160, 20 / 1.5, 20 / 1.5)));
  f.view.SetBoardSize(21);
  // 21 is the largest size accepted, and 21 x 21 gives 441 characters.
  EXPECT_EQ(f.view.getCurrentBoardShape().size(), 441u);
}

// 0 and 22 lie just outside the range. After the throw both the view and its rules board still say
// 9, so a refused size must leave no half-made change behind.
TEST(BoardSize, SizesOutsideOneToTwentyOneAreRefused) {
  for (const int n : {0, -1, 22, 1000}) {
    ViewFixture f(9);
    EXPECT_THROW(f.view.SetBoardSize(n), BoardViewError) << n;
    EXPECT_EQ(f.view.BoardSize(), 9) << n;
    EXPECT_EQ(f.view.RulesBoard().BoardSize(), 9) << n;
  }
}

TEST(Properties, ShowCorTakesEffectAtTheNextSizeChange) {
  ViewFixture f(9);
  f.view.SetShowCor(false);
  // Still 400 over 10 cells. Had the setter recomputed the geometry, the step would be 400 / 9,
  // about 44.4.
  EXPECT_FLOAT_EQ(f.view.stepSize, 40);
  f.view.SetBoardSize(8);
  EXPECT_FLOAT_EQ(f.view.stepSize, 50);  // 400 over 8 cells without coordinates
}

TEST(Properties, SettersRedrawOnlyOnChange) {
  struct Case {
    const char* name;
    std::function<void(vg_board::TvgWQBoard&)> write;
    int redraws;
  };
  // The "same" rows write the value a fresh view already holds. ContinueCount and ShowCor expect 0
  // because they only store the value, which takes effect at a later navigation or size change.
  const Case cases[] = {
      {"EMOType same", [](auto& v) { v.SetEMOType(0); }, 0},
      {"EMOType new", [](auto& v) { v.SetEMOType(1); }, 1},
      {"IsShowBranch same", [](auto& v) { v.SetIsShowBranch(false); }, 0},
      {"IsShowBranch new", [](auto& v) { v.SetIsShowBranch(true); }, 1},
      {"WriteCount same", [](auto& v) { v.SetWriteCount(false); }, 0},
      {"WriteCount new", [](auto& v) { v.SetWriteCount(true); }, 1},
      {"WriteCountType 3 ignored", [](auto& v) { v.SetWriteCountType(3); }, 0},
      {"WriteCountType 0", [](auto& v) { v.SetWriteCountType(0); }, 1},
      {"ShowIndicator", [](auto& v) { v.ShowIndicator(false); }, 1},
      {"ContinueCount", [](auto& v) { v.SetContinueCount(true); }, 0},
      {"ShowCor", [](auto& v) { v.SetShowCor(false); }, 0},
  };
  for (const Case& c : cases) {
    // A new view for each row keeps the redraw count and the starting values independent of the
    // rows before.
    ViewFixture f(9);
    c.write(f.view);
    EXPECT_EQ(f.surface.redraws, c.redraws) << c.name;
  }
}

TEST(Properties, WriteCountTypeNumbersTheCurrentLine) {
  ViewFixture f(9);
  f.view.LoadFromString("B[CC];W[GG];");
  f.view.SetWriteCountType(2);
  EXPECT_EQ(f.view.WriteCountType(), 2);
  // NumberAt counts from 1, unlike RulesBoard().At: GG is (7, 7), and it holds the second move.
  EXPECT_EQ(f.view.NumericBoard().NumberAt(7, 7), 2);
  f.view.SetWriteCountType(3);
  EXPECT_EQ(f.view.WriteCountType(), 2);
  // Back to 0 stores and redraws without renumbering.
  f.view.GotoStep(-2);
  // The numbers are wiped first so that the 0 at C3 below proves something: a setter that
  // renumbered would give that move its number again.
  f.view.AliasClear();
  f.view.SetWriteCountType(0);
  EXPECT_EQ(f.view.WriteCountType(), 0);
  EXPECT_EQ(f.view.NumericBoard().NumberAt(3, 3), 0);
}

TEST(Properties, QiziTypeIsAStoneSetAndABoardPictureNumber) {
  ViewFixture f(9);
  EXPECT_EQ(f.view.QiziType(), "2");
  EXPECT_EQ(f.view.BoardImgType(), 1);
  // The first character picks the stone set and the rest is the board picture number, so "12"
  // means set 1 and board 2.
  f.view.SetQiziType("12");
  EXPECT_EQ(f.view.QiziType(), "1");
  EXPECT_EQ(f.view.BoardImgType(), 2);
  EXPECT_EQ(f.surface.stoneLoads, 1);
  EXPECT_EQ(f.surface.redraws, 1);
  // Each text lacks a usable board number. The whole text has to be checked before either half is
  // stored, otherwise "3" would leave stone set 3 with the old board.
  for (const std::string_view bad : {"", "3", "3x", "3-"}) {
    EXPECT_THROW(f.view.SetQiziType(bad), BoardViewError) << bad;
    EXPECT_EQ(f.view.QiziType(), "1") << bad;
    EXPECT_EQ(f.view.BoardImgType(), 2) << bad;
  }
}

TEST(Properties, DoubleBufferOnReloadsTheStones) {
  ViewFixture f(9);
  f.view.SetDoubleBuffer(false);
  EXPECT_EQ(f.surface.stoneLoads, 0);
  f.view.SetDoubleBuffer(true);
  EXPECT_EQ(f.surface.stoneLoads, 1);
}

TEST(BoardType, CountingKeepsTheTypeBeforeAndOtherTypesHideTheAreaMarkers) {
  ViewFixture f(9);
  // Marker names count from 0, so on nine lines area_8_8 is the last one the view looks for and
  // area_9_9 the first it does not.
  for (const char* name : {"area_0_0", "area_8_8", "area_9_9", "other"}) f.view.AllAreas[name].Visible = true;
  f.view.SetBoardType(TAliasBoardType::taBTObserve);
  f.view.SetBoardType(TAliasBoardType::taBTCalc);
  EXPECT_EQ(f.view.OriBoardType, TAliasBoardType::taBTObserve);
  // Set again because the type changes above may have hidden it; the repeated call must then leave
  // it alone.
  f.view.AllAreas["area_0_0"].Visible = true;
  f.view.SetBoardType(TAliasBoardType::taBTCalc);  // unchanged: nothing happens
  EXPECT_TRUE(f.view.AllAreas["area_0_0"].Visible);
  // Turned off by hand, so that only the change of type can turn it on again.
  f.view.isshowIndicator = false;
  f.view.SetBoardType(TAliasBoardType::taBTLocal);
  EXPECT_TRUE(f.view.isshowIndicator);
  EXPECT_FALSE(f.view.AllAreas["area_0_0"].Visible);
  EXPECT_FALSE(f.view.AllAreas["area_8_8"].Visible);
  EXPECT_TRUE(f.view.AllAreas["area_9_9"].Visible);  // beyond the board: not looked for
  EXPECT_TRUE(f.view.AllAreas["other"].Visible);
}

// ---- pictures ----

// The mean colour of a picture.
QColor Mean(const QImage& picture) {
  // One common format lets pictures from different sources be compared; transparency plays no
  // part.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  double r = 0, g = 0, b = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb p = rgb.pixel(x, y);
      r += qRed(p);
      g += qGreen(p);
      b += qBlue(p);
    }
  }
  // The cast comes before the product so that it is computed in double. The picture must not be
  // empty, because n is the divisor.
  const double n = static_cast<double>(rgb.width()) * rgb.height();
  return QColor(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

std::unique_ptr<tZipRecord> Package(std::string_view name) {
  std::unique_ptr<tZipRecord> package;
  // Reads the resource folder directly, whatever package folder is set, so the expected pictures
  // do not come through the view under test. The caller owns the package.
  LoadPackageFromFile(fs::path(QZ_RESOURCES_DIR) / name, package);
  return package;
}

// Points the package folder at the generated packages for one test.
struct PackageFolder {
  explicit PackageFolder(fs::path folder) { SetPicturePackageFolder(std::move(folder)); }
  // The folder is set outside any view and would carry over into later tests, so it is cleared
  // even when a test stops early.
  ~PackageFolder() { SetPicturePackageFolder({}); }
};

TEST(Pictures, StonesFromTheStonePackage) {
  const PackageFolder folder(QZ_RESOURCES_DIR);
  ViewFixture f(9);
  f.view.SetQiZiBackgroud(5);  // without DatMode nothing happens
  EXPECT_EQ(f.view.qiziValue, 3);
  EXPECT_TRUE(f.view.Pictures.blackimg.isNull());

  f.view.DatMode = true;
  f.view.SetQiZiBackgroud(5);
  const auto stones = Package(kStonePackageName);
  EXPECT_EQ(f.view.qiziValue, 5);
  EXPECT_EQ(f.view.Pictures.blackimg, PackagePicture(*stones, "hei5.png"));
  EXPECT_EQ(f.view.Pictures.whiteimg, PackagePicture(*stones, "bai5.png"));
  // The buffers point at the view's own pictures rather than holding copies.
  EXPECT_EQ(f.view.Pictures.BlackStoneBuffer, &f.view.Pictures.blackimg);
  EXPECT_EQ(f.view.Pictures.WhiteStoneBuffer, &f.view.Pictures.whiteimg);
  EXPECT_EQ(f.surface.redraws, 0);

  // A number the package lacks keeps the stones held.
  f.view.SetQiZiBackgroud(99);
  EXPECT_EQ(f.view.Pictures.blackimg, PackagePicture(*stones, "hei5.png"));
}

TEST(Pictures, TheBoardPictureFromTheBoardPackage) {
  const PackageFolder folder(QZ_RESOURCES_DIR);
  ViewFixture f(9);
  f.view.SetBoardBackgroud(3);
  EXPECT_EQ(f.view.BoardValue, 2);  // DatMode off: unchanged
  EXPECT_EQ(f.surface.marks, 0);

  f.view.DatMode = true;
  f.view.SetBoardBackgroud(3);
  EXPECT_EQ(f.view.BoardValue, 3);
  EXPECT_EQ(f.view.qipanBmp.size(), QSize(400, 400));
  // A new board picture marks the surface but does not ask for a redraw.
  EXPECT_EQ(f.surface.marks, 1);
  EXPECT_EQ(f.surface.redraws, 0);
  // The whole picture is stretched over the board: the mean colours agree.
  const auto boards = Package(kBoardPackageName);
  const QColor expected = Mean(*PackagePicture(*boards, "3.jpg"));
  const QColor shown = Mean(f.view.qipanBmp);
  // Scaling and the cut to whole numbers in Mean shift the averages slightly, hence the tolerance
  // of 3.
  EXPECT_NEAR(shown.red(), expected.red(), 3);
  EXPECT_NEAR(shown.green(), expected.green(), 3);
  EXPECT_NEAR(shown.blue(), expected.blue(), 3);
}

TEST(Pictures, AHostsBoardPictureIsStretchedOverTheBoard) {
  ViewFixture f(9);
  // One colour per corner shows a flipped, cropped or unevenly placed picture. The points read
  // below lie 10 pixels from the edges, well away from the seams at x = 150 and y = 100.
  QImage quarters(2, 2, QImage::Format_RGB32);
  quarters.setPixel(0, 0, qRgb(255, 0, 0));
  quarters.setPixel(1, 0, qRgb(0, 255, 0));
  quarters.setPixel(0, 1, qRgb(0, 0, 255));
  quarters.setPixel(1, 1, qRgb(255, 255, 0));
  f.view.SetControlSize(300, 200);
  f.view.SetBoardBackgroud(quarters);
  EXPECT_EQ(f.view.Pictures.FBoadBitmap, quarters);
  ASSERT_EQ(f.view.qipanBmp.size(), QSize(300, 200));
  EXPECT_EQ(f.view.qipanBmp.pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(f.view.qipanBmp.pixel(290, 10), qRgb(0, 255, 0));
  EXPECT_EQ(f.view.qipanBmp.pixel(10, 190), qRgb(0, 0, 255));
  EXPECT_EQ(f.view.qipanBmp.pixel(290, 190), qRgb(255, 255, 0));
  // The board is square and takes the shorter side: 200 over 10 cells gives 20. The picture itself
  // still fills all 300 x 200.
  EXPECT_FLOAT_EQ(f.view.realwidth, 200);
  EXPECT_FLOAT_EQ(f.view.stepSize, 20);

  // A view without size keeps the picture for later and draws nothing.
  vg_board::TvgWQBoard sizeless;
  sizeless.SetBoardBackgroud(quarters);
  EXPECT_EQ(sizeless.Pictures.FBoadBitmap, quarters);
  EXPECT_TRUE(sizeless.qipanBmp.isNull());
}

TEST(Pictures, MissingAndDamagedPackages) {
  test::TempFolder temp;
  // Declared after temp, so it is destroyed first and the setting is cleared before the directory
  // goes.
  const PackageFolder folder(temp.Path());
  ViewFixture f(9);
  f.view.DatMode = true;
  f.view.SetBoardBackgroud(4);
  f.view.SetQiZiBackgroud(4);
  EXPECT_EQ(f.view.BoardValue, 2);
  EXPECT_EQ(f.view.qiziValue, 3);

  // Board and stone pictures take a damaged package alike: nothing changes and nothing escapes.
  const std::string stones = ReadWholeFile(fs::path(QZ_RESOURCES_DIR) / kStonePackageName);
  const std::string damaged[] = {
      "no package at all",
      stones.substr(0, stones.size() / 2),                        // cut in the middle
      stones.substr(0, 100) + std::string(100, '\xFF') + stones.substr(200),  // blocks overwritten
  };
  for (const std::string& bytes : damaged) {
    // The three texts differ in length, so the size tells which one failed.
    SCOPED_TRACE(bytes.size());
    for (const std::string_view name : {kBoardPackageName, kStonePackageName})
      std::ofstream(temp / std::string(name), std::ios::binary) << bytes;
    EXPECT_NO_THROW(f.view.SetBoardBackgroud(4));
    EXPECT_NO_THROW(f.view.SetQiZiBackgroud(4));
    EXPECT_EQ(f.view.BoardValue, 4);  // the number is taken before the package is read
    // The stone number stays, unlike the board's, because no stone picture could be read.
    EXPECT_EQ(f.view.qiziValue, 3);
    EXPECT_TRUE(f.view.Pictures.blackimg.isNull());
  }
}

TEST(Pictures, LentStonePictures) {
  ViewFixture f(9);
  // The pixels are left unset, since only the addresses are compared and nothing is drawn.
  const QImage black(4, 4, QImage::Format_ARGB32);
  const QImage white(4, 4, QImage::Format_ARGB32);
  // White comes first. The view keeps the addresses it is given, so lent pictures must outlive
  // their use; setting a picture below switches back to the view's own.
  f.view.SetQiBuffer(&white, &black);
  EXPECT_EQ(f.view.Pictures.BlackStoneBuffer, &black);
  EXPECT_EQ(f.view.Pictures.WhiteStoneBuffer, &white);
  f.view.SetBlackQiziBackground(black);
  f.view.SetWhiteQiziBackground(white);
  EXPECT_EQ(f.view.Pictures.BlackStoneBuffer, &f.view.Pictures.blackimg);
  EXPECT_EQ(f.view.Pictures.WhiteStoneBuffer, &f.view.Pictures.whiteimg);
}

// Writes a solid picture of one colour.
void WritePicture(const fs::path& file, QRgb colour) {
  QImage picture(3, 3, QImage::Format_RGB32);
  picture.fill(colour);
  // A fatal assertion leaves only this function, so the calling test runs on after a failed save.
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
}

TEST(Pictures, FolderPictures) {
  test::TempFolder temp;
  WritePicture(temp / "hei2.png", qRgb(1, 2, 3));
  WritePicture(temp / "bai9.png", qRgb(4, 5, 6));
  WritePicture(temp / "warn1.png", qRgb(7, 8, 9));
  WritePicture(temp / "b-r.png", qRgb(10, 11, 12));
  ViewFixture f(9);
  // A known picture placed in the slots beforehand tells a kept slot from a replaced one.
  QImage held(1, 1, QImage::Format_RGB32);
  held.fill(qRgb(99, 99, 99));
  f.view.Pictures.BlackEMOBuffer[0] = held;
  f.view.Pictures.LightBuffers[0] = held;

  f.view.DrawType = 2;
  f.view.LoadEMOImg(temp.Path());  // only when drawing at the control's size
  EXPECT_EQ(f.view.Pictures.BlackEMOBuffer[0], held);
  f.view.DrawType = 1;
  f.view.LoadEMOImg(temp.Path());
  EXPECT_TRUE(f.view.Pictures.BlackEMOBuffer[0].isNull());  // missing: a new empty picture
  EXPECT_EQ(f.view.Pictures.BlackEMOBuffer[1].pixel(0, 0), qRgb(1, 2, 3));
  // Slots do not follow the file number by a fixed step: hei2 is in slot 1 but bai9 in slot 3.
  EXPECT_EQ(f.view.Pictures.WhiteEMOBuffer[3].pixel(0, 0), qRgb(4, 5, 6));

  f.view.LoadLightsImg(temp.Path());
  EXPECT_EQ(f.view.Pictures.Light(LightPicture::LightWhite), held);  // missing: kept
  EXPECT_EQ(f.view.Pictures.Light(LightPicture::BlackWithRed).pixel(0, 0), qRgb(10, 11, 12));

  // The three loaders treat a missing file differently: this one throws, the lights keep what they
  // held, and the EMO slots become empty. Nothing is rolled back, so warn1 stays loaded.
  EXPECT_THROW(f.view.LoadWarnImg(temp.Path()), BoardViewError);
  EXPECT_EQ(f.view.Pictures.WarnBuffer[0].pixel(0, 0), qRgb(7, 8, 9));  // loaded before the missing one
  EXPECT_TRUE(f.view.Pictures.WarnBuffer[1].isNull());
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

// A click block ends at the first tick, and the timer stops with it so that the next block is
// timed from its own start.
TEST(Timers, TheClickBlockTimerStopsAtItsTick) {
  test::ViewFixture f;
  // The test fires this timer by hand, so no real 500 milliseconds pass.
  ManualBoardTimer& timer = test::Manual(f.view.selfTimer);
  EXPECT_EQ(timer.Interval(), 500);
  f.view.CanClick = false;
  timer.SetEnabled(true);
  EXPECT_TRUE(timer.Fire());
  EXPECT_TRUE(f.view.CanClick);
  EXPECT_FALSE(timer.Enabled());
  // A stopped timer does not fire, so a new block lasts until the timer is enabled again.
  f.view.CanClick = false;
  EXPECT_FALSE(timer.Fire());
  EXPECT_FALSE(f.view.CanClick);
}

}  // namespace
}  // namespace qz
