// The chooser frame on its own: its form over a host window, how its rows look, the leaves of
// both trees down to the bytes a thumbnail hands back, and the life of the callback and the
// preview across closes and shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

#include "editor/chooser/frame/chooser_row.h"
#include "editor/chooser/frame/skin_image.h"
#include "editor/chooser/frame/tests/chooser_frame_support.h"
#include "editor/chooser/pages/preview_frame.h"
#include "editor/chooser/pages/tests/pages_test_support.h"
#include "editor/core/dialog_service.h"

namespace qz {
namespace {

using testing::ClickRow;
using testing::ExerciseBytes;
using testing::ShownTexts;

class ChooserFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    editor::DialogService::Install(&dialogs);
    host.resize(1000, 700);
    host.show();
    frame = std::make_unique<TQPChooseFrame>(&host);
  }
  void TearDown() override {
    frame.reset();
    editor::DialogService::Install(nullptr);
  }
  // Shows the chooser with a callback that keeps the last bytes handed back.
  void Show() {
    frame->LoadFrameAndShowData([this](const std::string* stream) { handed = stream ? *stream : std::string(); });
  }
  void ClickThumbnail(int k) {
    const std::vector<TSingleBoardPreview*> used = frame->Preview()->UsedPreviews();
    ASSERT_GT(static_cast<int>(used.size()), k);
    testing::ClickBoard(*used[static_cast<std::size_t>(k)]);
  }

  testing::LibraryPaths paths;
  editor::ScriptedDialogs dialogs;
  QWidget host;
  std::unique_ptr<TQPChooseFrame> frame;
  std::optional<std::string> handed;
};

TEST_F(ChooserFrame, FillsTheWindowWithTheTreesOnTheRight) {
  EXPECT_FALSE(frame->isVisible()) << "hidden until the first show";
  Show();
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->geometry(), host.rect());
  host.resize(1200, 800);
  EXPECT_EQ(frame->geometry(), host.rect()) << "aligned to fill the window";

  EXPECT_EQ(frame->CloseButton().geometry(), QRect(1200 - 49, 0, 49, 50));
  const QRect trees(frame->Tabs().mapTo(frame.get(), QPoint(0, 0)), frame->Tabs().size());
  EXPECT_EQ(trees, QRect(1200 - 237, 50, 237, 750));
  const QRect preview(frame->Preview()->mapTo(frame.get(), QPoint(0, 0)), frame->Preview()->size());
  EXPECT_EQ(preview, QRect(0, 50, 1200 - 237, 750));
  EXPECT_EQ(frame->Tabs().tabText(0), "按教材");
  EXPECT_EQ(frame->Tabs().tabText(1), "按分类");
  EXPECT_EQ(frame->Tabs().currentIndex(), 0);

  // The library tree counts its top rows only until one is expanded; the category tree, built
  // root first, counts every row.
  EXPECT_EQ(ShownTexts(*frame->PuView()), (std::vector<std::string>{"入门教材", "提高教材"}));
  EXPECT_EQ(frame->PuView()->Count(), 2);
  EXPECT_EQ(ShownTexts(*frame->CatagoryView()), (std::vector<std::string>{"按级别", "吃子方法"}));
  EXPECT_EQ(frame->CatagoryView()->Count(), 7);
  for (const TSelfListItem_qipu* row : frame->PuView()->Items()) EXPECT_EQ(row->Height(), 30);
  EXPECT_FALSE(frame->NoLibraryNotice().isVisible()) << "a library was found";
}

// The colour of a pixel, without alpha.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
QRgb Rgb(const QColor& colour) { return colour.rgb() & 0xFFFFFF; }

