// The page's undo history, its JSON and its presentation steps.
#include <QGraphicsSceneMouseEvent>

#include "editor/document/board_object.h"
#include "editor/document/page.h"
#include "editor/document/tests/document_fixture.h"
#include "editor/objects/text_object.h"

namespace qz::editor {
namespace {

using testing::DocumentTest;

class PageTest : public DocumentTest {
 protected:
  // The positions of the page's objects, back to front.
  static std::vector<QPointF> Places(const TMPage& page) {
    std::vector<QPointF> places;
    for (const TMObject* object : page.Objects()) places.push_back(object->Bounds().topLeft());
    return places;
  }
};

// Add a board and move it twice by mouse: undo walks back to the empty page (its first
// snapshot) and stops there; redo walks forward again and stops at the newest state.
TEST_F(PageTest, UndoAndRedoWalkTheSnapshotsOfMouseMoves) {
  TMPage* page = doc_->MakeAPage();
  doc_->ActivePage(0);
  TMBoardObject* board = doc_->AddBoard();
  board->SetBounds({100, 100, 250, 250});
  board->setObjectName("moved");
  Drag({200, 200}, {300, 250});   // to (200, 150)
  Drag({300, 250}, {350, 260});   // to (250, 160)
  ASSERT_EQ(Places(*page), (std::vector<QPointF>{{250, 160}}));
  EXPECT_EQ(page->Operations().size(), 4u);  // empty page, added board, two moves

  const std::vector<std::vector<QPointF>> back = {{{200, 150}}, {{0, 0}}, {}};
  for (const auto& expected : back) {
    EXPECT_TRUE(doc_->Undo());
    EXPECT_EQ(Places(*page), expected);
  }
  EXPECT_FALSE(doc_->Undo());
  EXPECT_TRUE(Places(*page).empty());

  const std::vector<std::vector<QPointF>> forward = {{{0, 0}}, {{200, 150}}, {{250, 160}}};
  for (const auto& expected : forward) {
    EXPECT_TRUE(doc_->Redo());
    EXPECT_EQ(Places(*page), expected);
  }
  EXPECT_FALSE(doc_->Redo());
  // Undo rebuilt the objects: none is selected or being edited.
  for (const TMObject* object : page->Objects()) EXPECT_FALSE(object->HandleDraw() || object->Editing());
}

TEST_F(PageTest, ANewChangeAfterUndoDropsTheRedoBranch) {
  TMPage* page = doc_->MakeAPage();
  doc_->ActivePage(0);
  doc_->AddText();
  doc_->AddText();
  ASSERT_TRUE(doc_->Undo());
  EXPECT_EQ(page->Objects().size(), 1u);
  doc_->AddBoard();
  EXPECT_FALSE(doc_->Redo());
  EXPECT_EQ(page->Objects().size(), 2u);
  EXPECT_EQ(page->Operations().size(), 3u);  // empty, one text, text and board
}

// A page read from a handout starts with its state as read as the floor of its history, taken
// when the page is built (a page waits to be built until it is shown): its first change undoes
// back to it, and nothing goes below it. A rotation changes no bounds and takes no snapshot; a
// one-pixel move takes one.
TEST_F(PageTest, LoadedPageUndoesItsFirstChangeBackToTheStateRead) {
  const char* const text =
      R"({"class":"TMTextObject","id":"4","x":"100","y":"100","width":"200","height":"150","angle":"0",)"
      R"("anitype":"0","html":""})";
  doc_->LoadFromJson(Json::parse(std::string(R"({"pages":[{"bkgname":"","contents":[)") + text +
                                 R"(],"osarr":[]},{"bkgname":"","contents":[)" + text + R"(],"osarr":[]}]})"));
  for (const int index : {0, 1}) {
    SCOPED_TRACE(index);
    EXPECT_TRUE(doc_->GetPage(index)->Waiting());
    TMPage* page = doc_->ActivePage(index);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Waiting());
    EXPECT_FALSE(doc_->Undo());
    EXPECT_FALSE(page->Changed());
    ASSERT_EQ(page->Objects().size(), 1u);
    ASSERT_NE(page->RecordAsRead(), nullptr);
    EXPECT_EQ(*page->RecordAsRead(), page->GetLastRecord());

    page->Objects()[0]->SetRotationAngle(30);
    page->Objects()[0]->SetRotationAngle(0);
    EXPECT_FALSE(page->Changed());
    Drag({200, 175}, {201, 175});
    EXPECT_TRUE(page->Changed());
    EXPECT_EQ(page->Operations().size(), 2u);
    EXPECT_FLOAT_EQ(page->Objects()[0]->Bounds().x(), 101);

    EXPECT_TRUE(doc_->Undo());  // back to the page as read
    ASSERT_EQ(page->Objects().size(), 1u);
    EXPECT_FLOAT_EQ(page->Objects()[0]->Bounds().x(), 100);
    EXPECT_EQ(page->GetLastRecord(), *page->RecordAsRead());
    EXPECT_FALSE(doc_->Undo());
    EXPECT_TRUE(doc_->Redo());
    EXPECT_FLOAT_EQ(page->Objects()[0]->Bounds().x(), 101);
  }
  // A page made in the editor has no state as read: its first snapshot is the page as made.
  EXPECT_EQ(doc_->MakeAPage()->RecordAsRead(), nullptr);
}

// Reading a page: unknown classes are skipped, "osarr" texts read as integers (0 otherwise), a
// background whose file is missing keeps the one shown, and writing keeps the key order.
TEST_F(PageTest, JsonSkipsUnknownClassesAndKeepsKeyOrder) {
  TMPage* page = doc_->MakeAPage();
  page->LoadFromJson(Json::parse(R"({"bkgname":"","contents":[
      {"class":"TMNoSuchObject","id":"1"},
      {"class":"TMTextObject","id":"2","x":"abc","y":"5","width":"10","height":"10","angle":"0","anitype":"257"},
      {"class":"tmtextobject","id":"3"}],
      "osarr":[3,7,"x",2.5]})"));
  ASSERT_EQ(page->Objects().size(), 1u);
  EXPECT_EQ(page->Objects()[0]->Id(), 2);
  EXPECT_EQ(page->Objects()[0]->Bounds().x(), 0);  // "abc" reads as 0
  EXPECT_EQ(page->Objects()[0]->AnimationType(), 1);
  EXPECT_EQ(page->GetAnimationOrder(), (std::vector<int>{3, 7, 0, 0}));

