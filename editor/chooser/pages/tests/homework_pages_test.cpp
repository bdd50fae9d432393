// The preview pages in the homework modes, driven as a homework host drives them: homework
// lists with the save, submit and empty buttons, a platform homework set drawn from record
// text, a work series, the history names and the disabled thumbnails.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "editor/chooser/homework_types.h"
#include "editor/chooser/pages/preview_art.h"
#include "editor/chooser/pages/preview_frame.h"
#include "editor/chooser/pages/single_board_preview.h"
#include "editor/chooser/pages/tests/pages_test_support.h"
#include "editor/chooser/preview/tests/preview_fixture.h"

namespace qz {
namespace {

using testing::Near;
using testing::RecordBytes;

// Each test gets a new frame whose outgoing messages pile up in one list. Tests run in sequence on
// the same frame, so later checks of that list still contain the earlier messages.
class HomeworkPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // A widget cannot be constructed before the application object exists, so this has to come
    // first.
    testing::EnsureWidgetsApplication();
    frame = std::make_unique<TPreviewFrame>();
    frame->OnSendOut = [this](std::string& msg) { sent.push_back(msg); };
    frame->show();
  }
  // The grid is shared by every frame: leave it as a new program finds it.
  void TearDown() override { frame->ResetFrame(); }

  // The colour a quarter cell off the centre of a point of a thumbnail, as the frame shows it.
  QColor At(const TSingleBoardPreview& preview, int c, int r) const {
    // The picture is of the whole frame, while a point's centre is measured inside its thumbnail.
    // The thumbnail area's corner and the thumbnail's position are therefore both added before a
    // pixel is read.
    const QImage image = frame->grab().toImage();
    // Taken from the spacing of two neighbouring points, so the probe stays inside the stone
    // whatever scale the board is drawn at.
    const double quarter = (preview.PointCentre(2, 1).x() - preview.PointCentre(1, 1).x()) / 4;
    const QPointF origin = frame->ThumbnailArea().topLeft() + preview.pos();
    return image.pixelColor((origin + preview.PointCentre(c, r) + QPointF(quarter, quarter)).toPoint());
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const TSingleBoardPreview* preview : frame->UsedPreviews()) captions.push_back(preview->BoardSequence());
    return captions;
  }

  std::unique_ptr<TPreviewFrame> frame;
  std::vector<std::string> sent;
};