QImage PaintRow(bool selected, TRowIcon icon, const QString& text, int width = 237) {
  QImage image(width, 30, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintChooserRow(painter, QRectF(0, 0, width, 30), selected, icon, text, 1.0);
  return image;
}

TEST(ChooserRow, BarRuleIconAndTextWhereTheyBelong) {
  struct Case {
    bool selected;
    TRowIcon icon;
  };
  const Case cases[] = {{true, TRowIcon::Leaf}, {false, TRowIcon::Collapsed}, {false, TRowIcon::Expanded}};
  std::vector<QImage> icons;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "selected " << c.selected << " icon " << static_cast<int>(c.icon));
    const QImage image = PaintRow(c.selected, c.icon, QStringLiteral("AB"));
    const QRgb bar = Rgb(c.selected ? kSelectedRowColour : kRowColour);
    EXPECT_EQ(At(image, 236, 2), bar);
    EXPECT_EQ(At(image, 5, 15), bar) << "left of the icon square";
    EXPECT_EQ(At(image, 25, 15), bar) << "between the icon square and the text";
    // The dash-dot rule on the second line from the foot: dashes and gaps, only unselected.
    int rule = 0;
    int gaps = 0;
    for (int x = 0; x < image.width(); ++x) (At(image, x, 28) == Rgb(kRowRuleColour) ? rule : gaps) += 1;
    EXPECT_EQ(rule > 0, !c.selected);
    EXPECT_GT(gaps, 0);
    for (int x = 0; x < image.width(); ++x) EXPECT_EQ(At(image, x, 27), bar) << x;
    // The icon lies in the 9 x 9 square at (11, 11) (the rounded (30 - 9) / 2).
    const QImage square = image.copy(11, 11, 9, 9);
    int bright = 0;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) bright += qRed(square.pixel(x, y)) > 200;
    EXPECT_GT(bright, 10);
    icons.push_back(square);
    // The text is white, from x = 30 and no wider than the two letters.
    int textLeft = image.width();
    int textRight = -1;
    for (int y = 0; y < 26; ++y)
      for (int x = 21; x < image.width(); ++x)
        if (qBlue(image.pixel(x, y)) > 230 && qRed(image.pixel(x, y)) > 230) {
          textLeft = std::min(textLeft, x);
          textRight = std::max(textRight, x);
        }
    EXPECT_GE(textLeft, 30);
    EXPECT_LT(textLeft, 34);
    EXPECT_LT(textRight, 30 + 2 * 10);
  }
  EXPECT_NE(icons[0], icons[1]);
  EXPECT_NE(icons[1], icons[2]);
  EXPECT_NE(icons[0], icons[2]);
}

TEST_F(ChooserFrame, RowsShowSelectionAndExpansion) {
  Show();
  TSelfListView_qipu& view = *frame->PuView();
  ClickRow(view, "入门教材");
  view.grab();  // the rows draw into their buffers when the view paints
  const auto shown = testing::ShownRows(view);
  ASSERT_EQ(shown.size(), 7u);
  // The rows are as wide as their view (its panel less a margin of 1 on each side).
  EXPECT_EQ(shown[0]->Width(), view.width());
  EXPECT_EQ(view.width(), view.parentWidget()->width() - 2);
  EXPECT_EQ(view.parentWidget()->width() + 18, frame->Tabs().currentWidget()->width());
  const auto expect = [](const TSelfListItem_qipu& row, bool selected, TRowIcon icon) {
    SCOPED_TRACE(row.text);
    const QImage want = PaintRow(selected, icon, QString::fromStdString(row.text), row.Buffer().width());
    EXPECT_EQ(row.Buffer().convertToFormat(QImage::Format_RGB32), want.convertToFormat(QImage::Format_RGB32));
  };
  expect(*shown[0], true, TRowIcon::Expanded);
  expect(*shown[1], false, TRowIcon::Leaf);
  expect(*shown[6], false, TRowIcon::Collapsed);
}

struct LeafCase {
  const char* name;
  int tab;
  const char* root;
  const char* leaf;
  const char* firstEntry;  // the record of thumbnail 1
  int records;
};
void PrintTo(const LeafCase& c, std::ostream* os) { *os << c.name; }

class ChooserLeaves : public ChooserFrame, public ::testing::WithParamInterface<LeafCase> {};

TEST_P(ChooserLeaves, ALeafShowsItsRecordsAndAThumbnailHandsItsBytes) {
  const LeafCase& c = GetParam();
  Show();
  frame->Tabs().setCurrentIndex(c.tab);
  TSelfListView_qipu& view = c.tab == 0 ? *frame->PuView() : *frame->CatagoryView();
  ClickRow(view, c.root);
  ClickRow(view, c.leaf);
  const int pages = (c.records + 5) / 6;
  EXPECT_EQ(frame->Preview()->PageLabel(), QStringLiteral("1/%1").arg(pages));
  EXPECT_EQ(frame->Preview()->UsedPreviews().size(), static_cast<std::size_t>(std::min(c.records, 6)));
  ClickThumbnail(0);
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(*handed, ExerciseBytes(c.firstEntry));
  EXPECT_TRUE(frame->isVisible()) << "the receiver closes the chooser, not the chooser itself";
}

