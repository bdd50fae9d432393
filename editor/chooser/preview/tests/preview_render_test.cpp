// What the preview board draws into its back buffer, probed pixel by pixel at the points'
// centres. Boards of 400 pixels with coordinates have cells of whole pixels, so probes are exact.
#include <QTemporaryDir>

#include "editor/chooser/preview/board_pictures.h"
#include "editor/chooser/preview/tests/preview_fixture.h"

namespace qz::testing {
namespace {

const QColor kPureBlack(0, 0, 0);
const QColor kPureWhite(255, 255, 255);
const QColor kPureBlue(0, 0, 255);
const QColor kPureRed(255, 0, 0);

bool Reddish(QColor c) { return c.red() > c.green() + 80 && c.red() > c.blue() + 80; }

TEST(PreviewRender, StonesCarryTheirNumbersLessCountStart) {
  PreviewFixture f(9);
  f.Show("B[CC];W[DC];B[EE];W[CD];", 1);
  const double cell = f.board.Geometry().cell;
  ASSERT_EQ(cell, 40);
  struct Row {
    int c, r;
    QColor stone;
    QColor text;
    bool numbered;  // move 1 shows no number with CountStart 1; moves 2..4 show 1..3
  };
  const Row rows[] = {
      {3, 3, kPureBlack, kPureWhite, false},
      {4, 3, kPureWhite, kPureBlack, true},
      {5, 5, kPureBlack, kPureWhite, true},
      {3, 4, kPureWhite, kPureBlack, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "point " << row.c << "," << row.r);
    EXPECT_TRUE(Near(f.At(row.c, row.r, -0.4 * cell, -0.4 * cell), row.stone, 10));
    const QRectF middle = f.board.Geometry().CellBox(row.c, row.r).adjusted(cell / 4, cell / 4, -cell / 4, -cell / 4);
    EXPECT_EQ(CountNear(f.Image(), middle, row.text, 60) > 0, row.numbered);
  }
  // An empty point keeps the board: no stone, no number.
  EXPECT_FALSE(Near(f.At(7, 5, -0.4 * cell, -0.4 * cell), kPureBlack, 60));
}

TEST(PreviewRender, ACapturedPointShowsNoNumber) {
  // White's D6 (move 2) is captured by move 7; its number stays on the number board.
  PreviewFixture f(9);
  f.Show("B[CF];W[DF];B[EF];W[AA];B[DE];W[AB];B[DG];", 0);
  ASSERT_EQ(f.board.NumericBoard().NumberAt(4, 6), 2);
  ASSERT_EQ(f.board.RulesBoard().At(3, 5), 0);
  // The captured point looks like an untouched inner point: the crossing lines and nothing more.
  const double cell = f.board.Geometry().cell;
  const auto dark = [&](int c, int r) {
    return CountNear(f.Image(), f.Cell(c, r).adjusted(cell / 5, cell / 5, -cell / 5, -cell / 5), kPureBlack, 90);
  };
  EXPECT_EQ(dark(4, 6), dark(6, 8));
  EXPECT_GT(dark(4, 6), 0);  // the grid is there
}

TEST(PreviewRender, NextMovesOfABranchingMoveGetRedDots) {
  for (const bool showBranch : {false, true}) {
    SCOPED_TRACE(showBranch ? "with IsShowBranch" : "without IsShowBranch");
    PreviewFixture f(9);
    f.Show("B[CC];W[DD];B[FF];", 0);
    f.board.GotoStep(-4);
    f.board.ReceiveStep("W[EE];");  // a variation after move 1
    f.board.SetIsShowBranch(showBranch);
    f.board.GotoStep(-2);           // back on move 1, which now branches
    f.board.refreshBoard();
    EXPECT_EQ(f.board.CurrentWritedStr, "DDEE");
    const double off = 0.22 * f.board.Geometry().cell;  // inside the dot, off the grid and star point
    for (const auto& [c, r] : {std::pair{4, 4}, std::pair{5, 5}}) EXPECT_EQ(Reddish(f.At(c, r, off, off)), showBranch);
    EXPECT_FALSE(Reddish(f.At(6, 6, off, off)));  // the move after the next one
  }
}

TEST(PreviewRender, CountingShowsAreasAndRemovedStonesUnderTheirSquares) {
  // Black holds columns A-B behind its wall on C, white columns H-J behind its wall on G; D-F
  // lie between them. The black stone on H5 and the white one on E5 are then marked dead.
  PreviewFixture f(9);
  std::string moves;
  for (char row = 'A'; row <= 'J'; ++row) {
    if (row == 'I') continue;
    moves += std::string("B[C") + row + "];W[G" + row + "];";
  }
  f.Show(moves + "B[HE];W[EE];", 0);
  f.board.SetBoardType(TAliasBoardType::taBTCalc);
  ASSERT_EQ(f.board.RemoveDead("H5"), 1001);
  ASSERT_EQ(f.board.RemoveDead("E5"), 1);
  const double cell = f.board.Geometry().cell;
  const double in = cell / 8;     // inside the half-cell square
  const double out = 0.4 * cell;  // outside it, still in the cell
  struct Row {
    const char* area;
    int c, r;
    double offset;
    QColor expected;
  };
  const Row rows[] = {
      {"10: black area", 1, 5, in, kPureBlack},
      {"20: white area", 9, 2, in, kPureWhite},
      {"80: removed black stone in the white area", 8, 5, in, kPureWhite},
      {"80: over the black stone picture", 8, 5, -out, kPureBlack},
      {"150: removed white stone in the neutral area", 5, 5, in, kPureRed},
      {"150: over the white stone picture", 5, 5, -out, kPureWhite},
  };
  for (const Row& row : rows) EXPECT_TRUE(Near(f.At(row.c, row.r, row.offset, row.offset), row.expected, 70)) << row.area;
  // 30, a neutral point, is left as it is.
  const QColor neutral = f.At(5, 2, in, in);
  EXPECT_FALSE(Near(neutral, kPureBlack, 70) || Near(neutral, kPureWhite, 70) || Near(neutral, kPureRed, 70));
}

TEST(PreviewRender, MarksTakeTheirColourFromThePoint) {
  struct Row {
    const char* marks;
    int c, r;
    double dx, dy;  // probe offset in cells
    QColor expected;
    bool drawn;
  };
  // Black stone on C3, white on E3, G3 empty.
  const Row rows[] = {
      {"0CC", 3, 3, 0.1, 0.1, kPureWhite, true},  // disc on a black stone: white
      {"0EC", 5, 3, 0.1, 0.1, kPureBlack, true},  // on a white stone: black
      {"0GC", 7, 3, 0.1, 0.1, kPureBlue, true},   // on an empty point: blue
      {"4GC", 7, 3, 0.2, 0.2, kPureBlue, true},   // square
      {"1GC", 7, 3, 0.1, 0.1, kPureBlue, true},   // triangle
      {"3GC", 7, 3, 0.15, 0.15, kPureBlue, true},  // diagonal cross
      {"1GCGD", 7, 3, 0.1, 0.1, kPureBlue, true},  // stray characters after an entry are ignored
      {"9GC", 7, 3, 0.1, 0.1, kPureBlue, false},   // no such kind: nothing
      {"0ZZ0GC", 7, 3, 0.1, 0.1, kPureBlue, true},  // an entry off the board is left out
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.marks);
    PreviewFixture f(9);
    f.Show("B[CC];W[EC];", 0);
    f.record.GetCurrentStep()->GraphStr = row.marks;
    f.board.refreshBoard();
    const double cell = f.board.Geometry().cell;
    EXPECT_EQ(Near(f.At(row.c, row.r, row.dx * cell, row.dy * cell), row.expected, 70), row.drawn);
  }
}

TEST(PreviewRender, ALetterLabelIsBlueOnAFaintWhiteCell) {
  PreviewFixture f(9);
  f.Show("B[CC];", 0);
  const QColor before = f.At(7, 3, -0.45 * 40, -0.45 * 40);
  f.record.GetCurrentStep()->GraphStr = "aGC";
  f.board.refreshBoard();
  const QColor after = f.At(7, 3, -0.45 * 40, -0.45 * 40);
  EXPECT_GT(after.lightness(), before.lightness());  // white at 0.2 over the board
  EXPECT_GT(CountNear(f.Image(), f.Cell(7, 3), kPureBlue, 90), 10);
}

TEST(PreviewRender, GridCoordinatesAndStarPointsFollowTheLayout) {
  struct Row {
    int n;
    bool showCor;
    float width;
    QPoint firstPoint;  // pixel of point (1, 1)
  };
  // Widths that give whole-pixel cells.
  const Row rows[] = {{9, true, 400, {40, 40}}, {9, false, 360, {20, 20}}, {19, true, 400, {20, 20}}, {13, false, 390, {15, 15}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.n << (row.showCor ? " lines with coordinates" : " lines without"));
    PreviewFixture f(row.n, row.width);
    f.board.SetShowCor(row.showCor);
    f.Show("", 0);
    f.board.refreshBoard();
    const QImage& image = f.Image();
    const double cell = f.board.Geometry().cell;
    EXPECT_EQ(f.board.Geometry().Centre(1, 1).toPoint(), row.firstPoint);
    EXPECT_TRUE(Near(image.pixelColor(row.firstPoint), kPureBlack, 110));  // the corner of the grid
    const QRectF outside(row.firstPoint.x() - cell / 2 + 2, row.firstPoint.y() - cell / 2 + 2, cell / 4, cell / 4);
    const QRectF labels(0, 0, row.firstPoint.x() + cell / 4, row.firstPoint.y() - 2);
    EXPECT_EQ(CountNear(image, labels, kPureBlack, 90) > 0, row.showCor);  // "A" above, "1" left
    if (!row.showCor) {
      EXPECT_EQ(CountNear(image, outside, kPureBlack, 90), 0);
    }
    // The first star point (4, 4) on 13 and 19 lines, (3, 3) on 9.
    const int star = row.n == 9 ? 3 : 4;
    EXPECT_TRUE(Near(f.At(star, star, cell / 20, cell / 20), kPureBlack, 60));
  }
}

TEST(PreviewRender, ShowCorAloneWaitsForTheNextBoardPictureAndHeightAloneKeepsTheBuffer) {
  PreviewFixture f(9);
  f.Show("B[CC];", 0);
  EXPECT_EQ(f.board.Geometry().cell, 40);
  f.board.SetShowCor(false);
  EXPECT_EQ(f.board.Geometry().cell, 40);
  f.board.refreshBoard();
  EXPECT_FLOAT_EQ(f.board.Geometry().cell, 400.0f / 9);

  f.board.SetControlSize(400, 300);
  f.board.GotoStep(0);
  f.board.refreshBoard();
  EXPECT_EQ(f.Image().size(), QSize(400, 400));
  f.board.SetControlSize(300, 300);
  f.board.refreshBoard();
  EXPECT_EQ(f.Image().size(), QSize(300, 300));
}

TEST(PreviewRender, ASnapshotCropsThreeCellsAroundTheStones) {
  // 19 lines on 380 pixels: cells of 20 pixels for the crop.
  struct Row {
    const char* moves;
    QRectF part;
  };
  const Row rows[] = {
      {"B[CC];W[FG];", QRectF(0, 0, 180, 200)},          // clipped at the top left
      {"B[QQ];W[RR];", QRectF(260, 260, 120, 120)},      // clipped at the bottom right
      {"B[KK];", QRectF(140, 140, 120, 120)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.moves);
    PreviewFixture f(19, 380);
    f.Show(row.moves, 0);
    EXPECT_EQ(f.board.SnapshotPart(), row.part);
    const QImage& shot = f.board.MakeASnapShot();
    ASSERT_EQ(shot.size(), QSize(380, 380));
    const QPoint corner = row.part.topLeft().toPoint();
    for (const QPoint& at : {QPoint(0, 0), QPoint(60, 60), QPoint(119, 119)})
      EXPECT_EQ(shot.pixelColor(at), f.Image().pixelColor(corner + at)) << at.x() << "," << at.y();
    EXPECT_EQ(shot.pixelColor(static_cast<int>(row.part.width()) + 1, 1).alpha(), 0);
  }
}

TEST(PreviewRender, MissingBoardPicturesAreToldOnceAndDrawnPlain) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  std::vector<std::string> told;
  const auto tell = [&told](const std::string& message) { told.push_back(message); };
  for (int thumbnail = 0; thumbnail < 2; ++thumbnail) {
    PreviewFixture f(9, 400, {empty.path().toStdString(), tell, {}});
    f.Show("B[CC];", 0);
    f.board.refreshBoard();
    EXPECT_TRUE(Near(f.At(2, 7, 7, 7), QColor::fromRgba(vg_boards_fordead::kPlainBoardColour), 2));
    EXPECT_TRUE(Near(f.At(2, 7), kPureBlack, 110));  // the grid is still drawn
    EXPECT_TRUE(Near(f.At(3, 3, 15, 15), kPureBlack, 10));
  }
  ASSERT_EQ(told.size(), 2u);  // board1.png at creation, board2.png as background: once each
  EXPECT_NE(told[0].find("board1.png"), std::string::npos);
  EXPECT_NE(told[1].find("board2.png"), std::string::npos);
}