TEST_F(HomeworkPages, AHomeworkListShowsItsButtonsAndTitlesInsteadOfThePageControl) {
  TKeyedList<std::string> list;
  // A key is the source, a "|" and the file name; the value holds the record's bytes. The key here
  // splits into "1" and everything after the bar.
  list.Add("1|《围棋入门》->第一课`a.rec", RecordBytes("B[DD];W[DE];"));
  list.Add("3|pkg.dat`b.rec", RecordBytes("B[PD];"));
  list.Add("1|", RecordBytes("B[QQ];"));
  list.Add("1|empty", "");
  // Six more make ten entries. The one without bytes still counts towards the total and keeps its
  // place in the numbering.
  for (int i = 0; i < 6; ++i) list.Add("1|more" + std::to_string(i), RecordBytes("B[CC];"));
  frame->AddPreviewToFrame(&list, true);
  EXPECT_EQ(frame->UseMode(), TPuLoadModeEnum::lmLocalExerciseStream);
  EXPECT_TRUE(frame->HomeworkButtonsVisible());
  EXPECT_TRUE(frame->HomeworkButtonsEnabled());
  EXPECT_FALSE(frame->PageControlVisible());
  // The grid the reset left, 4 x 2: ten records make two pages; the empty one is left out.
  EXPECT_EQ(frame->Grid().columns, 4);
  EXPECT_EQ(frame->TotalPage(), 2);
  // Eight slots cover entries 1 to 8, and the fourth has no bytes, which leaves seven thumbnails.
  ASSERT_EQ(frame->UsedPreviews().size(), 7u);
  const std::vector<std::string> captions = Captions();
  // The caption drops the book brackets, turns "->" into a space and ends before the backtick. An
  // entry with no name, like the third, falls back to its number in the list.
  EXPECT_EQ(captions[0], "围棋入门 第一课");
  EXPECT_EQ(captions[1], "pkg.dat");
  EXPECT_EQ(captions[2], "第 3 题");
  const TSingleBoardPreview& first = *frame->UsedPreviews()[0];
  EXPECT_EQ(first.FileSource(), "1");
  EXPECT_EQ(first.FileName(), "《围棋入门》->第一课`a.rec");
  EXPECT_EQ(first.PreviewType(), TPreviewTypeEnum::tpHistory);
  EXPECT_TRUE(first.OperateIconVisible());
  // Letters count from 1, so B[DD] stands on (4, 4).
  EXPECT_TRUE(Near(At(first, 4, 4), Qt::black, 40));
  // Saves a picture for viewing only when the variable is set; no check depends on it.
  if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty())
    frame->grab().save(folder + "/homework_page.png");

  // The page's records as a host deletes them, after the question was answered OK.
  testing::QuestionBoxScript questions;
  // Answers are used up in order: the first click is refused and returns nothing, the second is
  // accepted and returns the works.
  questions.answers = {false, true};
  EXPECT_TRUE(frame->img_deleteallClick().empty());
  const std::vector<std::string> works = frame->img_deleteallClick();
  ASSERT_EQ(works.size(), 7u);
  // The parts come back in the opposite order to the list key: file name first, then the source.
  // Only the seven records on the page are returned, not the nine in the list that have bytes.
  EXPECT_EQ(works[0], "《围棋入门》->第一课`a.rec|1");
  EXPECT_EQ(questions.asked.back(), std::string("平台提示: ") + TPreviewFrame::kDeleteAllQuestion);

  const TKeyedList<std::string> none;
  frame->AddPreviewToFrame(&none, true);
  // An empty list still selects the homework layout, so the buttons stay in view but cannot be
  // used.
  EXPECT_TRUE(frame->HomeworkButtonsVisible());
  EXPECT_FALSE(frame->HomeworkButtonsEnabled());
  EXPECT_EQ(frame->PageLabel(), "1/0");

  // Without the buttons the records are observed: named by their list text, on the observe card.
  frame->AddPreviewToFrame(&list, false);
  EXPECT_EQ(frame->UseMode(), TPuLoadModeEnum::lmHistoryExerciseStream);
  EXPECT_FALSE(frame->HomeworkButtonsVisible());
  // In this mode the key is not split, so the source prefix stays in the file name, and the
  // caption is the number even though the key holds a title.
  EXPECT_EQ(frame->UsedPreviews()[0]->FileName(), "1|《围棋入门》->第一课`a.rec");
  EXPECT_EQ(frame->UsedPreviews()[0]->PreviewType(), TPreviewTypeEnum::tpInVisible);
  EXPECT_EQ(frame->UsedPreviews()[0]->BoardSequence(), "第 1 题");
}

TEST_F(HomeworkPages, SaveSubmitAndAddButtons) {
  // Both recorders install themselves as the box presenters when constructed, so they must exist
  // before the first click.
  testing::InfoBoxRecorder infos;
  testing::QuestionBoxScript questions;
  frame->img_saveClick();
  EXPECT_EQ(infos.boxes, std::vector<std::string>{"平台提示: 本期题目已保存至本地，请在未提交作业中查看"});

  questions.answers = {false, true};
  frame->img_submitClick();
  // A refused question must send nothing; only the second, accepted click reaches the host.
  EXPECT_TRUE(sent.empty());
  frame->img_submitClick();
  EXPECT_EQ(sent, std::vector<std::string>{"submit"});
  EXPECT_EQ(questions.asked.at(0), "平台提示: 该作业提交之后将无法修改，您确认要提交吗？");

  TKeyedList<std::string> list;
  list.Add("1|a", RecordBytes("B[DD];"));
  frame->AddPreviewToFrame(&list, true);
  frame->img_addPuClick();
  // Adding a record leaves the page: the list just shown is dropped and the frame is back in its
  // uninitialised state.
  EXPECT_FALSE(frame->IsInitialized());
  EXPECT_FALSE(frame->HomeworkButtonsVisible());
  EXPECT_TRUE(frame->UsedPreviews().empty());
  frame->img_addCustomedPuClick();
  EXPECT_EQ(sent, (std::vector<std::string>{"submit", "prepare", "addlocal"}));
}