INSTANTIATE_TEST_SUITE_P(
    BothTrees, ChooserLeaves,
    ::testing::Values(LeafCase{"TxtRange", 0, "入门教材", "第一课 吃子", "1-1-01.rec", 5},
                      LeafCase{"TxtEveryLine", 0, "入门教材", "课外练习", "extra01.rec", 5},
                      LeafCase{"Prj", 0, "入门教材", "复习", "1-1-03.rec", 4},
                      LeafCase{"FileInPath", 0, "提高教材", "第一单元 第1课", "sh01.rec", 6},
                      LeafCase{"FolderFileRange", 0, "提高教材", "第一单元 第2课", "sh07.rec", 5},
                      LeafCase{"CategoryGrade", 1, "按级别", "20级", "sh01.rec", 16},
                      LeafCase{"CategoryMethod", 1, "吃子方法", "扑与倒扑", "extra01.rec", 3}),
    [](const ::testing::TestParamInfo<LeafCase>& info) { return std::string(info.param.name); });

TEST_F(ChooserFrame, KeepsTheFirstCallbackAndEmptiesThePreviewOnEveryShow) {
  Show();
  ClickRow(*frame->PuView(), "入门教材");
  ClickRow(*frame->PuView(), "课外练习");
  ASSERT_TRUE(frame->Preview()->IsInitialized());

  // The close button hides the chooser; the preview keeps its pages meanwhile.
  QTest::mouseClick(&frame->CloseButton(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_FALSE(frame->isVisible());
  EXPECT_TRUE(frame->Preview()->IsInitialized());

  // A new show with another callback: the trees collapsed again, the preview empty, and the
  // records still go to the first callback.
  bool secondCalled = false;
  frame->LoadFrameAndShowData([&secondCalled](const std::string*) { secondCalled = true; });
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->PuView()->Count(), 2);
  EXPECT_FALSE(frame->Preview()->IsInitialized());
  EXPECT_TRUE(frame->Preview()->UsedPreviews().empty());
  ClickRow(*frame->PuView(), "提高教材");
  EXPECT_FALSE(frame->Preview()->IsInitialized()) << "a row with children only expands";
  ClickRow(*frame->PuView(), "第二单元 死活");
  ClickThumbnail(0);
  EXPECT_FALSE(secondCalled);
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(*handed, ExerciseBytes("sh12.rec"));

  frame->ClearAll();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_FALSE(frame->Preview()->IsInitialized());
}

TEST(ChooserFrameLibrary, MissingPackagesLeaveBothTreesEmptyAndTheChooserSaysSo) {
  QTemporaryDir empty;
  const testing::LibraryPaths paths(empty.filePath("homework.dat").toStdString(),
                                    empty.filePath("classify.dat").toStdString());
  editor::ScriptedDialogs dialogs;
  editor::DialogService::Install(&dialogs);
  QWidget host;
  host.resize(1000, 700);
  host.show();
  {
    TQPChooseFrame frame(&host);
    frame.LoadFrameAndShowData({});
    EXPECT_EQ(frame.PuView()->Count(), 0);
    EXPECT_EQ(frame.CatagoryView()->Count(), 0);
    // The notice stands over the preview, in front of it, without a dialog to click away.
    const QLabel& notice = frame.NoLibraryNotice();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text(), QString::fromUtf8(TQPChooseFrame::kNoLibraryMessage));
    const QRect preview(frame.Preview()->mapTo(&frame, QPoint(0, 0)), frame.Preview()->size());
    EXPECT_TRUE(preview.contains(notice.geometry())) << "inside the preview area";
    EXPECT_GT(notice.height(), 0);
    EXPECT_EQ(frame.childAt(notice.geometry().center()), &notice);
  }
  EXPECT_TRUE(dialogs.shown.empty());
  editor::DialogService::Install(nullptr);
}

}  // namespace
}  // namespace qz
