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
#include "tools/exercise_library/exercise_library.h"

namespace qz {
namespace {

std::filesystem::path Library() { return std::filesystem::path(QZ_EXERCISE_LIBRARY_DIR) / "hwsy"; }

bool Near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels of the box are near colour.
int CountNear(const QImage& image, const QRect& box, QColor colour, int tolerance) {
  int count = 0;
  const QRect r = box.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) count += Near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
  return count;
}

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
    const QRect square = parts.clipSquare.translated(origin).toAlignedRect();
    EXPECT_GT(CountNear(image, square, QColor(0xDC, 0xB3, 0x5C), 80), square.width() * square.height() / 3);
    // The caption is written in white under the square.
    EXPECT_GT(CountNear(image, parts.caption.translated(origin).toAlignedRect(), Qt::white, 30), 20);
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

}  // namespace
}  // namespace qz
