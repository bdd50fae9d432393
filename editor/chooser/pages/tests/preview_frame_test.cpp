// The preview pages as the record chooser uses them: paging, the page label and go-to box,
// clicks handing over a record's bytes, resets and records that cannot be read.
#include "editor/chooser/pages/preview_frame.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "editor/chooser/pages/single_board_preview.h"
#include "editor/chooser/pages/tests/pages_test_support.h"

namespace qz {
namespace {

using testing::ClickBoard;
using testing::InfoBoxRecorder;
using testing::RecordBytes;

// Record text of alternating moves, black first, at (column, row) points counted from 1.
std::string Moves(std::initializer_list<std::pair<int, int>> points) {
  std::string text;
  bool black = true;
  for (const auto& [x, y] : points) {
    text += std::string(black ? "B[" : "W[") + BoardIndexToLetter(x) + BoardIndexToLetter(y) + "];";
    black = !black;
  }
  return text;
}

// A record with one black and one white stone, different for each n.
std::string NumberedRecord(int n) {
  return RecordBytes(Moves({{4 + n % 10, 4}, {4 + n % 10, 5}}));
}

// n classified record streams keyed "k1", "k2", ...
TKeyedList<std::string> Streams(int n) {
  TKeyedList<std::string> list;
  for (int i = 1; i <= n; ++i) list.Add("k" + std::to_string(i), NumberedRecord(i));
  return list;
}

std::vector<std::string> Captions(const TPreviewFrame& frame) {
  std::vector<std::string> captions;
  for (const TSingleBoardPreview* preview : frame.UsedPreviews()) captions.push_back(preview->BoardSequence());
  return captions;
}

class PreviewFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetsApplication();
    frame = std::make_unique<TPreviewFrame>();
    frame->CallBack = [this](const std::string* stream) { handed.push_back(stream ? *stream : "<none>"); };
    frame->OnSendOut = [this](std::string& msg) { sent.push_back(msg); };
    frame->show();
  }
  // The grid is shared by every frame: leave it as a new program finds it.
  void TearDown() override { frame->ResetFrame(); }

  void ShowStreams(const TKeyedList<std::string>& list) {
    frame->AddPreviewToFrame(&list, TPuLoadModeEnum::lmClassifyStream);
  }

  std::unique_ptr<TPreviewFrame> frame;
  std::vector<std::string> handed;
  std::vector<std::string> sent;
};

TEST_F(PreviewFrameTest, SevenRecordsMakeTwoPages) {
  const TKeyedList<std::string> list = Streams(7);
  ShowStreams(list);
  EXPECT_EQ(frame->UseMode(), TPuLoadModeEnum::lmClassifyStream);
  EXPECT_EQ(frame->Grid().columns, 3);
  EXPECT_TRUE(frame->PageControlVisible());
  EXPECT_EQ(frame->PageLabel(), "1/2");
  EXPECT_EQ(Captions(*frame), (std::vector<std::string>{"第 1 题", "第 2 题", "第 3 题", "第 4 题", "第 5 题", "第 6 题"}));
  EXPECT_FALSE(frame->LeftArrowEnabled());
  EXPECT_TRUE(frame->RightArrowEnabled());
  const QPoint firstSlot = frame->UsedPreviews().front()->pos();
  // The fourth thumbnail starts the second row under the first.
  EXPECT_EQ(frame->UsedPreviews()[3]->x(), firstSlot.x());
  EXPECT_GT(frame->UsedPreviews()[3]->y(), firstSlot.y() + frame->UsedPreviews()[0]->height() - 1);

  frame->img_rightArrowNormalClick();
  EXPECT_EQ(frame->PageLabel(), "2/2");
  ASSERT_EQ(Captions(*frame), std::vector<std::string>{"第 7 题"});
  const TSingleBoardPreview& seventh = *frame->UsedPreviews().front();
  EXPECT_EQ(seventh.pos(), firstSlot);
  EXPECT_EQ(seventh.FileName(), "k7");
  EXPECT_EQ(seventh.FileSource(), "3");
  EXPECT_EQ(seventh.StreamData(), list.Value(6));
  EXPECT_TRUE(frame->LeftArrowEnabled());
  EXPECT_FALSE(frame->RightArrowEnabled());

  frame->img_rightArrowNormalClick();  // on the last page: stays
  EXPECT_EQ(frame->CurrentPage(), 1);
  EXPECT_EQ(frame->UsedPreviews().size(), 1u);

  frame->img_leftArrowNormalClick();
  EXPECT_EQ(frame->PageLabel(), "1/2");
  EXPECT_EQ(frame->UsedPreviews().size(), 6u);
  frame->img_leftArrowNormalClick();  // on the first page: stays
  EXPECT_EQ(frame->CurrentPage(), 0);
}

