// The presentation viewer: keys and arrows, fly-in end positions, the 4:3 page area, and the
// board frame with its move counter, stone modes and tools.
#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "boardview/picture_set.h"
#include "editor/core/editor_context.h"
#include "editor/document/board_object.h"
#include "editor/document/page.h"
#include "editor/objects/text_object.h"
#include "editor/testing/double_click.h"
#include "editor/viewer/board_show_frame.h"
#include "editor/viewer/view_form.h"

namespace qz::editor {
namespace {

using Tool = TBoardShowFrame::Tool;

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPicturePackageFolder(QZ_RESOURCES_DIR);
    EditorContext::Instance().IsDesignMode = true;
    MakeHandout();
    viewer_ = std::make_unique<TViewForm>(Path("show"));
    viewer_->OnClose = [this] { ++closed_; };
  }
  void TearDown() override {
    viewer_.reset();
    EditorContext::Instance().IsDesignMode = true;
  }

  [[nodiscard]] std::string Path(const std::string& name) const { return temp_.path().toStdString() + "/" + name; }

  // Three pages saved from a 1000-wide page area: the first with a board of three moves (id 1)
  // and two texts flying in (ids 2, 3), the others empty.
  void MakeHandout() {
    QGraphicsRectItem area(0, 0, 1000, 750);
    TLumora doc(&area);
    doc.ClearBuffer(Path("edit"));
    doc.UseWorkingFolder();
    doc.MakeAPage();
    doc.ActivePage(0);
    TMBoardObject* board = doc.AddBoard();
    board->SetId(1);
    board->SetBounds({500, 300, 300, 300});
    board->BeginEdit();
    for (std::string click : {"STEP DD", "STEP PP", "STEP DP"}) board->OnBoardCommand(click);
    board->EndEdit();
    const std::vector<std::pair<QRectF, int>> texts = {{{100, 50, 80, 40}, 4}, {{300, 200, 100, 50}, 7}};
    for (int i = 0; i < 2; ++i) {
      TMObject* text = doc.AddText();
      text->SetId(2 + i);
      text->SetBounds(texts[i].first);
      text->SetAnimationType(texts[i].second);
      doc.CurPage->AddAnimationOrderRecord(2 + i);
    }
    doc.MakeAPage();
    doc.MakeAPage();
    doc.SaveToFile(Path("lesson.pts"));
  }

  // Ends every running fly-in at once.
  static void FinishFlyIns(TMPage* page) {
    for (TMObject* object : page->Objects()) {
      for (QPropertyAnimation* animation : {object->AnimatorX(), object->AnimatorY()}) {
        if (animation != nullptr && animation->state() == QAbstractAnimation::Running)
          animation->setCurrentTime(animation->duration());
      }
    }
  }

  // A window whose page area is the size the handout was saved at: no scaling.
  void ShowAtDesignSize() {
    viewer_->showNormal();
    viewer_->resize(1000, 750);
    QApplication::processEvents();
  }

  // With QZ_EDITOR_PNG_DIR set, the window as the user sees it goes into that folder.
  void SaveShot(const QString& name) {
    const QString out = qEnvironmentVariable("QZ_EDITOR_PNG_DIR");
    if (!out.isEmpty()) viewer_->grab().save(out + "/" + name);
  }

  // A double click on the page at a point of the view.
  void DoubleClick(QPoint at) { testing::DoubleClick(viewer_->View().viewport(), at); }

  void Key(Qt::Key key) { QTest::keyRelease(viewer_.get(), key); }

  QTemporaryDir temp_;
  std::unique_ptr<TViewForm> viewer_;
  int closed_ = 0;
};

TEST_F(ViewerTest, KeysAndArrowsPlayFlyInsAndTurnPages) {
  ASSERT_TRUE(viewer_->LoadDataToForm(Path("lesson.pts")));
  ShowAtDesignSize();
  TLumora& doc = viewer_->Maker();
  TMPage* first = doc.GetPage(0);
  ASSERT_EQ(doc.CurPage, first);
  EXPECT_FALSE(EditorContext::Instance().IsDesignMode);
  EXPECT_FALSE(first->FindObject(2)->isVisible());

  Key(Qt::Key_Right);  // id 2 flies in from the top right: X from the page width, Y from -height
  TMObject* two = first->FindObject(2);
  ASSERT_NE(two->AnimatorX(), nullptr);
  EXPECT_EQ(two->AnimatorX()->startValue().toDouble(), 1000);
  EXPECT_EQ(two->AnimatorY()->startValue().toDouble(), -40);
  EXPECT_EQ(two->AnimatorX()->duration(), 500);
  FinishFlyIns(first);
  EXPECT_EQ(two->Bounds().topLeft(), QPointF(100, 50));

  Key(Qt::Key_Down);  // id 3 rises from the bottom
  TMObject* three = first->FindObject(3);
  EXPECT_EQ(three->AnimatorX(), nullptr);
  EXPECT_EQ(three->AnimatorY()->startValue().toDouble(), 750);
  FinishFlyIns(first);
  EXPECT_EQ(three->Bounds().topLeft(), QPointF(300, 200));
  SaveShot("viewer_page.png");

  Key(Qt::Key_Right);  // nothing left: the next page
  EXPECT_EQ(doc.CurPage, doc.GetPage(1));
  Key(Qt::Key_Up);
  EXPECT_EQ(doc.CurPage, first);
  Key(Qt::Key_Left);  // the first page stays
  EXPECT_EQ(doc.CurPage, first);
  viewer_->NextButton()->Click();
  viewer_->NextButton()->Click();
  viewer_->NextButton()->Click();  // the last page stays
  EXPECT_EQ(doc.CurPage, doc.GetPage(2));
  viewer_->PreviousButton()->Click();
  EXPECT_EQ(doc.CurPage, doc.GetPage(1));

  Key(Qt::Key_Escape);
  EXPECT_FALSE(viewer_->isVisible());
  EXPECT_TRUE(EditorContext::Instance().IsDesignMode);
  EXPECT_EQ(closed_, 1);
}

