/*
 * Checks board pictures drawn from record text: the background file they need, the arguments they
 * refuse, the JSON job lists that request them and the stones they show. Tests that reach the disk
 * create a ShotFolder first, because board1.png and the pictures are named relative to the current
 * folder. LoadAllResources must run before a picture can be drawn, as it puts the background
 * there. The last test plays one game into both an engine and a record, draws the record and reads
 * the stones back from the pixels.
 */
#include "qipu_library/board_shots.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <random>
#include <tuple>
#include <string>

#include "boardview/board_geometry.h"
#include "record/tree/board_common.h"
#include "record/testing/gnugo_games.h"
#include "record/testing/gtp_engine.h"

namespace {

// A fresh current folder for each test: snapshots read and write "board1.png" there.
struct ShotFolder {
  // The name depends on the process alone, so tests of one run share it and leftovers must go
  // before the folder is made. The old current folder is noted before the switch, since the
  // destructor returns to it.
  ShotFolder() : path(std::filesystem::temp_directory_path() / ("qzqipu_shots_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    old = std::filesystem::current_path();
    std::filesystem::current_path(path);
    qz::qipu::EnsureGuiApplication();
  }
  // Leaves the folder before deleting it; the error code keeps a failed removal from throwing out
  // of the destructor.
  ~ShotFolder() {
    std::filesystem::current_path(old);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
  std::filesystem::path old;
};

// 0 empty, 1 black, 2 white: the colour a little off a point's centre (the centre itself lies
// on the grid lines). Wood is strongly coloured, stones are grey.
int StoneAt(const QImage& picture, const qz::BoardGeometry& geometry, int c, int r) {
  // With a cell of 20 pixels the probe lies 4 pixels right of and 4 below the centre, off the
  // lines but still inside a stone.
  const QPointF probe = geometry.Centre(c, r) + QPointF(geometry.cell, geometry.cell) * 0.2;
  const QColor colour = picture.pixelColor(static_cast<int>(probe.x()), static_cast<int>(probe.y()));
  if (colour.saturation() > 60) return 0;
  return colour.lightness() < 128 ? 1 : 2;
}

// Column 0 means a pass and is written with the point WW, so a black pass gives "B[WW];".
std::string MoveText(const qz::test::GameMove& move) {
  const char* colour = move.colour == 1 ? "B" : "W";
  if (move.column == 0) return std::string(colour) + "[WW];";
  return std::string(colour) + "[" + qz::BoardIndexToLetter(move.column) + qz::BoardIndexToLetter(move.row) + "];";
}

TEST(BoardShots, BackgroundIsWrittenOnceAndNeverReplaced) {
  const ShotFolder folder;
  ASSERT_TRUE(qz::qipu::LoadAllResources());
  const QImage board("board1.png");
  EXPECT_EQ(board.size(), QSize(150, 150));
  QImage own(150, 150, QImage::Format_RGB32);
  own.fill(Qt::red);
  // A plain red picture of the same size stands in for a user's own background; the second load
  // must leave it alone.
  ASSERT_TRUE(own.save("board1.png"));
  ASSERT_TRUE(qz::qipu::LoadAllResources());
  EXPECT_EQ(QImage("board1.png").pixelColor(5, 5), QColor(Qt::red));
}

TEST(BoardShots, RefusesWithoutBackgroundOrWithValuesOutOfRange) {
  const ShotFolder folder;
  ASSERT_TRUE(qz::qipu::LoadAllResources());
  EXPECT_FALSE(qz::qipu::RenderBoardShot("B[DD];", 0, 100, "a.png"));
  EXPECT_FALSE(qz::qipu::RenderBoardShot("B[DD];", 19, qz::qipu::kMaxPictureWidth + 1, "a.png"));
  EXPECT_FALSE(qz::qipu::RenderBoardShot("B[DD];", 19, 100, "no/such/folder/a.png"));
  std::filesystem::remove("board1.png");
  EXPECT_FALSE(qz::qipu::RenderBoardShot("B[DD];", 19, 100, "a.png"));
  EXPECT_FALSE(std::filesystem::exists("a.png"));
}

TEST(BoardShots, JobListsOfBadTextRunNothing) {
  const ShotFolder folder;
  EXPECT_EQ(qz::qipu::SaveBoardShotFromJsonStr("{\"qipu\": \"B[DD];\"}"), 0);
  // A well-formed array counts as success even if it holds no usable job: here a number, a string,
  // a numeric qipu and a fractional boardsize are passed over.
  EXPECT_EQ(qz::qipu::SaveBoardShotFromJsonStr("[1, \"x\", {\"qipu\": 3, \"boardsize\": 9, \"width\": 50, "
                                               "\"path\": \"a.png\"}, {\"qipu\": \"\", \"boardsize\": 9.5, "
                                               "\"width\": 50, \"path\": \"b.png\"}]"),
            1);
  EXPECT_EQ(qz::qipu::SaveBoardShotFromJsonStr("\xEF\xBB\xBF[]"), 1);
  EXPECT_FALSE(std::filesystem::exists("a.png"));
  EXPECT_FALSE(std::filesystem::exists("b.png"));
}

TEST(BoardShots, JobListKeepsOnlyJobsWithAllFourMembersOfTheirTypes) {
  // The first and last entries stay. The second lacks width, the third has boardsize as a string,
  // and the fourth has a width of 3e9, which does not fit a 32-bit int. The extra member x does no
  // harm.
  const auto jobs = qz::qipu::ReadJobList(
      "[{\"qipu\": \"B[DD];\", \"boardsize\": 9, \"width\": 50, \"path\": \"a.png\", \"x\": 1},"
      " {\"qipu\": \"B[DD];\", \"boardsize\": 9, \"path\": \"b.png\"},"
      " {\"qipu\": \"B[DD];\", \"boardsize\": \"9\", \"width\": 50, \"path\": \"c.png\"},"
      " {\"qipu\": \"B[DD];\", \"boardsize\": 9, \"width\": 3e9, \"path\": \"d.png\"},"
      " {\"qipu\": \"\", \"boardsize\": 25, \"width\": 9000, \"path\": \"e.png\"}]");
  ASSERT_TRUE(jobs);
  ASSERT_EQ(jobs->size(), 2U);
  EXPECT_EQ((*jobs)[0].path, "a.png");
  EXPECT_EQ((*jobs)[0].width, 50);
  // Out-of-range values are kept here and refused by the snapshot itself.
  EXPECT_EQ((*jobs)[1].boardSize, 25);
  for (const char* text : {"", "{}", "[", "null", "\"x\"", "[1,]"}) EXPECT_FALSE(qz::qipu::ReadJobList(text)) << text;
}

// A game with captures played against GNU Go; the snapshot of the record shows the engine's position.
TEST(BoardShots, SnapshotShowsTheEnginePosition) {
  const ShotFolder folder;
  qz::test::GtpEngine engine = qz::test::StartGnuGo();
  constexpr int kSide = 9;
  engine.Command("boardsize " + std::to_string(kSide));
  engine.Command("clear_board");
  // Black is GNU Go's choice, white a random legal move: black captures.
  std::mt19937 random(20);
  std::string record;
  for (int i = 0; i < 50; ++i) {
    const std::string vertex = engine.Command("genmove b");
    if (vertex == "resign") break;
    // Starts as a black pass; a vertex other than PASS overwrites column and row.
    qz::test::GameMove move{1, 0, 0};
    if (vertex != "PASS") std::tie(move.column, move.row) = qz::test::VertexPoint(vertex, kSide);
    record += MoveText(move);
    record += MoveText(qz::test::PlayRandomMove(engine, 2, kSide, random));
  }
  const int captured = std::stoi(engine.Command("captures black")) + std::stoi(engine.Command("captures white"));
  // Without a capture the game would not show that taken stones vanish from the picture.
  EXPECT_GT(captured, 0) << record;
  ASSERT_TRUE(qz::qipu::LoadAllResources());
  ASSERT_TRUE(qz::qipu::RenderBoardShot(record, kSide, 360, "game.png"));
  const QImage picture("game.png");
  ASSERT_EQ(picture.size(), QSize(360, 360));
  const qz::TSqureBoard expected = qz::test::EngineBoard(engine, kSide);
  // Must be built from the same picture size and board side as the snapshot, or the probes miss
  // their points.
  const qz::BoardGeometry geometry{qz::BoardGeometry::CellSize(360, 360, kSide, false), false};
  for (int r = 1; r <= kSide; ++r)
    for (int c = 1; c <= kSide; ++c)
      EXPECT_EQ(StoneAt(picture, geometry, c, r), expected[r - 1][c - 1]) << "point " << c << "," << r;
}

}  // namespace