TEST_F(PreviewFrameTest, AResizeLaysThePageOutAgain) {
  const TKeyedList<std::string> list = Streams(7);
  ShowStreams(list);
  frame->img_rightArrowNormalClick();
  frame->resize(1085, 737);
  // The same page, its thumbnails in the grid of the larger area with their records.
  EXPECT_EQ(frame->CurrentPage(), 1);
  ASSERT_EQ(frame->UsedPreviews().size(), 1u);
  const TPageGrid grid = PageGrid(985, 697, 3, 2);
  const TSingleBoardPreview& seventh = *frame->UsedPreviews()[0];
  EXPECT_EQ(seventh.geometry(), QRectF(grid.SlotPosition(0), QSizeF(grid.viewWid, grid.viewHei)).toRect());
  EXPECT_EQ(seventh.StreamData(), list.Value(6));
  // The record's window (lines 8-14 by 1-8, m = 7) is laid out for the new square.
  EXPECT_NEAR(seventh.BoardPlacement().width() / seventh.Parts().clipSquare.width(), 18.0 / 7, 1e-9);
}

TEST_F(PreviewFrameTest, NoRecordsLeaveTheArrowsAsTheyWere) {
  const TKeyedList<std::string> seven = Streams(7);
  ShowStreams(seven);
  const TKeyedList<std::string> none;
  ShowStreams(none);
  EXPECT_EQ(frame->PageLabel(), "1/0");
  EXPECT_TRUE(frame->UsedPreviews().empty());
  EXPECT_FALSE(frame->LeftArrowEnabled());
  EXPECT_TRUE(frame->RightArrowEnabled());
  frame->img_rightArrowNormalClick();
  EXPECT_EQ(frame->CurrentPage(), 0);
}

TEST_F(PreviewFrameTest, EmptyStreamsAreLeftOutWithoutGaps) {
  TKeyedList<std::string> list;
  list.Add("a", NumberedRecord(1));
  list.Add("b", "");
  list.Add("c", NumberedRecord(3));
  ShowStreams(list);
  EXPECT_EQ(Captions(*frame), (std::vector<std::string>{"第 1 题", "第 3 题"}));
  EXPECT_EQ(frame->UsedPreviews()[1], frame->Previews()[1]);  // the second slot, not the third
  EXPECT_EQ(frame->UsedPreviews()[1]->FileName(), "c");
}

TEST_F(PreviewFrameTest, GoToPage) {
  struct Row {
    const char* typed;
    int page;      // 0-based page afterwards
    bool warned;   // the digit warning was shown
  };
  const Row rows[] = {
      {"2", 1, false},  {" 2 ", 1, false}, {"1", 0, false}, {"3", 0, false},   {"0", 0, false},
      {"a1", 0, true},  {"", 0, true},     {"-1", 0, true}, {"2.0", 0, true}, {"99999999999", 0, false},
  };
  const TKeyedList<std::string> list = Streams(7);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("typed \"") + row.typed + "\"");
    ShowStreams(list);
    InfoBoxRecorder boxes;
    frame->PageGoEdit().setText(QString::fromUtf8(row.typed));
    frame->btn_goClick();
    EXPECT_EQ(frame->CurrentPage(), row.page);
    EXPECT_EQ(frame->PageLabel(), QString("%1/2").arg(row.page + 1));
    EXPECT_EQ(frame->UsedPreviews().size(), row.page == 0 ? 6u : 1u);
    EXPECT_EQ(boxes.boxes, row.warned ? std::vector<std::string>{"平台提示: 请输入合法的数字！"}
                                      : std::vector<std::string>{});
  }
}