  page->SetBackgroundWrapMode("平铺");
  Json json = Json::object();
  page->SaveToJson(json);
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"bkgtype", "bkgwidth", "bkgheight", "bkgname", "contents", "osarr"}));
  EXPECT_EQ(json["bkgtype"], "3");
  EXPECT_EQ(json["contents"][0]["class"], "TMTextObject");
  EXPECT_EQ(json["osarr"].dump(), "[3,7,0,0]");

  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  picture.save(QString::fromStdString(Path("bkg.png")));
  page->SetBackground(Path("bkg.png"));
  const std::string shown = page->BackgroundName();
  page->LoadFromJson(Json::parse(R"({"bkgname":"gone.png"})"));
  EXPECT_EQ(page->Image()->picture.size(), QSize(40, 30));
  EXPECT_EQ(page->Objects().size(), 1u);  // no "contents": the objects stay
  EXPECT_TRUE(page->ContainsRes("/some/folder/gone.png"));
  EXPECT_FALSE(page->ContainsRes(shown));
}

// The presentation: fly-ins in their order, an id without object ends the page, and
// DeleteAnimation leaves an id without object in the order.
TEST_F(PageTest, PresentationRunsTheOrderAndMovesOnWhenAnIdIsMissing) {
  doc_->LoadFromJson(Json::parse(R"({"width":"1000","pages":[
      {"bkgname":"","contents":[
        {"class":"TMTextObject","id":"7","x":"100","y":"50","width":"80","height":"40","angle":"0","anitype":"4"},
        {"class":"TMTextObject","id":"9","x":"300","y":"50","width":"80","height":"40","angle":"0","anitype":"1"}],
       "osarr":[9,3,7]},
      {"bkgname":"","contents":[],"osarr":[]}]})"));
  doc_->SetView();
  TMPage* first = doc_->ActivePage(0);
  EXPECT_FALSE(first->FindObject(7)->isVisible());
  EXPECT_FALSE(first->FindObject(9)->isVisible());

  doc_->NextAnimation();
  EXPECT_TRUE(first->FindObject(9)->isVisible());
  EXPECT_EQ(first->AnimationIndex(), 1);
  doc_->NextAnimation();  // id 3 has no object: the next page
  EXPECT_EQ(doc_->CurPage, doc_->GetPage(1));
  EXPECT_EQ(first->AnimationIndex(), 0);
  doc_->NextAnimation();  // the last page has nothing left: it stays
  EXPECT_EQ(doc_->CurPage, doc_->GetPage(1));
  doc_->SetDesign();

  first->DeleteAnimation(3);
  EXPECT_EQ(first->GetAnimationOrder(), (std::vector<int>{9, 3, 7}));
  first->DeleteAnimation(9);
  EXPECT_EQ(first->GetAnimationOrder(), (std::vector<int>{3, 7}));
  EXPECT_EQ(first->FindObject(9)->AnimationType(), 0);
  first->DownMoveAnimation(3);
  EXPECT_EQ(first->GetAnimationOrder(), (std::vector<int>{7, 3}));
  first->DownMoveAnimation(3);
  EXPECT_EQ(first->GetAnimationOrder(), (std::vector<int>{7, 3}));
}

}  // namespace
}  // namespace qz::editor
