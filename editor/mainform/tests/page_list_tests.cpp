/*
 * Drives the page list of a shown main window with synthetic mouse events and checks that the
 * document's pages, the pages behind the list's items, the selected row and the current page
 * agree. Tests bring the document to a page count through the new-page button, then click items,
 * right-click for the pop-up and choose an entry. The move and delete suites keep the page
 * pointers from before the action and give the outcome as indexes into them, so they check which
 * page went where and not just how many there are. A pop-up entry can be chosen only after a
 * right-click has opened it, and the answer to a question must be queued in dialogs before the
 * action that asks.
 */
#include <QGraphicsScene>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <filesystem>
#include <ostream>

#include "editor/core/editor_context.h"
#include "editor/document/page.h"
#include "editor/mainform/page_list.h"
#include "editor/mainform/page_list_popup.h"
#include "editor/mainform/page_thumbnails.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/objects/mobject.h"
#include "editor/objects/image_object.h"
#include "editor/objects/text_object.h"

namespace qz::editor::testing {

namespace {

using Entry = PageListPopup::Entry;

// The page list of a shown window, driven with the mouse as a user would.
class PageListTest : public MainFormTest {
 protected:
  // The item rectangles and the viewport height the helpers use need a window that has been laid
  // out, hence the wait. A fatal failure here keeps the test body from running.
  void SetUp() override {
    MainFormTest::SetUp();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  PageListColumn& pages() { return form->Pages(); }
  QListWidget& list() { return *pages().List(); }
  PageListPopup& popup() { return pages().Popup(); }

  // Does nothing when there are already count pages, and removes none. Each added page becomes the
  // current one, so after adding pages a test starts with the last page current.
  void AddPagesUpTo(int count) {
    while (form->Document().PageCount() < count) QTest::mouseClick(form->btn_NewPage, Qt::LeftButton);
  }
  // The pointers serve as identities: after a delete they are compared by address, not followed.
  [[nodiscard]] std::vector<TMPage*> DocumentPages() {
    std::vector<TMPage*> result;
    for (int i = 0; i < form->Document().PageCount(); ++i) result.push_back(form->Document().GetPage(i));
    return result;
  }
  // Comparing this with DocumentPages() checks the length and the order of the list in one step.
  [[nodiscard]] std::vector<TMPage*> ListPages() {
    std::vector<TMPage*> result;
    for (int row = 0; row < list().count(); ++row) result.push_back(ItemPage(list().item(row)));
    return result;
  }
  // The pages of before at the given indexes.
  [[nodiscard]] static std::vector<TMPage*> PagesAt(const std::vector<TMPage*>& before, const std::vector<int>& indexes) {
    // The indexes are not range-checked, so they must lie within before. Indexes {1, 0, 2} give
    // the second, the first and then the third former page.
    std::vector<TMPage*> pages;
    for (int index : indexes) pages.push_back(before[static_cast<std::size_t>(index)]);
    return pages;
  }
  // Gives -1 for no selection and also for several selected items, so comparing with a real row
  // fails in both cases.
  [[nodiscard]] int SelectedRow() {
    const auto selected = list().selectedItems();
    return selected.size() == 1 ? list().row(selected.first()) : -1;
  }
  // In viewport coordinates, the ones Click and RightClick expect.
  [[nodiscard]] QPoint ItemCentre(int row) { return list().visualItemRect(list().item(row)).center(); }
  // A point of the list below its last item.
  [[nodiscard]] QPoint EmptySpace() {
    // Needs at least one item. The result holds only until the next item is added, since a new
    // item moves the free space down. EXPECT is used because the ASSERT macros cannot return from
    // a function that yields a value.
    const QRect last = list().visualItemRect(list().item(list().count() - 1));
    const QPoint point(last.center().x(), last.bottom() + 20);
    EXPECT_LT(point.y(), list().viewport()->height()) << "the list has no empty space left";
    return point;
  }
  // The events go to the viewport, the child widget in which a scroll area takes its mouse input,
  // and not to the list itself.
  void Click(QPoint at) { QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at); }
  void RightClick(QPoint at) { QTest::mouseClick(list().viewport(), Qt::RightButton, {}, at); }
  void Choose(Entry entry) {
    // An Entry value doubles as the row in the pop-up's list. A hidden entry is a failure, since a
    // user could not click it. The assertions leave only this helper; the calling test runs on.
    QListWidget& entries = *popup().List();
    ASSERT_TRUE(popup().IsOpen());
    ASSERT_FALSE(entries.item(entry)->isHidden());
    QTest::mouseClick(entries.viewport(), Qt::LeftButton, {}, entries.visualItemRect(entries.item(entry)).center());
  }
  void OnItem(int row, Entry entry) {
    RightClick(ItemCentre(row));
    Choose(entry);
  }
  // Rows that do not apply stay in the pop-up's list but are hidden, so they are skipped here. The
  // result keeps the list's order, and comparisons therefore check that too.
  [[nodiscard]] QStringList ShownEntries() {
    QStringList shown;
    for (int row = 0; row < popup().List()->count(); ++row)
      if (!popup().List()->item(row)->isHidden()) shown << popup().List()->item(row)->text();
    return shown;
  }
  // The thumbnail of an item as an image (null without one).
  [[nodiscard]] QImage Thumbnail(int row) {
    // One fixed pixel format lets images be compared as a whole and pixel by pixel.
    return list().item(row)->icon().pixmap(list().iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
  }
  // A picture file of one colour, larger than the page.
  [[nodiscard]] std::string PictureFile(QColor colour) {
    // 1200 x 900 has the page's 4:3 shape. The file is named after the colour without its leading
    // #, red giving picture-ff0000.png, so different colours never share a file while the same
    // colour writes the same one again.
    QImage picture(1200, 900, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.path() + QStringLiteral("/picture-%1.png").arg(colour.name().mid(1));
    EXPECT_TRUE(picture.save(path));
    return path.toStdString();
  }
};

TEST_F(PageListTest, NewPageButtonAppendsCurrentNumberedPagesAndScrollsToTheEnd) {
  int pageEditorHidden = 0;
  // Counts the calls of the hook in place of whatever was installed before.
  EditorContext::Instance().Hooks.OnHidePageEditor = [&] { ++pageEditorHidden; };
  AddPagesUpTo(6);

  EXPECT_EQ(ListPages(), DocumentPages());
  EXPECT_EQ(form->CurrentPage(), form->Document().GetPage(5));
  EXPECT_EQ(SelectedRow(), 5);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(pages().NumberText(list().item(row)), QString::number(row + 1));
  // The document starts with one page, so six pages take five clicks, and each click hides the
  // page editor once.
  EXPECT_EQ(pageEditorHidden, 5);
  const QScrollBar& bar = *list().verticalScrollBar();
  // Proves that six items overflow the list. Without overflow the next check would compare 0 with
  // 0 and say nothing about scrolling.
  EXPECT_GT(bar.maximum(), 0);
  EXPECT_EQ(bar.value(), bar.maximum());
}

TEST_F(PageListTest, ClickingAnItemShowsItsPageAndEmptySpaceChangesNothing) {
  AddPagesUpTo(3);
  Click(ItemCentre(0));
  EXPECT_EQ(form->CurrentPage(), form->Document().GetPage(0));
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_TRUE(form->Document().GetPage(0)->isVisible());
  // Page 2 was the current one after the pages were added, so this shows that the click hid it.
  EXPECT_FALSE(form->Document().GetPage(2)->isVisible());

  Click(EmptySpace());
  EXPECT_EQ(form->CurrentPage(), form->Document().GetPage(0));
  EXPECT_EQ(SelectedRow(), 0);
  // Left clicks, on an item or on empty space, do not set the last active item; a right-click on
  // an item does.
  EXPECT_EQ(pages().LastActiveItem(), nullptr);

  // A press on one item and a release on another never leaves the selection off the current page.
  QTest::mousePress(list().viewport(), Qt::LeftButton, {}, ItemCentre(1));
  // The release decides: both the current page and the selection must end on row 2, not on row 1
  // where the button went down.
  QTest::mouseMove(list().viewport(), ItemCentre(2));
  QTest::mouseRelease(list().viewport(), Qt::LeftButton, {}, ItemCentre(2));
  EXPECT_EQ(form->CurrentPage(), form->Document().GetPage(2));
  EXPECT_EQ(SelectedRow(), 2);
}

TEST_F(PageListTest, RebuildMakesOneItemPerPageAndForgetsTheLastItem) {
  // Sets the last active item. Closing the pop-up without a choice keeps it, as the assertion
  // below confirms, so the rebuild has something to forget.
  RightClick(ItemCentre(0));
  popup().Close();
  ASSERT_NE(pages().LastActiveItem(), nullptr);
  // Pages made directly in the document bypass the list, which learns of them through Rebuild.
  form->Document().MakeAPage();
  form->Document().MakeAPage();
  pages().Rebuild();
  EXPECT_EQ(ListPages(), DocumentPages());
  EXPECT_EQ(pages().LastActiveItem(), nullptr);
}

TEST_F(PageListTest, PopupShowsTheEntriesForWhereTheListWasRightClicked) {
  // The pop-up is as high as its visible entries: four rows for an item, one row for empty space
  // once a page was copied.
  constexpr int kRowHeight = PageListPopup::kItemHeight + 3;
  // Can be reused throughout, because nothing in this test adds or removes a page.
  const QPoint empty = EmptySpace();
  RightClick(empty);
  EXPECT_FALSE(popup().IsOpen()) << "nothing was copied yet";

  RightClick(ItemCentre(0));
  ASSERT_TRUE(popup().IsOpen());
  EXPECT_EQ(ShownEntries(), QStringList({"上移", "下移", "复制", "删除"}));
  EXPECT_EQ(popup().List()->height(), 4 * kRowHeight);
  // The pop-up's top left corner sits at the clicked point, converted from the viewport to the
  // form.
  EXPECT_EQ(popup().List()->pos(), list().viewport()->mapTo(form.get(), ItemCentre(0)));
  EXPECT_EQ(popup().Layer()->geometry(), form->rect());
  const QSize larger = form->size() + QSize(40, 30);
  form->resize(larger);
  // Makes sure that the window took the new size; otherwise the layer check below would pass
  // without any resize.
  ASSERT_EQ(form->size(), larger);
  EXPECT_EQ(popup().Layer()->geometry(), form->rect()) << "the layer follows the window";

  // 20 pixels right of and below the pop-up's corner, so the click lands on the layer and on no
  // entry.
  QTest::mouseClick(popup().Layer(), Qt::LeftButton, {}, popup().List()->geometry().bottomRight() + QPoint(20, 20));
  EXPECT_FALSE(popup().IsOpen()) << "a click outside closes it";

  OnItem(0, PageListPopup::kCopy);
  EXPECT_FALSE(popup().IsOpen());
  // The stored copy is what lets the pop-up open on empty space further down, where it stayed
  // closed at the start.
  EXPECT_TRUE(pages().CopiedPage().is_object());
  EXPECT_FALSE(form->HasUnrecordedChange()) << "a copy changes nothing";

  RightClick(empty);
  ASSERT_TRUE(popup().IsOpen());
  EXPECT_EQ(ShownEntries(), QStringList({"粘贴"}));
  EXPECT_EQ(popup().List()->height(), kRowHeight);
}

TEST_F(PageListTest, PastingTwiceAddsTwoCopiesOfThePageAsItWasWhenCopied) {
  TMPage* original = form->CurrentPage();
  // The ids tell the two objects apart: 1 existed at the copy, 2 came later.
  original->AddText()->SetId(1);
  OnItem(0, PageListPopup::kCopy);
  original->AddText()->SetId(2);  // after the copy: not pasted

  // The first paste changes the current page and adds an item, so the empty space is worked out
  // anew, and the second paste must still use the stored copy.
  for (int paste = 0; paste < 2; ++paste) {
    RightClick(EmptySpace());
    Choose(PageListPopup::kPaste);
  }
  ASSERT_EQ(form->Document().PageCount(), 3);
  EXPECT_EQ(ListPages(), DocumentPages());
  EXPECT_EQ(original->Objects().size(), 2U);
  for (int index : {1, 2}) {
    const auto objects = form->Document().GetPage(index)->Objects();
    ASSERT_EQ(objects.size(), 1U) << "page " << index;
    EXPECT_EQ(objects[0]->Id(), 1) << "page " << index;
  }
  EXPECT_EQ(form->CurrentPage(), form->Document().GetPage(2));
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_TRUE(form->HasUnrecordedChange());
}

// Moving the current page through the pop-up, right-clicked on its own item.
struct MoveCase {
  // The page made current first, and also the row that is right-clicked.
  int current;
  Entry entry;
  std::vector<int> order;  // the former indexes of the pages afterwards
  // Whether the move leaves an unrecorded change; false for a move past either end.
  bool changed;
};
// GoogleTest finds this through the parameter's namespace and uses it to describe a failing case,
// so it must stay beside the struct.
void PrintTo(const MoveCase& move, std::ostream* out) {
  *out << "current " << move.current << ", entry " << move.entry;
}

// The fixture already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class PageMoveTest : public PageListTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PageMoveTest, MovesTheCurrentPageWithItsItem) {
  const MoveCase& move = GetParam();
  AddPagesUpTo(3);
  // Must be taken before the move, since the expected order is given in these former indexes.
  const std::vector<TMPage*> before = DocumentPages();
  Click(ItemCentre(move.current));
  OnItem(move.current, move.entry);

  const std::vector<TMPage*> expected = PagesAt(before, move.order);
  EXPECT_EQ(DocumentPages(), expected);
  EXPECT_EQ(ListPages(), expected);
  // The same page stays current while its index changes. Moving page 1 up gives the order {1, 0,
  // 2}, and the selection follows it to row 0.
  EXPECT_EQ(form->CurrentPage(), before[static_cast<std::size_t>(move.current)]);
  EXPECT_EQ(SelectedRow(), form->Document().GetPageIndex(form->CurrentPage()));
  EXPECT_EQ(form->HasUnrecordedChange(), move.changed);
}

// The first two cases push against an end of the list and must neither wrap around nor count as a
// change.
INSTANTIATE_TEST_SUITE_P(Moves, PageMoveTest,
                         ::testing::Values(MoveCase{0, PageListPopup::kMoveUp, {0, 1, 2}, false},
                                           MoveCase{2, PageListPopup::kMoveDown, {0, 1, 2}, false},
                                           MoveCase{1, PageListPopup::kMoveUp, {1, 0, 2}, true},
                                           MoveCase{1, PageListPopup::kMoveDown, {0, 2, 1}, true},
                                           MoveCase{0, PageListPopup::kMoveDown, {1, 0, 2}, true}));

// Deleting the right-clicked page, answering the question as given.
struct DeleteCase {
  int pages;
  int row;
  // The answer queued for the question. The case with a single page asks nothing, so there it has
  // no effect.
  bool yes;
  std::vector<int> left;  // the former indexes of the pages that remain
  int current;            // former index of the current page afterwards
  const char* shown;      // the text shown
  // True for a question with an answer, false for a plain message.
  bool asked;
};
void PrintTo(const DeleteCase& remove, std::ostream* out) {
  *out << remove.pages << " pages, row " << remove.row << (remove.yes ? ", yes" : ", no");
}

class PageDeleteTest : public PageListTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(PageDeleteTest, DeletesThePageOnlyWhenConfirmedAndOthersRemain) {
  const DeleteCase& remove = GetParam();
  AddPagesUpTo(remove.pages);
  const std::vector<TMPage*> before = DocumentPages();
  // Queued before the click, because the question is asked while the entry is being handled.
  dialogs.answers.push_back(remove.yes);
  OnItem(remove.row, PageListPopup::kDelete);