TEST_F(PreviewFrameTest, AClickHandsTheThumbnailsRecordToTheCallback) {
  const TKeyedList<std::string> list = Streams(7);
  ShowStreams(list);
  ClickBoard(*frame->UsedPreviews()[4]);
  EXPECT_EQ(handed, std::vector<std::string>{list.Value(4)});

  // "全选" clicks the hidden operate icons: the chooser's thumbnails send nothing to act on.
  frame->btn_selectallClick();
  EXPECT_EQ(handed.size(), 1u);

  // A failing receiver does not reach the thumbnail or the frame.
  frame->CallBack = [](const std::string*) { throw std::runtime_error("receiver failed"); };
  EXPECT_NO_THROW(ClickBoard(*frame->UsedPreviews()[0]));
}

TEST_F(PreviewFrameTest, ResetAndRefillReplacesTheRecords) {
  const TKeyedList<std::string> first = Streams(7);
  ShowStreams(first);
  frame->BackPress();
  EXPECT_EQ(sent, std::vector<std::string>{"close"});
  EXPECT_FALSE(frame->IsInitialized());
  EXPECT_EQ(frame->UseMode(), TPuLoadModeEnum::lmNone);
  EXPECT_EQ(frame->Grid().columns, 4);
  EXPECT_TRUE(frame->UsedPreviews().empty());
  EXPECT_FALSE(frame->PageControlVisible());
  for (const TSingleBoardPreview* preview : frame->Previews()) EXPECT_TRUE(preview->StreamData().empty());

  TKeyedList<std::string> second;
  second.Add("new", RecordBytes(Moves({{16, 16}, {16, 15}, {15, 16}})));
  ShowStreams(second);
  ASSERT_EQ(frame->UsedPreviews().size(), 1u);
  EXPECT_EQ(frame->UsedPreviews()[0]->StreamData(), second.Value(0));
  ClickBoard(*frame->UsedPreviews()[0]);
  EXPECT_EQ(handed, std::vector<std::string>{second.Value(0)});
}

TEST_F(PreviewFrameTest, AnUnreadableRecordShowsAnEmptyThumbnailWithTheError) {
  InfoBoxRecorder boxes;
  TKeyedList<std::string> list;
  list.Add("bad", "this is no record file");
  list.Add("good", NumberedRecord(2));
  ShowStreams(list);
  ASSERT_EQ(frame->UsedPreviews().size(), 2u);
  TSingleBoardPreview& bad = *frame->UsedPreviews()[0];
  EXPECT_TRUE(bad.LoadError().starts_with(TSingleBoardPreview::kLoadErrorText)) << bad.LoadError();
  EXPECT_GT(bad.LoadError().size(), std::string(TSingleBoardPreview::kLoadErrorText).size());
  // The frame tells it in its information box, once while the page stays: a resize draws the
  // page again without a second box, showing the list again tells it again.
  const std::vector<std::string> told{std::string(TPreviewFrame::kBoxCaption) + ": " + bad.LoadError()};
  EXPECT_EQ(boxes.boxes, told);
  frame->resize(frame->width() + 40, frame->height() + 20);
  EXPECT_EQ(boxes.boxes, told);
  ShowStreams(list);
  EXPECT_EQ(boxes.boxes.size(), 2u);
  EXPECT_TRUE(bad.BoardPicture().isNull());
  EXPECT_TRUE(bad.StreamData().empty());
  EXPECT_EQ(bad.BoardSequence(), "第 1 题");
  ClickBoard(bad);
  EXPECT_TRUE(handed.empty());
  // The next record is still drawn.
  const TSingleBoardPreview& good = *frame->UsedPreviews()[1];
  EXPECT_TRUE(good.LoadError().empty());
  EXPECT_FALSE(good.BoardPicture().isNull());
  if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty())
    frame->grab().save(folder + "/preview_unreadable.png");
}

