// A page of eight thumbnails of the generated exercise library, looked at pixel by pixel: every
// record's stones where the thumbnail says its points are, and a click handing over the very
// bytes of the record's package entry.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/chooser/common_utils.h"
#include "editor/chooser/local_exercise.h"
#include "editor/chooser/pages/preview_frame.h"
#include "editor/chooser/pages/single_board_preview.h"
#include "editor/chooser/pages/tests/pages_test_support.h"
#include "editor/chooser/preview/tests/preview_fixture.h"
#include "tools/exercise_library/exercise_library.h"

namespace qz {
namespace {

std::filesystem::path Library() { return std::filesystem::path(QZ_EXERCISE_LIBRARY_DIR) / "hwsy"; }

using testing::CountNear;
using testing::Near;

// The wood of the board pictures, near enough.
const QColor kBoardColour(0xDC, 0xB3, 0x5C);

// The point of the first move of an exercise's record text ("B[xy];…").
QPoint FirstMove(const std::string& moves) { return {BoardLetterToIndex(moves.at(2)), BoardLetterToIndex(moves.at(3))}; }

class LibraryPage : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetsApplication();
    TLocalExerciseManager::ReleaseInstance();
    package = &TLocalExerciseManager::GetInstance(Library() / fixtures::kHomeworkPackageName,
                                                  Library() / fixtures::kClassifyPackageName)
                   .GetZipRecord("tigao.dat");
    for (const fixtures::FixtureExercise& exercise : fixtures::LibraryExercises())
      if (exercise.package == "tigao.dat") {
        entries.push_back(exercise.entry);
        exercises.push_back(exercise);
      }
    ASSERT_EQ(entries.size(), 16u);
  }
  void TearDown() override {
    frame.reset();
    TLocalExerciseManager::ReleaseInstance();
  }

  const tZipRecord* package = nullptr;
  std::vector<std::string> entries;
  std::vector<fixtures::FixtureExercise> exercises;
  std::unique_ptr<TPreviewFrame> frame;
};

TEST_F(LibraryPage, EightThumbnailsShowTheirRecords) {
  // A new frame shows eight thumbnails a page on its initial grid.
  frame = std::make_unique<TPreviewFrame>();
  frame->show();
  frame->AddPreviewToFrame(package, &entries);
  EXPECT_EQ(frame->PageLabel(), "1/2");
  const std::vector<TSingleBoardPreview*> used = frame->UsedPreviews();
  ASSERT_EQ(used.size(), 8u);

  const QImage image = frame->grab().toImage();
  if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty())
    image.save(folder + "/preview_page.png");
  const QPoint area = frame->ThumbnailArea().topLeft();
  for (std::size_t i = 0; i < used.size(); ++i) {
    const TSingleBoardPreview& preview = *used[i];
    SCOPED_TRACE(preview.FileName());
    ASSERT_TRUE(preview.LoadError().empty()) << preview.LoadError();
    const QPoint origin = area + preview.pos();
    const TThumbnailParts parts = preview.Parts();
    // The board shows in the square; the square's frame stays black beyond a cropped board.
    const QRectF square = parts.clipSquare.translated(origin);
    EXPECT_GT(CountNear(image, square, kBoardColour, 80), square.width() * square.height() / 3);
    // The caption is written in white under the square.
    EXPECT_GT(CountNear(image, parts.caption.translated(origin), Qt::white, 30), 20);
    // At the record's start the first move's black stone stands on its point; the second move's
    // point beside it is still empty.
    const QPoint first = FirstMove(exercises[i].moves);
    // Probes a quarter cell off the centres, clear of the grid lines.
    const double quarter = (preview.PointCentre(2, 1).x() - preview.PointCentre(1, 1).x()) / 4;
    const auto at = [&](int c, int r) {
      return image.pixelColor((origin + preview.PointCentre(c, r) + QPointF(quarter, quarter)).toPoint());
    };
    EXPECT_TRUE(Near(at(first.x(), first.y()), Qt::black, 30));
    EXPECT_TRUE(Near(at(first.x() + 1, first.y()), kBoardColour, 80));
  }
}

TEST_F(LibraryPage, AClickHandsOverThePackageEntry) {
  frame = std::make_unique<TPreviewFrame>();
  std::vector<std::string> handed;
  frame->CallBack = [&](const std::string* stream) { handed.push_back(stream ? *stream : "<none>"); };
  frame->show();
  frame->AddPreviewToFrame(package, &entries, "tigao.dat`units.file`unit1-lesson1`");
  EXPECT_EQ(frame->Grid().columns, 3);
  EXPECT_EQ(frame->PageLabel(), "1/3");
  frame->img_rightArrowNormalClick();
  TSingleBoardPreview& eighth = *frame->UsedPreviews().at(1);
  EXPECT_EQ(eighth.BoardSequence(), "第 8 题");
  EXPECT_EQ(eighth.FileName(), "sh08.rec");
  EXPECT_EQ(eighth.FileSource(), "1");
  testing::ClickBoard(eighth);
  const std::optional<std::string> entry = ReadPackageEntry(package, "sh08", "test");
  ASSERT_TRUE(entry);
  EXPECT_EQ(handed, std::vector<std::string>{*entry});
  frame->ResetFrame();
}

TEST_F(LibraryPage, EntriesMissingFromThePackageAreLeftOut) {
  frame = std::make_unique<TPreviewFrame>();
  frame->show();
  // Entries are looked up by their text before the first "."; one without is taken whole.
  const std::vector<std::string> list{"sh01.rec", "nosuch.rec", "sh02", "sh03.rec.bak", ""};
  frame->AddPreviewToFrame(package, &list, "");
  EXPECT_EQ(frame->PageLabel(), "1/1");
  std::vector<std::string> shown;
  for (const TSingleBoardPreview* preview : frame->UsedPreviews())
    shown.push_back(preview->FileName() + " " + preview->BoardSequence());
  EXPECT_EQ(shown, (std::vector<std::string>{"sh01.rec 第 1 题", "sh02 第 3 题", "sh03.rec.bak 第 4 题"}));
  frame->ResetFrame();
}

}  // namespace
}  // namespace qz
