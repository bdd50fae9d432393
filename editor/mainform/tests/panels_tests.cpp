/*
 * Checks where the main window's panels are placed and how their controls act on the object being
 * edited. The placement rules are first tested as plain functions on rectangles, with results that
 * can be worked out by hand, and then on shown windows, where the object, view and panel positions
 * are brought into one coordinate system before they are compared. The other tests open a panel by
 * starting an object's edit or showing the page editor, use a control, and compare the object's
 * value and the page's count of undo records with those from before. The answers for file choices
 * must be set before the click that asks for them.
 */
#include <QComboBox>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <limits>

#include "editor/document/board_object.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/board_panel.h"
#include "editor/mainform/image_panel.h"
#include "editor/mainform/page_list.h"
#include "editor/mainform/page_panel.h"
#include "editor/mainform/panel_controls.h"
#include "editor/mainform/panel_frame.h"
#include "editor/mainform/panel_placement.h"
#include "editor/mainform/path_panel.h"
#include "editor/mainform/tests/panels_fixture.h"
#include "editor/objects/image_object.h"
#include "editor/objects/path_object.h"

namespace qz::editor::testing {
namespace {

// The object's place on the background picks the side; the surface then limits the result. With a
// panel of 200 x 150, an object at x 750 gets it at 750 - 200 = 550, and one at y 700 gets it at
// 700 - 150 = 550.
TEST(PanelPlacement, BesideTheObjectAndKeptOnTheSurface) {
  const QSizeF panel(200, 150);
  const QSizeF background(1000, 800);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    QRectF object;
    // Differs from the background only in the two cases that test the pulling back.
    QSizeF surface;
    QPointF expected;
  };
  // In the case of the smaller surface the panel first goes below the object, to (700, 140). The
  // surface is 600 wide, so x is cut to 600 - 200 = 400, while y already fits. On a surface of 150
  // x 80 both limits would be negative and 0 wins.
  const std::vector<Case> cases = {
      {"at the right edge: on its left", {750, 300, 60, 40}, background, {550, 300}},
      {"at the bottom: above it", {400, 700, 60, 40}, background, {400, 550}},
      {"in the top-left corner: on its right", {10, 10, 60, 40}, background, {70, 10}},
      {"at the left edge only: on its right", {100, 400, 60, 40}, background, {160, 400}},
      {"at the top only: below it", {400, 100, 60, 40}, background, {400, 140}},
      {"in the middle: on its right", {400, 300, 60, 40}, background, {460, 300}},
      {"past a smaller surface: pulled back", {700, 100, 60, 40}, {600, 450}, {400, 140}},
      {"surface smaller than the panel: never negative", {900, 100, 60, 40}, {150, 80}, {0, 0}},
      {"object partly off the left: never negative", {-100, 300, 60, 40}, background, {0, 300}},
      {"not a number: at 0", {nan, nan, 60, 40}, background, {0, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A position that is not a number would equal nothing, so those cases pass only if the
    // function replaces it.
    EXPECT_EQ(PlacePanelBeside(test.object, panel, background, test.surface), test.expected);
  }
}

TEST(PanelPlacement, KeptInsideAnAreaMovingJustEnough) {
  // Reaches from x 0 to 800 and from y 30 to 600. The top is not 0, so a mix-up of the area's
  // height with its bottom edge shows.
  const QRectF area(0, 30, 800, 570);
  struct Case {
    const char* name;
    QRectF box;
    QPointF expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A box at y 500 that is 300 high ends at 800, 200 past the bottom, and moves up to 300. With a
  // height of 900 the same rule would give -300, so the top edge takes precedence and y becomes
  // 30.
  const std::vector<Case> cases = {
      {"inside: stays", {100, 100, 200, 300}, {100, 100}},
      {"past the bottom: up by the overflow", {100, 500, 200, 300}, {100, 300}},
      {"past the right: left by the overflow", {700, 100, 200, 300}, {600, 100}},
      {"above the top: down to it", {100, 0, 200, 300}, {100, 30}},
      {"left of the area: in to it", {-50, 100, 200, 300}, {0, 100}},
      {"taller than the area: on its top edge", {100, 100, 200, 900}, {100, 30}},
      {"not a number: at the area's corner", {nan, nan, 200, 300}, {0, 30}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(KeepInside(test.box, area), test.expected);
  }
}

// The panel is seen whole and leaves the object in view where it can: where the first rule puts
// it when that covers nothing, else on the side with room, else where it covers least.
TEST(PanelPlacement, InViewBesideTheObjectCoveringAsLittleAsItCan) {
  const QSizeF panel(300, 500);
  const QSizeF background(1600, 1000);
  const QSizeF surface(1200, 900);
  // Larger than the surface, so a place beside the object may lie beyond the surface's limits: x
  // 1100 with a width of 300 ends at 1400, past 1200 but still in view.
  const QRectF visible(0, 0, 1600, 1000);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    QRectF object;
    QPointF expected;
  };
  // The wide object ends at x 1500, leaving 100 on its right and 200 on its left for a panel 300
  // wide, but below it 450 + 500 = 950 fits. In the case with no room, the right side pulled back
  // to x 1300 covers 150 x 500 of the object, the left side 250 x 500, and above or below 300 x
  // 400, so the right wins.
  const std::vector<Case> cases = {
      {"the first rule's place, below it, covers nothing: kept", {400, 300, 100, 100}, {400, 400}},
      {"a large board near the top: not below it, pulled back over its lower rows, but on its right",
       {400, 100, 700, 700}, {1100, 100}},
      {"a wide object at the top: neither left nor right, which cover it, but below it", {200, 50, 1300, 400},
       {200, 450}},
      {"room on no side: where it covers least", {50, 100, 1400, 800}, {1300, 100}},
      {"not a number: inside the view", {nan, nan, 100, 100}, {0, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const QPointF place = PlacePanelInView(test.object, panel, background, surface, visible);
    EXPECT_EQ(place, test.expected);
    // Holds for every case, even where the object has to be covered: being seen whole comes before
    // leaving the object free.
    EXPECT_TRUE(visible.contains(QRectF(place, panel)));
  }
}

class PanelsFormTest : public PanelsTest {
 protected:
  // Looked up through the form on each call, so they stay right in a test that replaces the form.
  ImagePanel& Images() { return form->Images(); }
  PathPanel& Paths() { return form->Paths(); }
  PagePanel& PageEditor() { return form->PageEditor(); }

  // A picture file of the given size in the test folder.
  QString Picture(const QString& name, QSize size) {
    // The format follows from the extension in the name, so one helper makes both PNG and JPEG
    // files.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    const QString path = folder.path() + "/" + name;
    EXPECT_TRUE(image.save(path));
    return path;
  }
  // A file that only claims to be a picture.
  QString NotAPicture() {
    // The extension passes a file filter, so the refusal has to come from reading the content. The
    // file is closed on return, before anyone opens the path.
    const QString path = folder.path() + "/fake.png";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture here");
    return path;
  }
};

TEST_F(PanelsFormTest, ObjectPositionFollowsTheObjectAndTheScrolledView) {
  // Positions in the window mean something only after the layout has given each part its size.
  ShowWindow();
  TMImageObject* object = Add<TMImageObject>({100, 80, 50, 50});
  const QPointF at = form->ObjectPosition(object);
  EXPECT_GE(at.x(), form->DesignView()->mapTo(form->Background(), QPoint(0, 0)).x());
  object->SetPosition({130, 120});
  // Moving the object by (30, 40) on the page must move its place in the window by the same
  // amount.
  EXPECT_EQ(form->ObjectPosition(object), at + QPointF(30, 40));
  form->DesignView()->setSceneRect(0, 0, 4000, 3000);  // room to scroll
  QApplication::processEvents();
  QScrollBar* bar = form->DesignView()->horizontalScrollBar();
  // Without a scroll range setValue would do nothing, and the last check would fail for the wrong
  // reason.
  ASSERT_GT(bar->maximum(), 0);
  const QPointF before = form->ObjectPosition(object);
  bar->setValue(bar->value() + 25);
  // Scrolling right by 25 moves the content, and so the object, 25 to the left.
  EXPECT_EQ(form->ObjectPosition(object), before - QPointF(25, 0));
}

TEST_F(PanelsFormTest, TheEditedObjectsPanelIsPlacedBesideIt) {
  ShowWindow();
  // Past the right edge of the window: the panel is pulled back onto the design surface.
  TMImageObject* right = Add<TMImageObject>({1900, 200, 80, 60});
  right->BeginEdit();
  PanelFrame* frame = Images().Frame();
  EXPECT_TRUE(frame->isVisible());
  // Confirms the premise: the object really lies outside the window, so an unlimited panel would
  // too.
  EXPECT_GT(form->ObjectPosition(right).x(), form->Background()->width());
  // Pulled back just far enough for its right edge to meet that of the design view.
  EXPECT_EQ(frame->x(), form->DesignView()->width() - frame->width());
  EXPECT_GE(frame->x(), 0);
  right->EndEdit();
  EXPECT_FALSE(frame->isVisible());

  // In the middle: on its right.
  TMPathObject* middle = Add<TMPathObject>({300, 250, 80, 60});
  middle->BeginEdit();
  const QPointF mid = form->ObjectPosition(middle);
  // 80 is the object's width, so the panel starts at its right edge. Widgets sit on whole pixels,
  // hence the rounding.
  EXPECT_EQ(Paths().Frame()->pos(), QPoint(std::lround(mid.x() + 80), std::lround(mid.y())));
}

// A large board's panel, which the placement puts below the board, is kept on the screen whole:
// its move buttons, record buttons and animation list can be reached.
TEST_F(PanelsFormTest, ThePanelOfALargeBoardStaysOnTheScreen) {
  ShowWindow();
  TMBoardObject* board = Page().AddBoard();
  board->SetId(form->GetId());
  const double scale = Page().ShownScale();
  board->SetBounds({40 * scale, 120 * scale, 560 * scale, 560 * scale});
  board->BeginEdit();
  PanelFrame* frame = form->Boards().Frame();
  ASSERT_TRUE(frame->isVisible());
  // Given in global coordinates, which is why the panel's corner is mapped to global before the
  // comparison.
  const QRect available = form->screen()->availableGeometry();
  const QRect shown(frame->mapToGlobal(QPoint(0, 0)), frame->size());
  EXPECT_TRUE(available.contains(shown)) << "panel " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                         << shown.height() << " on " << available.width() << "x"
                                         << available.height();
  Screenshot(form.get(), QStringLiteral("board_panel"));
  board->EndEdit();
}

// On the tests' desktop screen (1600 x 1000, as a window system frames windows) the window opens
// on the screen's available area, its frame included. Every board of the sample handout gets its
// panel beside it, whole on the screen, and the animation designer stands beside the page:
// nothing covers the work being edited.
TEST_F(PanelsFormTest, OnADesktopTheWindowAndItsPanelsLeaveTheWorkInView) {
  form.reset();  // the window's hooks are process-wide: the old window takes its own along first
  form = std::make_unique<TMainForm>(TMainForm::Folders{folder.path(), folder.path() + "/shapes", {}});
  // Works on a copy in the test's own folder, so the sample itself is left alone.
  const QString copy = folder.filePath(QStringLiteral("lesson.pts"));
  ASSERT_TRUE(QFile::copy(QString::fromUtf8(QZ_SAMPLE_HANDOUT), copy)) << QZ_SAMPLE_HANDOUT;
  // Must be set before the window is shown: nothing else here loads the handout, yet its three
  // pages are expected further down.
  form->FPPSPATH = copy;
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const QRect available = form->screen()->availableGeometry();
  // Stops on a screen of another height, where the panels might have no room beside the boards.
  ASSERT_EQ(available.height(), 1000);
  EXPECT_EQ(form->frameGeometry(), available);

  QGraphicsView* view = form->DesignView();
  // Global rectangles, because the widgets compared have different parents and their own positions
  // do not share an origin.
  const auto onScreen = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
  const QRect page = onScreen(view);
  const QRect designer = onScreen(form->Animations().Frame());
  EXPECT_TRUE(available.contains(designer));
  EXPECT_FALSE(designer.intersects(page));

  ASSERT_EQ(form->Document().PageCount(), 3);
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    form->Pages().SelectPage(index);
    TMBoardObject* board = nullptr;
    // Takes the first board of the page and passes over objects of other kinds.
    for (TMObject* object : form->CurrentPage()->Objects())
      if (board == nullptr) board = dynamic_cast<TMBoardObject*>(object);
    ASSERT_NE(board, nullptr);
    board->BeginEdit();
    PanelFrame* frame = form->Boards().Frame();
    ASSERT_TRUE(frame->isVisible());
    // Goes from the board's own coordinates through the scene to the viewport, and the next line
    // adds the viewport's place on the screen. The rectangle starts at (0, 0) because it is in the
    // board's own coordinates.
    const QRectF shown =
        view->viewportTransform().mapRect(board->mapRectToScene(QRectF(QPointF(0, 0), board->Bounds().size())));
    const QRectF boardOnScreen = shown.translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
    const QRect panel = onScreen(frame);
    EXPECT_TRUE(available.contains(panel));
    // The board is shrunk by one pixel on each side, so a panel that merely touches it after
    // rounding does not count as covering it.
    EXPECT_FALSE(QRectF(panel).intersects(boardOnScreen.adjusted(1, 1, -1, -1)))  // the panel's place is whole pixels
        << "panel " << panel.x() << "," << panel.y() << " " << panel.width() << "x" << panel.height() << " board "
        << boardOnScreen.x() << "," << boardOnScreen.y() << " " << boardOnScreen.width() << "x"
        << boardOnScreen.height();
    if (index == 0) Screenshot(form.get(), QStringLiteral("board_panel_beside_board"));
    // Ends the edit before the next page is selected, so each round starts with no board being
    // edited.
    board->EndEdit();
  }
}

TEST_F(PanelsFormTest, ShowingAPanelSetsItsControlsFromTheObjectAndChangesNothing) {
  TMImageObject* image = Add<TMImageObject>();
  image->SetWrapMode(QStringLiteral("平铺"));
  image->SetAnimationType(4);
  TMPathObject* path = Add<TMPathObject>();
  path->SetWrapMode(QStringLiteral("自适应"));
  path->SetAnimationType(8);
  path->SetFillColor(0xFF00FF00);
  // Not fully opaque, to show that the alpha part reaches the colour box as well.
  path->SetStrokeColor(0x80112233);
  path->SetThinkness(7);
  Page().SetBackgroundWrapMode(QStringLiteral("拉伸"));
  // Counted after the setup, so records made by the setters above do not matter.
  const std::size_t records = Records();

  image->BeginEdit();
  path->BeginEdit();
  PageEditor().ShowPageEditor();
  // The wrap modes set by name above must come out as list positions: 平铺 as 3, 自适应 as 1 and 拉伸 as
  // 2.
  EXPECT_EQ(Images().cmb_ImageFillType->currentIndex(), 3);
  EXPECT_EQ(Images().cmb_ImageAni->currentIndex(), 4);
  EXPECT_EQ(Paths().cmb_PathFillType->currentIndex(), 1);
  EXPECT_EQ(Paths().cmb_PathAni->currentIndex(), 8);
  EXPECT_EQ(Paths().ComboColorBox1->Argb(), 0xFF00FF00u);
  EXPECT_EQ(Paths().ComboColorBox2->Argb(), 0x80112233u);
  EXPECT_EQ(Paths().TrackBar1->value(), 7);
  EXPECT_EQ(PageEditor().cmb_FillType->currentIndex(), 2);
  // Setting a control from code emits its change signal too, and none of these signals may be
  // taken for an edit by the user.
  EXPECT_EQ(Records(), records);
  EXPECT_TRUE(Page().GetAnimationOrder().empty());
  // If the flag stayed set, the handlers would go on ignoring real changes.
  EXPECT_FALSE(form->FWrapLoading);
}

// Every change handler of the three panels: nothing while the window sets values itself, its
// effect otherwise.
TEST_F(PanelsFormTest, ChangeHandlersDoNothingWhileTheWindowSetsValues) {
  TMImageObject* image = Add<TMImageObject>();
  TMPathObject* path = Add<TMPathObject>();
  image->BeginEdit();
  path->BeginEdit();
  // Gathers in one text the values the handlers can change, together with the record count, so a
  // side effect on another object shows as well.
  const auto state = [&] {
    return QStringLiteral("records %1 page %2 image %3/%4 path %5/%6/%7/%8/%9")
        .arg(Records())
        .arg(Page().ImageWrapMode())
        .arg(static_cast<int>(image->GetWrapMode()))
        .arg(image->AnimationType())
        .arg(static_cast<int>(path->GetWrapMode()))
        .arg(path->AnimationType())
        .arg(path->FillColor())
        .arg(path->StrokeColor())
        .arg(path->Thinkness());
  };
  // Picks the following entry and wraps to the first after the last. In a list of one entry this
  // is the same index and emits nothing.
  const auto next = [](QComboBox* combo) { combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count()); };
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"cmb_FillType", [&] { next(PageEditor().cmb_FillType); }},
      {"ComboBox1", [&] { PageEditor().ComboBox1->currentIndexChanged(0); }},
      {"cmb_ImageFillType", [&] { next(Images().cmb_ImageFillType); }},
      {"cmb_ImageAni", [&] { next(Images().cmb_ImageAni); }},
      {"cmb_PathFillType", [&] { next(Paths().cmb_PathFillType); }},
      {"cmb_PathAni", [&] { next(Paths().cmb_PathAni); }},
      {"ComboColorBox1", [&] { Paths().ComboColorBox1->SetArgb(0xFF123456); }},
      {"ComboColorBox2", [&] { Paths().ComboColorBox2->SetArgb(0xFF654321); }},
      {"TrackBar1", [&] { Paths().TrackBar1->setValue((Paths().TrackBar1->value() + 3) % 21); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const QString before = state();
    {
      // Marks the window as setting values itself until the block ends; the second change must
      // come after that.
      const WrapLoading loading(*form);
      test.change();
    }
    EXPECT_EQ(state(), before);
    // The same change again, now as a user's. The colour boxes receive a colour they were already
    // given, and it must still reach the path.
    test.change();
    EXPECT_NE(state(), before);
  }
}

TEST_F(PanelsFormTest, PictureWrapModeRecordsAnUndoStep) {
  TMImageObject* image = Add<TMImageObject>();
  // Records the object as it is before the edit, so the undo has a state to go back to.
  Page().AddRecord();
  image->BeginEdit();
  const std::size_t records = Records();
  Images().cmb_ImageFillType->setCurrentIndex(4);
  EXPECT_EQ(image->GetWrapMode(), WrapMode::Center);
  EXPECT_EQ(Records(), records + 1);
  ASSERT_TRUE(Page().Undo());
  // Fetched from the page again, because the undo replaced the objects and image no longer refers
  // to one of them.
  EXPECT_EQ(static_cast<TMImageObject*>(Page().Objects().at(0))->GetWrapMode(), WrapMode::Original);
  // The undo rebuilt the page's objects: the panel lets go of the one it edited.
  EXPECT_EQ(Images().CurrentImageObj(), nullptr);
  // With no object being edited the choice must have no effect. The undo itself does not lower the
  // record count, so it is still records + 1.
  Images().cmb_ImageFillType->setCurrentIndex(1);
  EXPECT_EQ(Records(), records + 1);
}

TEST_F(PanelsFormTest, AnotherPictureIsLoadedAndSurvivesUndoAndRedo) {
  TMImageObject* image = Add<TMImageObject>();
  // The two pictures differ in size, so the size alone tells which one is shown.
  image->LoadImageFromFile(Picture("first.png", {10, 10}).toStdString());
  Page().AddRecord();
  image->BeginEdit();
  const std::size_t records = Records();

  files.answers = {Picture("second.png", {30, 20})};
  // Opens the file choice, which takes the answer set on the line before.
  Images().EllipsesEditButton2->click();
  EXPECT_EQ(files.openFilters.back(), "*.gif;*.png;*.jpg;*.bmp;*jpeg|*.gif;*.png;*.jpg;*.jpeg;*.bmp");
  EXPECT_EQ(image->Picture().size(), QSize(30, 20));
  EXPECT_EQ(Records(), records + 1);
  // Looks the object up on each call, since undo and redo may both replace it.
  const auto shown = [&] { return static_cast<TMImageObject*>(Page().Objects().at(0))->Picture().size(); };
  ASSERT_TRUE(Page().Undo());
  EXPECT_EQ(shown(), QSize(10, 10));
  ASSERT_TRUE(Page().Redo());
  EXPECT_EQ(shown(), QSize(30, 20));
}

TEST_F(PanelsFormTest, APictureThatCannotBeShownIsReportedAndChangesNothing) {
  TMImageObject* image = Add<TMImageObject>();
  image->BeginEdit();
  const std::size_t records = Records();
  files.answers = {NotAPicture()};
  Images().EllipsesEditButton2->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "文件格式错误！");
  // The refused file must not leave its name behind either.
  EXPECT_TRUE(image->FileName().empty());
  EXPECT_EQ(Records(), records);

  // With no answer queued the choice counts as cancelled, which must not be reported as a wrong
  // format: the message count stays at 1.
  files.answers = {};  // cancelled
  Images().EllipsesEditButton2->click();
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(Records(), records);
}

TEST_F(PanelsFormTest, PageBackgroundIsChosenClearedAndRefused) {
  files.answers = {Picture("paper.jpg", {64, 48})};
  PageEditor().EllipsesEditButton1->click();
  EXPECT_EQ(files.openFilters.back(), "*.png;*.jpg;*.jpeg;*.bmp|*.png;*.jpg;*.jpeg;*.bmp");
  EXPECT_FALSE(Page().BackgroundName().empty());
  // Fatal, because the lines below follow this pointer.
  ASSERT_NE(Page().Image(), nullptr);
  EXPECT_EQ(Page().Image()->picture.size(), QSize(64, 48));

  PageEditor().ClearEditButton1->click();
  EXPECT_TRUE(Page().BackgroundName().empty());
  // Clearing empties the picture but keeps the image holder, so it can still be read.
  EXPECT_TRUE(Page().Image()->picture.isNull());

  // Counted after the choice and the clearing, so only the refused file could alter it.
  const std::size_t records = Records();
  files.answers = {NotAPicture()};
  PageEditor().EllipsesEditButton1->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "文件格式错误！");
  EXPECT_TRUE(Page().BackgroundName().empty());
  EXPECT_EQ(Records(), records);
}

TEST_F(PanelsFormTest, ThePageTransitionListReappliesTheFillType) {
  ASSERT_EQ(PageEditor().ComboBox1->count(), 1);
  EXPECT_EQ(PageEditor().ComboBox1->itemText(0), "即将推出");
  PageEditor().cmb_FillType->setCurrentIndex(3);
  EXPECT_EQ(Page().ImageWrapMode(), 3);
  const std::size_t records = Records();
  // With one entry a user cannot change the index, so the signal is sent by hand. The fill type
  // stays at 3, but applying it again still adds a record.
  emit PageEditor().ComboBox1->currentIndexChanged(0);
  EXPECT_EQ(Page().ImageWrapMode(), 3);
  EXPECT_EQ(Records(), records + 1);
}

TEST_F(PanelsFormTest, ThePagePanelShowsWhereItWasLeft) {
  ShowWindow();
  PageEditor().ShowPageEditor();
  PanelFrame* frame = PageEditor().Frame();
  EXPECT_TRUE(frame->isVisible());
  // Stands in for the user dragging the panel; showing it again must not put it back at a default
  // place.
  frame->move(333, 222);
  PageEditor().HidePageEditor();
  EXPECT_FALSE(frame->isVisible());
  PageEditor().ShowPageEditor();
  EXPECT_EQ(frame->pos(), QPoint(333, 222));
}

TEST_F(PanelsFormTest, ShapeColoursAndThicknessLeaveOneUndoStepWhenEditingEnds) {
  TMPathObject* path = Add<TMPathObject>();
  path->BeginEdit();
  const std::size_t records = Records();
  Paths().ComboColorBox1->SetArgb(0xFF00FF00);
  Paths().ComboColorBox2->SetArgb(0xFF0000FF);
  Paths().TrackBar1->setValue(5);
  EXPECT_EQ(path->FillColor(), 0xFF00FF00u);
  EXPECT_EQ(path->StrokeColor(), 0xFF0000FFu);
  EXPECT_EQ(path->Thinkness(), 5.0f);
  // The object changes at once, but no record is made while the panel is open. Otherwise dragging
  // the thickness slider could leave a step for each value it passes.
  EXPECT_EQ(Records(), records);
  path->EndEdit();
  // Three changes become one step, so a single undo takes them back together.
  EXPECT_EQ(Records(), records + 1);
  EXPECT_EQ(Paths().CurrentPathObj(), nullptr);
}

TEST_F(PanelsFormTest, CloseButtonsHideThePanelAndEndEditing) {
  struct Case {
    const char* closeName;
    // Starts the edit or shows the page editor, and returns the frame to be closed.
    std::function<PanelFrame*()> open;
  };
  // A widget inside a window that is not shown never counts as visible, so the visibility checks
  // need this.
  ShowWindow();
  TMImageObject* image = Add<TMImageObject>();
  TMPathObject* path = Add<TMPathObject>();
  const std::vector<Case> cases = {
      {"SkinFMXButton12", [&] { PageEditor().ShowPageEditor(); return PageEditor().Frame(); }},
      {"SkinFMXButton3", [&] { image->BeginEdit(); return Images().Frame(); }},
      {"SkinFMXButton10", [&] { path->BeginEdit(); return Paths().Frame(); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.closeName);
    // Gives the page panel's close button an edit to end as well; opening that panel starts none
    // by itself.
    image->BeginEdit();
    PanelFrame* frame = test.open();
    ASSERT_TRUE(frame->isVisible());
    auto* close = frame->findChild<QToolButton*>(test.closeName);
    // Fatal, as a renamed button would otherwise be clicked through a null pointer.
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(frame->isVisible());
    // Both objects are checked in each round, whichever panel was closed.
    EXPECT_FALSE(image->Editing());
    EXPECT_FALSE(path->Editing());
  }
}

}  // namespace
}  // namespace qz::editor::testing