// A record entry the package cannot give (its file list is damaged) is left out of the page,
// and the reason is told in the frame's information box: an entry whose bytes lie beyond the
// package's data, and any entry looked up past a line without numbers.
TEST_F(PreviewFrameTest, AnEntryThePackageCannotGiveIsToldInTheFramesBox) {
  InfoBoxRecorder boxes;
  const std::string record = NumberedRecord(1);
  tZipRecord package;
  package.Writedata(record);
  package.SetFileList({"good|0|" + std::to_string(record.size()) + "|", "beyond|0|99999|", "no numbers"});
  const std::vector<std::string> entries{"good.rec", "beyond.rec", "good", "other.rec"};
  frame->AddPreviewToFrame(&package, &entries, "");
  std::vector<std::string> shown;
  for (const TSingleBoardPreview* preview : frame->UsedPreviews())
    shown.push_back(preview->FileName() + " " + preview->BoardSequence());
  EXPECT_EQ(shown, (std::vector<std::string>{"good.rec 第 1 题", "good 第 3 题"}));
  const std::string box = std::string(TPreviewFrame::kBoxCaption) + ": " + TSingleBoardPreview::kLoadErrorText;
  EXPECT_EQ(boxes.boxes, (std::vector<std::string>{box + "The package entry \"beyond\" lies outside the package data",
                                                   box + "Bad package file-list line: no numbers"}));
}

TEST_F(PreviewFrameTest, ThumbnailsCropTheirRecords) {
  struct Row {
    const char* name;
    std::string record;
    bool whole;
    int left, top, right, bottom;
  };
  const Row rows[] = {
      {"9 lines: whole", RecordBytes(Moves({{3, 3}, {7, 7}}), 9), true, 0, 0, 0, 0},
      {"19 lines, stones on lines 4-9", RecordBytes(Moves({{4, 4}, {9, 9}})), false, 1, 1, 12, 12},
      {"19 lines, stones on lines 2 and 17", RecordBytes(Moves({{2, 4}, {17, 5}})), true, 0, 0, 0, 0},
      {"a record naming no board size is drawn on 19 lines", RecordBytes(Moves({{4, 4}, {5, 5}}), 0), false, 1, 1, 8,
       8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TKeyedList<std::string> list;
    list.Add("r", row.record);
    ShowStreams(list);
    const TSingleBoardPreview& preview = *frame->UsedPreviews().at(0);
    ASSERT_TRUE(preview.LoadError().empty()) << preview.LoadError();
    const double side = preview.Parts().clipSquare.width();
    EXPECT_EQ(preview.Crop().whole, row.whole);
    if (row.whole) {
      EXPECT_NEAR(preview.BoardPlacement().width(), side, 1e-9);
    } else {
      EXPECT_EQ(preview.Crop().left, row.left);
      EXPECT_EQ(preview.Crop().top, row.top);
      EXPECT_EQ(preview.Crop().right, row.right);
      EXPECT_EQ(preview.Crop().bottom, row.bottom);
      const int m = std::max(row.right - row.left, row.bottom - row.top);
      EXPECT_NEAR(preview.BoardPlacement().width(), side / m * 18, 1e-9);
    }
    // The board is rendered at the size it is shown.
    EXPECT_NEAR(preview.BoardPicture().width(), preview.BoardPlacement().width(), 1);
  }
}

}  // namespace
}  // namespace qz