  const std::vector<TMPage*> expected = PagesAt(before, remove.left);
  EXPECT_EQ(DocumentPages(), expected);
  EXPECT_EQ(ListPages(), expected);
  EXPECT_EQ(form->CurrentPage(), before[static_cast<std::size_t>(remove.current)]);
  // Fatal, because a row of -1 would give the next line no item to read.
  ASSERT_EQ(SelectedRow(), form->Document().GetPageIndex(form->CurrentPage()));
  // The numbers close up after a delete: when the first of three pages goes, former page 1 moves
  // to row 0 and shows 1.
  EXPECT_EQ(pages().NumberText(list().item(SelectedRow())), QString::number(SelectedRow() + 1));
  ASSERT_EQ(dialogs.shown.size(), 1U);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(remove.shown));
  EXPECT_EQ(dialogs.shown[0].question, remove.asked);
  // A change is reported exactly when a page has gone, so a refusal and a "no" both leave the
  // document unchanged.
  EXPECT_EQ(form->HasUnrecordedChange(), expected.size() < before.size());
}

// The page after the deleted one becomes current, or the one before it when the last page goes.
// Adding pages leaves page 2 current, so the "no" case, which ends on page 0, also shows that the
// right-click itself switches pages.
INSTANTIATE_TEST_SUITE_P(
    Deletes, PageDeleteTest,
    ::testing::Values(DeleteCase{3, 0, true, {1, 2}, 1, "是否删除这一页，删除页不能恢复？", true},
                      DeleteCase{3, 2, true, {0, 1}, 1, "是否删除这一页，删除页不能恢复？", true},
                      DeleteCase{3, 0, false, {0, 1, 2}, 0, "是否删除这一页，删除页不能恢复？", true},
                      DeleteCase{1, 0, true, {0}, 0, "请保持至少一页", false}));

TEST_F(PageListTest, DeletingThePageOfTheSelectedObjectClearsTheSelection) {
  AddPagesUpTo(2);
  // The text lands on page 1, the current one and the one deleted below, so a selection that was
  // kept would point at an object of a deleted page.
  TMTextObject* text = form->CurrentPage()->AddText();
  form->SelectObject(text);
  dialogs.answers.push_back(true);
  OnItem(1, PageListPopup::kDelete);
  EXPECT_EQ(form->Document().PageCount(), 1);
  EXPECT_EQ(form->CurrentSelected(), nullptr);
}

TEST_F(PageListTest, ThumbnailsShowEveryPagesContentAfterARefresh) {
  AddPagesUpTo(2);
  // Not the current page, so its thumbnail has to be made without showing it.
  TMPage* hidden = form->Document().GetPage(0);
  pages().RefreshThumbnails();
  const QImage empty = Thumbnail(0);
  ASSERT_FALSE(empty.isNull());
  const QPoint centre = empty.rect().center();
  EXPECT_EQ(empty.pixel(centre), qRgb(255, 255, 255)) << "an empty page is white";

  hidden->SetBackground(PictureFile(Qt::red));
  // Compares the whole image with the one taken before the background was set.
  EXPECT_EQ(Thumbnail(0), empty) << "only a refresh takes a new thumbnail";
  pages().RefreshThumbnails();
  EXPECT_EQ(Thumbnail(0).pixel(centre), qRgb(255, 0, 0));
  EXPECT_EQ(Thumbnail(1).pixel(centre), qRgb(255, 255, 255));
  EXPECT_FALSE(hidden->isVisible()) << "taking a thumbnail shows no page";
  EXPECT_EQ(form->CurrentPage(), form->Document().GetPage(1));
  EXPECT_EQ(Thumbnail(0).size(), list().iconSize()) << "a 4:3 page fills the thumbnail";

  // Text being typed shows too, and the edit goes on.
  TMTextObject* text = form->CurrentPage()->AddText();
  // Covers the full page, so that the typed text is large enough to change the thumbnail.
  text->SetBounds({0, 0, 1000, 750});
  text->BeginEdit();
  pages().RefreshThumbnails();
  const QImage beforeTyping = Thumbnail(1);
  // Goes into the open editor only; the edit has not ended, so the thumbnail must include text
  // still being typed.
  form->HtmlEditor()->setHtml(QStringLiteral("<p style='background:#000000;font-size:200px'>MMMM</p>"));
  pages().RefreshThumbnails();
  EXPECT_NE(Thumbnail(1), beforeTyping);
  EXPECT_TRUE(text->Editing());

  pages().StartThumbnailTimer();
  EXPECT_TRUE(pages().ThumbnailTimer().isActive());
}

// An opened handout shows its first page at once; its other pages are read in the background,
// one a turn of the event loop, and each gets its thumbnail as it is read, while the first page
// stays the one shown.
TEST_F(PageListTest, AnOpenedHandoutsOtherPagesAreReadInTheBackgroundForTheirThumbnails) {
  const std::vector<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  const std::string file = folder.path().toStdString() + "/colours.pts";
  {
    // The scope ends the writer and its scene before the form opens the file. The scene is
    // declared first and so outlives the writer that uses its item.
    QGraphicsScene scene;
    TLumora writer(scene.addRect(0, 0, 1000, 750));
    writer.ClearBuffer(folder.path().toStdString() + "/writer");
    writer.UseWorkingFolder();
    for (std::size_t i = 0; i < colours.size(); ++i) {
      writer.MakeAPage();
      writer.ActivePage(static_cast<int>(i));
      TMImageObject* picture = writer.AddImage();
      picture->SetId(static_cast<int>(i) + 1);
      picture->LoadImageFromFile(PictureFile(colours[i]));
      // The picture fills the page, so the pixel at the thumbnail's centre has the page's colour.
      picture->SetBounds({0, 0, 1000, 750});
    }
    writer.SaveToFile(file);
  }
  form->Document().UseWorkingFolder();
  form->LoadFromFile(QString::fromStdString(file));
  TLumora& document = form->Document();
  ASSERT_EQ(document.PageCount(), 4);
  EXPECT_FALSE(document.GetPage(0)->Waiting());
  // Checked before the event loop runs again; a wait placed above this line would let the
  // background reading go ahead.
  EXPECT_TRUE(document.GetPage(3)->Waiting()) << "the open itself reads only the page shown";
  const QPoint centre = Thumbnail(0).rect().center();
  EXPECT_EQ(Thumbnail(0).pixel(centre), colours[0].rgb());

  // Waiting runs the event loop, which the background reading needs. Ten seconds is the limit, not
  // the usual duration.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !document.GetPage(3)->Waiting(); }, 10000));
  for (int row = 0; row < 4; ++row) {
    EXPECT_FALSE(document.GetPage(row)->Waiting());
    EXPECT_EQ(Thumbnail(row).pixel(centre), colours[static_cast<std::size_t>(row)].rgb()) << "row " << row;
  }
  EXPECT_EQ(form->CurrentPage(), document.GetPage(0));
  EXPECT_FALSE(document.GetPage(3)->isVisible());
}

TEST_F(PageListTest, SelectedItemHasARedFrameAndTheOthersBlue) {
  AddPagesUpTo(2);
  // The viewport is grabbed, not the list, so that the item rectangles address the right pixels.
  const QImage shot = list().viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const auto count = [&](int row, QRgb colour) {
    const QRect area = list().visualItemRect(list().item(row));
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) found += shot.pixel(x, y) == colour ? 1 : 0;
    return found;
  };
  // The outline of one icon, 2 x (width + height); an icon of 120 x 90 would give 420. A frame
  // around the icon has at least that many pixels, so a partly drawn one fails.
  const int frame = 2 * (list().iconSize().width() + list().iconSize().height());
  EXPECT_GE(count(1, PageItemDelegate::kSelectedBorder), frame);
  EXPECT_EQ(count(1, PageItemDelegate::kBorder), 0);
  EXPECT_GE(count(0, PageItemDelegate::kBorder), frame);
  EXPECT_EQ(count(0, PageItemDelegate::kSelectedBorder), 0);
}

// A save deletes the files no page names; the copied page's picture must survive it.
TEST_F(PageListTest, CopiedPageKeepsItsPictureThroughASave) {
  form->CurrentPage()->SetBackground(PictureFile(Qt::blue));
  const std::string picture = form->CurrentPage()->BackgroundName();
  OnItem(0, PageListPopup::kCopy);
  // A second page is needed first, because the last remaining page cannot be deleted.
  AddPagesUpTo(2);
  dialogs.answers.push_back(true);
  OnItem(0, PageListPopup::kDelete);
  ASSERT_EQ(form->Document().PageCount(), 1);

  // At this point no page names the picture; only the stored copy does.
  form->Document().SaveToFile((folder.path() + "/saved.pts").toStdString());
  RightClick(EmptySpace());
  Choose(PageListPopup::kPaste);
  EXPECT_EQ(form->CurrentPage()->BackgroundName(), picture);
  // The file itself must still exist, as the name alone would come back from the copy even if the
  // save had removed it.
  EXPECT_TRUE(std::filesystem::exists(form->Document().WorkingFolder() + picture));
  ASSERT_NE(form->CurrentPage()->Image(), nullptr);
  EXPECT_FALSE(form->CurrentPage()->Image()->picture.isNull());
}

}  // namespace

}  // namespace qz::editor::testing
