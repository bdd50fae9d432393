// The preview board's behaviour: received moves, commands, the repetition policy it keeps apart
// from the board view's, the core it shares with the board view, and real records shown as the
// chooser shows them.
#include <type_traits>

#include "boardview/board_view.h"
#include "editor/chooser/preview/tests/preview_fixture.h"
#include "platform/tests/shared_data.h"
#include "record/sgf/sgf_import.h"
#include "record/testing/gnugo_games.h"
#include "tools/exercise_library/exercise_library.h"
#include "tools/exercise_library/record_bytes.h"

namespace qz::testing {
namespace {

// One type, two policies: both views are the shared core.
static_assert(std::is_base_of_v<BoardCore, vg_boards_fordead::TvgWQBoard>);
static_assert(std::is_base_of_v<BoardCore, vg_board::TvgWQBoard>);

TEST(PreviewBoard, ReceiveStepByWhereTheRecordStands) {
  struct Row {
    const char* name;
    const char* moves;  // loaded first; empty: a record without moves
    int steps;          // a GotoStep after loading; 0 none, 1 back to the starting position
    const char* received;
    int movesInLine;    // moves of the main line afterwards
    int lines;          // variation lines hanging from the first move afterwards
    int shapes;         // shapes stored
    std::uint8_t atE5;  // the rules board at E5 afterwards
  };
  const Row rows[] = {
      {"no current move: appended and shown", "", 0, "B[EE];", 1, 0, 1, 1},
      {"starting position: appended, the view stays", "B[CC];W[DD];", 1, "B[EE];", 3, 0, 1, 0},
      {"inside the line: a variation, shown", "B[CC];W[DD];", -4, "W[EE];", 2, 1, 1, 2},
      {"end of the main line: appended and shown", "B[CC];W[DD];", -5, "B[EE];", 3, 0, 1, 1},
      {"a move onto a stone still stores its shape", "B[CC];W[EE];", -5, "W[EE];", 3, 0, 1, 2},
      {"a pass stores no shape", "B[CC];W[DD];", -5, "B[WW];", 3, 0, 0, 0},
      {"a point off the board is refused", "B[CC];", -5, "B[ZZ];", 1, 0, 0, 0},
      {"no move text is refused", "B[CC];", -5, "hello", 1, 0, 0, 0},
      {"a blank text does nothing", "B[CC];", -5, "  ", 1, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PreviewFixture f(9);
    if (*row.moves) f.record.LoadFromString(row.moves);
    if (row.steps == 1) f.record.isOnInit = true;
    else if (row.steps) f.board.GotoStep(row.steps);
    f.board.ReceiveStep(row.received);
    EXPECT_EQ(f.record.Content().CurrentSub() ? f.record.Content().CurrentSub()->Count() : 0, row.movesInLine);
    const TStepNode* first = f.record.Content().CurrentSub() ? f.record.Content().CurrentSub()->HeadNode() : nullptr;
    EXPECT_EQ(first && first->SubSteps() ? first->SubSteps()->Count() : 0, row.lines);
    EXPECT_EQ(f.board.BoardShapeString().Count(), row.shapes);
    EXPECT_EQ(f.board.RulesBoard().At(4, 4), row.atE5);
  }
  // Without a record nothing happens.
  PreviewFixture f(9);
  f.board.pu = nullptr;
  f.board.ReceiveStep("B[EE];");
  EXPECT_EQ(f.board.BoardShapeString().Count(), 0);
}

TEST(PreviewBoard, StepsAndCapturesAreSentOut) {
  PreviewFixture f(9);
  f.record.LoadFromString("B[BA];W[AA];B[AB];");  // black captures A1 with the last move
  f.board.GotoStep(-4);
  f.sent.clear();
  f.board.GotoStep(-3);
  f.board.GotoStep(-3);
  // The replay reports the capture of white's stone ("22 W 1") before the position is shown.
  EXPECT_EQ(f.sent, (std::vector<std::string>{"1", "WHITED 1", "1", "99"}));
  EXPECT_EQ(f.board.CurrentDeadString, "A1;");
  EXPECT_EQ(f.board.BlackDead(), 0);
  EXPECT_EQ(f.board.WhiteDead(), 1);
}

TEST(PreviewBoard, RepetitionIsLookedUpInTheWholeListUnlikeTheView) {
  // The shapes stored, and the shape asked about; the answer of each view's policy.
  struct Row {
    std::vector<std::string> shapes;
    std::string asked;
    std::string preview;  // any entry, 1-based
    std::string view;     // only the entry two before the last, 0-based
  };
  const std::vector<Row> rows = {
      {{}, "A", "", ""},
      {{"A"}, "A", "OK 1", ""},
      {{"A", "B"}, "A", "OK 1", "OK 0"},
      {{"A", "B", "C"}, "A", "OK 1", ""},
      {{"A", "B", "A", "C"}, "A", "OK 1", "OK 2"},
      {{"A", "B", "C"}, "D", "", ""},
      {{"B", "A", "A"}, "A", "OK 2", "OK 1"},
  };
  for (const Row& row : rows) {
    PositionHistory preview(RepetitionPolicy::AnyEntryOneBased);
    PositionHistory view(RepetitionPolicy::SecondLast);
    for (const std::string& shape : row.shapes) {
      preview.Append(shape);
      view.Append(shape);
    }
    const auto answer = [](std::optional<int> index) { return index ? "OK " + std::to_string(*index) : std::string(); };
    EXPECT_EQ(answer(preview.FindRepetition(row.asked)), row.preview) << row.shapes.size() << " shapes, " << row.asked;
    EXPECT_EQ(answer(view.FindRepetition(row.asked)), row.view) << row.shapes.size() << " shapes, " << row.asked;
  }

  // Each view answers the rules board's question "6" with its own policy over the shapes its
  // received moves stored: the same moves, the same position, two answers.
  EnsurePreviewApplication();
  PreviewFixture preview(9);
  TAliasQipu viewRecord;
  vg_board::TvgWQBoard view(400, 400);
  view.SetBoardSize(9);
  viewRecord.BoardSize = 9;
  view.pu = &viewRecord;
  for (const char* move : {"B[CC];", "W[DD];", "B[EE];"}) {
    preview.board.ReceiveStep(move);
    view.ReceiveStep(move, false);
  }
  ASSERT_EQ(preview.board.getCurrentBoardShape(), view.getCurrentBoardShape());
  std::string previewAnswer = "6";
  std::string viewAnswer = "6";
  preview.board.HandleRulesMessage(previewAnswer);
  view.HandleRulesMessage(viewAnswer);
  EXPECT_EQ(previewAnswer, "OK 3");  // the position itself, stored as the third shape
  EXPECT_EQ(viewAnswer, "");
  // Navigation keeps the preview's list and rebuilds the view's.
  preview.board.GotoStep(-4);
  view.GotoStep(-4);
  EXPECT_EQ(preview.board.BoardShapeString().Count(), 3);
  EXPECT_EQ(view.BoardShapeString().Count(), 1);
}

// The final position of a real game file, replayed by both views through the shared core and
// drawn by the preview: each point's pixel is the stone GNU Go has there.
TEST(PreviewBoard, ARealGameShowsGnuGosPositionStoneForStone) {
  const auto data = test::FindSharedData("sgf/gnugo-games/kgs/2004-04-10-GnuGoCVS-inuyasha34.sgf");
  if (!data) GTEST_SKIP() << data.missing;
  const SgfImportResult game = ImportSgfFile(data.path);
  ASSERT_TRUE(game.error.empty()) << game.error;
  const int n = game.boardSize;

  PreviewFixture preview(n, 20 * (n + 1));
  preview.Show(game.recordText, 1);
  TAliasQipu viewRecord;
  viewRecord.BoardSize = n;
  vg_board::TvgWQBoard view(400, 400);
  view.SetBoardSize(n);
  view.pu = &viewRecord;
  view.LoadFromString(game.recordText);

  TSqureBoard engineBoard;
  try {
    test::GtpEngine engine = test::StartGnuGo();
    ASSERT_TRUE(engine.Send("loadsgf " + data.path.string()).ok);
    engineBoard = test::EngineBoard(engine, n);
  } catch (const std::exception& error) {
    GTEST_SKIP() << error.what();
  }
  const double cell = preview.board.Geometry().cell;
  int stones = 0;
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) {
      const std::uint8_t expected = engineBoard[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      ASSERT_EQ(preview.board.RulesBoard().At(c - 1, r - 1), expected) << c << "," << r;
      ASSERT_EQ(view.RulesBoard().At(c - 1, r - 1), expected) << c << "," << r;
      const QColor pixel = preview.At(c, r, -0.4 * cell, -0.4 * cell);
      EXPECT_EQ(Near(pixel, QColor(0, 0, 0), 10), expected == 1) << c << "," << r;
      EXPECT_EQ(Near(pixel, QColor(255, 255, 255), 10), expected == 2) << c << "," << r;
      stones += expected != 0 ? 1 : 0;
    }
  }
  EXPECT_GT(stones, 50);
}

// Records of the exercise library, shown as a thumbnail is: the line's first move first, then
// its end; move numbers count from the second move.
TEST(PreviewBoard, ExerciseLibraryRecordsShowAsThumbnails) {
  const std::vector<fixtures::FixtureExercise> exercises = fixtures::LibraryExercises();
  ASSERT_GE(exercises.size(), 3u);
  PreviewFixture f(19, 300);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(exercises[i].id);
    // One board serves every thumbnail of its cell.
    f.board.Clear();
    ASSERT_FALSE(f.record.LoadFromStream(fixtures::ExerciseRecordBytes(exercises[i])));
    f.board.SetBoardSize(f.record.BoardSize);
    f.board.SetWriteCount(true);
    f.board.SetContinueCount(true);
    f.board.CountStart = 1;
    f.board.GotoStep(-4);
    TAliasQipu expected;
    expected.LoadFromString(exercises[i].moves);
    expected.GotoStep(-4);
    const TStepNode* first = expected.CurrentStepNode();
    ASSERT_NE(first, nullptr);
    const double cell = f.board.Geometry().cell;
    const auto stonesShown = [&] {
      int count = 0;
      for (int r = 1; r <= 19; ++r)
        for (int c = 1; c <= 19; ++c) {
          const QColor pixel = f.At(c, r, -0.4 * cell, -0.4 * cell);
          count += Near(pixel, QColor(0, 0, 0), 10) || Near(pixel, QColor(255, 255, 255), 10) ? 1 : 0;
        }
      return count;
    };
    EXPECT_EQ(stonesShown(), 1);
    EXPECT_TRUE(Near(f.At(first->XValue(), first->YValue(), -0.4 * cell, -0.4 * cell), QColor(0, 0, 0), 10));
    f.board.GotoStep(-5);
    EXPECT_EQ(stonesShown(), 5);
    EXPECT_EQ(f.board.NumericBoard().NumberAt(first->XValue(), first->YValue()) - f.board.CountStart, 0);
  }
}

}  // namespace
}  // namespace qz::testing