TEST(PreviewRender, InstalledBoardPicturesAreTiledWithoutComplaint) {
  PreviewFixture f(19, 1200);
  f.Show("", 0);
  EXPECT_TRUE(f.messages.empty());
  EXPECT_FALSE(f.board.ChessBoardBmp().isNull());
  const QImage& image = f.Image();
  // The 512-pixel picture repeats: the same pixel one tile further along.
  EXPECT_EQ(image.pixelColor(3, 3), image.pixelColor(3 + 512, 3));
  EXPECT_NE(image.pixelColor(3, 3), QColor::fromRgba(vg_boards_fordead::kPlainBoardColour));
  // The second character of the stone type picks the picture: "weiqi/board4.png".
  const QImage fourth(QString::fromStdString(
      vg_boards_fordead::BoardPicturePath(f.board.ProgramFolderPath(), 4).string()));
  ASSERT_FALSE(fourth.isNull());
  const QColor second = image.pixelColor(3, 3);
  f.board.SetQiziType("34");
  EXPECT_EQ(f.Image().pixelColor(3, 3), second);  // the board picture is kept until it is rebuilt
  f.board.refreshBoard();
  EXPECT_EQ(f.Image().pixelColor(3, 3), fourth.pixelColor(3, 3));
  EXPECT_EQ(f.Image().pixelColor(3 + 512, 3), fourth.pixelColor(3, 3));
}

}  // namespace
}  // namespace qz::testing