TEST_F(HomeworkPages, APlatformHomeworkDrawsEachQuestionFromItsRecordText) {
  // Only the first and last of the ten questions get text. The first page still fills all eight
  // slots, because here a question without a record keeps its thumbnail.
  TPlatHomework homework(10);
  homework.SetQuestion(0, "B[DD];W[QQ];");
  homework.SetQuestion(9, "B[KK];");
  frame->AddPreviewToFrame(&homework);
  EXPECT_EQ(frame->UseMode(), TPuLoadModeEnum::lmLoadPlatformHomework);
  EXPECT_EQ(frame->PageLabel(), "1/2");
  ASSERT_EQ(frame->UsedPreviews().size(), 8u);
  // The reference is used again after paging and after the reset, which relies on the frame
  // keeping its thumbnail objects and refilling them.
  TSingleBoardPreview& first = *frame->UsedPreviews()[0];
  EXPECT_EQ(first.FileName(), "0");
  EXPECT_EQ(first.PreviewType(), TPreviewTypeEnum::tpCheckPlatformHomework);
  EXPECT_FALSE(first.OperateIconVisible());
  EXPECT_EQ(first.PuData(), "B[DD];W[QQ];");
  EXPECT_TRUE(first.StreamData().empty());
  // Record text names no board size: the record is drawn on 19 lines, at its start.
  EXPECT_TRUE(Near(At(first, 4, 4), Qt::black, 40));
  // Board letters skip I, which makes Q the 16th. White's reply at (16, 16) must not show, since
  // only the first move has been played.
  EXPECT_FALSE(Near(At(first, 16, 16), Qt::white, 40));
  std::vector<std::string> messages;
  first.OnSendOut = [&](const std::string*, std::string& msg) { messages.push_back(msg); };
  first.BoardImageClick();
  // The number in the message is the thumbnail's file name, the question's index counted from 0.
  EXPECT_EQ(messages, std::vector<std::string>{"HomeworkBoard 0"});

  frame->img_rightArrowNormalClick();
  ASSERT_EQ(frame->UsedPreviews().size(), 2u);
  // The second slot of page two is index 8 + 1 = 9. The file name keeps that index, while the
  // caption counts from 1 and says 10.
  EXPECT_EQ(frame->UsedPreviews()[1]->FileName(), "9");
  EXPECT_EQ(frame->UsedPreviews()[1]->BoardSequence(), "第 10 题");
  // A reset forgets the record text.
  frame->ResetFrame();
  EXPECT_TRUE(first.PuData().empty());
}

TEST_F(HomeworkPages, AWorkSeriesShowsItsHomeworkItemsThatHoldARecord) {
  THistoryWorkSeries series;
  // The series takes ownership of each work; it is found again later by its id.
  const auto add = [&](const std::string& id, const std::string& file, std::string bytes) {
    auto work = std::make_unique<TSingleHomeWork>();
    work->WorkID = id;
    work->FileName = file;
    work->FileSource = "2";
    work->DataStream = std::move(bytes);
    series.AddHomework(std::move(work));
  };
  add("w1", "a.rec", RecordBytes("B[DD];"));
  add("w2", "b.rec", "");
  add("w3", "c.rec", RecordBytes("B[EE];W[DD];"));
  frame->AddPreviewToFrame(&series);
  EXPECT_EQ(frame->UseMode(), TPuLoadModeEnum::lmLoadCollectedWork);
  ASSERT_EQ(frame->UsedPreviews().size(), 2u);
  // Named for its place in the series: w2 has no bytes and is skipped, so w3 sits in the second
  // slot but keeps the number 3.
  const TSingleBoardPreview& third = *frame->UsedPreviews()[1];
  EXPECT_EQ(third.FileName(), "c.rec");
  EXPECT_EQ(third.FileSource(), "2");
  EXPECT_EQ(third.BoardSequence(), "第 3 题");
  EXPECT_EQ(third.StreamData(), series.GetHomework("w3")->DataStream);
  EXPECT_TRUE(Near(At(third, 5, 5), Qt::black, 40));
}