// The page area keeps 4:3 inside any window and the objects follow it from their stored place.
TEST_F(ViewerTest, PageAreaKeepsFourToThreeAndObjectsScale) {
  ASSERT_TRUE(viewer_->LoadDataToForm(Path("lesson.pts")));
  struct Case {
    QSize window;
    QRectF area;  // in the window
  };
  for (const Case& c : {Case{{1200, 600}, {200, 0, 800, 600}}, Case{{800, 800}, {0, 100, 800, 600}}}) {
    viewer_->showNormal();
    viewer_->resize(c.window);
    QApplication::processEvents();
    EXPECT_EQ(viewer_->PageArea()->sceneBoundingRect(), c.area);
    EXPECT_EQ(viewer_->Maker().GetPage(0)->FindObject(1)->Bounds(), QRectF(400, 240, 240, 240));
    EXPECT_EQ(viewer_->NextButton()->pos(), QPointF(c.window.width() - 73, (c.window.height() - 73) / 2.0));
  }
}

TEST_F(ViewerTest, BoardFrameShowsTheRecordAndItsTools) {
  ASSERT_TRUE(viewer_->LoadDataToForm(Path("lesson.pts")));
  ShowAtDesignSize();
  TMObject* board = viewer_->Maker().GetPage(0)->FindObject(1);
  const QPoint at = viewer_->View().mapFromScene(board->sceneBoundingRect().center());
  DoubleClick(at);
  TBoardShowFrame* frame = viewer_->BoardFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->Record().GetTotalSteps(), 3);

  frame->ScaleAnimation().setCurrentTime(200);  // the scale-in ends centred at full size
  EXPECT_EQ(frame->Box()->scale(), 1.0);
  EXPECT_EQ(frame->Box()->pos(), QPointF(130, 5));
  EXPECT_EQ(frame->Box()->rect(), QRectF(0, 0, 740, 740));

  frame->Button(Tool::Back)->Click();
  EXPECT_EQ(frame->HintText(), "2手/3");
  frame->Button(Tool::Last)->Click();
  EXPECT_EQ(frame->HintText(), "3手/3");

  frame->Button(Tool::Stone)->Click();  // black only: two clicks, two black stones
  EXPECT_EQ(frame->CurHeibai(), 1);
  for (std::string click : {"STEP QD", "STEP QQ"}) {
    frame->OnBoardCommand(click);
    EXPECT_EQ(click.substr(0, 2), "B[");
  }
  EXPECT_EQ(frame->Record().GetToCurrent(true), "B[DD];W[PP];B[DP];B[QD];B[QQ];");
  EXPECT_EQ(frame->Board().addStonetype, 1);

  frame->Button(Tool::Line)->Click();
  EXPECT_TRUE(frame->Board().NowIsDrawing);
  EXPECT_EQ(frame->Board().addStonetype, 0);
  frame->Button(Tool::MarkTriangle)->Click();  // another tool releases the first
  EXPECT_FALSE(frame->Button(Tool::Line)->Checked());
  EXPECT_FALSE(frame->Board().NowIsDrawing);
  EXPECT_EQ(frame->Board().CurrentShape, TShapeClick::tSTrigle);
  frame->Button(Tool::FreeDraw)->Click();
  EXPECT_TRUE(frame->ToolWindowVisible());
  QTest::mousePress(viewer_->View().viewport(), Qt::LeftButton, {}, {300, 300});
  QMouseEvent stroke(QEvent::MouseMove, QPointF(500, 420), viewer_->View().viewport()->mapToGlobal(QPointF(500, 420)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewer_->View().viewport(), &stroke);
  QTest::mouseRelease(viewer_->View().viewport(), Qt::LeftButton, {}, {500, 420});
  EXPECT_EQ(frame->FreeDraw().StrokeCount(), 1);
  SaveShot("viewer_board.png");
  EXPECT_EQ(frame->FreeDraw().Pen().width(), 5);
  EXPECT_EQ(frame->FreeDraw().Pen().color(), QColor(Qt::red));
  frame->Button(Tool::First)->Click();  // a one-shot button releases every tool
  EXPECT_FALSE(frame->Button(Tool::FreeDraw)->Checked());
  EXPECT_FALSE(frame->ToolWindowVisible());
  EXPECT_FALSE(frame->Board().addgraphShape);
  EXPECT_EQ(frame->HintText(), "1手/5");

  int frameClosed = 0;
  frame->OnClose = [&] { ++frameClosed; };
  frame->CloseFrame();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(frameClosed, 1);
  DoubleClick(at);  // the same frame again
  EXPECT_EQ(viewer_->BoardFrame(), frame);
  EXPECT_EQ(frame->Record().GetTotalSteps(), 3);
}

TEST_F(ViewerTest, MissingOrBrokenFilesLeaveTheWindowAsItWas) {
  EXPECT_FALSE(viewer_->LoadDataToForm(Path("missing.pts")));
  EXPECT_FALSE(viewer_->isVisible());
  std::ofstream(Path("broken.pts")) << "no zip";
  EXPECT_THROW(viewer_->LoadDataToForm(Path("broken.pts")), std::exception);
  EXPECT_FALSE(viewer_->isVisible());
}

}  // namespace
}  // namespace qz::editor