TEST_F(HomeworkPages, HistoryNamesAndDisabledThumbnails) {
  THistoryWorkSeries history;
  THomeworkList historyList;
  const auto add = [&](const std::string& id, const std::string& package, const std::string& file,
                       const std::string& source) {
    auto work = std::make_unique<TSingleHomeWork>();
    work->WorkID = id;
    work->PackageName = package;
    work->FileName = file;
    work->FileSource = source;
    // The plain pointer must be taken before the move empties the owner. The list only borrows the
    // work, which the history keeps alive.
    TSingleHomeWork* kept = work.get();
    history.AddHomework(std::move(work));
    historyList.Add(id, kept);
  };
  add("w1", "tigao.dat", " a.rec ", "1");
  add("w2", "other.dat", "b.rec", "3");
  add("w3", "tigao.dat", "c.rec", "2");

  tZipRecord package;
  // No entries are needed: this call is only about which history names are collected.
  const std::vector<std::string> entries;
  frame->AddPreviewToFrame(&package, &entries, &historyList, "tigao.dat`list.txt``");
  // The text before the first backtick picks the package, so w2 from the other package is missing.
  // Blanks around " a.rec " are trimmed.
  EXPECT_EQ(frame->TotalHistoryWorkNameList(), (std::vector<std::string>{"a.rec", "c.rec"}));

  TKeyedList<std::string> streams;
  for (int i = 1; i <= 8; ++i) streams.Add("pkg`r" + std::to_string(i), RecordBytes("B[DD];"));
  frame->AddPreviewToFrame(&historyList, &streams, TPuLoadModeEnum::lmClassifyStream);
  // This list holds work ids instead of file names, and w3, the work with source "2", is not in
  // it.
  EXPECT_EQ(frame->TotalHistoryClassifyName(), "w1 w2");
  // Sequence 7 on a 3 x 2 grid is the second slot.
  frame->DisableTheSpecialPreview(7);
  // Six slots make a page, and 7 mod 6 = 1, the slot holding r2 on the first page. Its name is
  // appended to the history.
  EXPECT_EQ(frame->TotalHistoryClassifyName(), "w1 w2 pkg`r2");
  const TSingleBoardPreview& second = *frame->Previews()[1];
  EXPECT_EQ(second.PreviewType(), TPreviewTypeEnum::tpDisable);
  EXPECT_TRUE(second.OperateIconVisible());
  frame->DisableTheSpecialPreview(-1);
  // A negative sequence matches no slot and changes nothing.
  EXPECT_EQ(frame->TotalHistoryClassifyName(), "w1 w2 pkg`r2");

  TKeyedList<std::string> homework;
  homework.Add("1|h.rec", RecordBytes("B[DD];"));
  frame->AddPreviewToFrame(&homework, true);
  frame->DisableTheSpecialPreview(0);
  // In homework mode the disabled record's file name goes to the work names instead, after those
  // gathered by the first call, which outlast the later lists.
  EXPECT_EQ(frame->TotalHistoryWorkNameList(), (std::vector<std::string>{"a.rec", "c.rec", "h.rec"}));
}

TEST(HomeworkThumbnail, StepsArePlayedAfterTheRecordAndASevenLineRecordIsDrawnOnNineteen) {
  testing::EnsureWidgetsApplication();
  const TPreviewArt& art = PreviewArt();
  // The stones are passed white first, then black.
  TSingleBoardPreview preview(nullptr, &art.whiteStone, &art.blackStone, art.backHead);
  preview.DrawSinglePreview(0, 0, 338, 386, {});
  const std::string bytes = RecordBytes("B[BB];W[CC];", 7);
  preview.loadPuFromStream(bytes, "B[QQ];W[PQ];", true);
  ASSERT_TRUE(preview.LoadError().empty()) << preview.LoadError();
  // The extra steps affect only the drawing; the stored bytes remain the record as given.
  EXPECT_EQ(preview.StreamData(), bytes);
  // The thumbnail itself is grabbed here, so point centres need no frame offset.
  const QImage image = preview.grab().toImage();
  if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty())
    image.save(folder + "/homework_thumbnail.png");
  const double quarter = (preview.PointCentre(2, 1).x() - preview.PointCentre(1, 1).x()) / 4;
  const auto at = [&](int c, int r) {
    return image.pixelColor((preview.PointCentre(c, r) + QPointF(quarter, quarter)).toPoint());
  };
  // The steps lie beyond seven lines: only a 19-line board holds them; the end of the line shows
  // (the whole board, as asked: the crop follows the record's own stones).
  EXPECT_TRUE(Near(at(2, 2), Qt::black, 40));
  EXPECT_TRUE(Near(at(3, 3), Qt::white, 40));
  // The first step, B[QQ], is at (16, 16), and W[PQ] is one column to its left at (15, 16). The
  // record's own stones are at (2, 2) and (3, 3), so all four show only if the steps follow the
  // record.
  EXPECT_TRUE(Near(at(16, 16), Qt::black, 40));
  EXPECT_TRUE(Near(at(15, 16), Qt::white, 40));
}

}  // namespace
}  // namespace qz
