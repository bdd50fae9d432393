/*
 * Tests the animation designer on a page with an image, a path and a text object, given fly-ins in
 * the order a, b, c. The tests change that order through ApplyAnimationType, the page or the
 * designer's buttons, then compare views that have to agree: the ids in the page's order, the rows
 * of the list and the paint tag on each object. The remaining checks cover selection through a row
 * and the frame's place and folding.
 */
#include <QListWidget>
#include <QToolButton>

#include "editor/mainform/animation_designer.h"
#include "editor/mainform/panel_frame.h"
#include "editor/mainform/tests/panels_fixture.h"
#include "editor/objects/image_object.h"
#include "editor/objects/path_object.h"
#include "editor/objects/text_object.h"

namespace qz::editor::testing {
namespace {

class AnimationDesignerTest : public PanelsTest {
 protected:
  // The base fixture goes first, as it provides the form and page used here. Three different types
  // give three different captions, so a row in the wrong place shows up.
  void SetUp() override {
    PanelsTest::SetUp();
    a = Add<TMImageObject>({10, 10, 50, 50});
    b = Add<TMPathObject>({100, 10, 50, 50});
    c = Add<TMTextObject>({200, 10, 50, 50});
    Designer().ApplyAnimationType(a, 1);
    Designer().ApplyAnimationType(b, 3);
    Designer().ApplyAnimationType(c, 5);
  }

  AnimationDesigner& Designer() { return form->Animations(); }
  QListWidget& Rows() { return *Designer().lst_Animations; }
  QStringList Captions() {
    QStringList captions;
    for (int row = 0; row < Rows().count(); ++row) captions << Rows().item(row)->text();
    return captions;
  }
  std::vector<int> Order() { return Page().GetAnimationOrder(); }

  TMObject* a = nullptr;
  TMObject* b = nullptr;
  TMObject* c = nullptr;
};

TEST_F(AnimationDesignerTest, RowsFollowTheOrderAndTheObjectsShowTheirPlace) {
  EXPECT_EQ(Captions(), QStringList({"从正左方飞入", "从正上方飞入", "从正右方飞入"}));
  EXPECT_EQ(Designer().RowObjects(), (std::vector<TMObject*>{a, b, c}));
  EXPECT_EQ(Order(), (std::vector<int>{a->Id(), b->Id(), c->Id()}));
  // Tags count from 1, so the object in row 0 carries tag 1.
  for (auto [object, tag] : {std::pair{a, 1}, {b, 2}, {c, 3}}) {
    EXPECT_EQ(object->PaintTag(), tag);
    EXPECT_TRUE(object->IsPaintTag());
  }
  // Choosing another fly-in for an object in the order renames its row and keeps its place.
  Designer().ApplyAnimationType(b, 7);
  EXPECT_EQ(Captions(), QStringList({"从正左方飞入", "从正下方飞入", "从正右方飞入"}));
  EXPECT_EQ(Order(), (std::vector<int>{a->Id(), b->Id(), c->Id()}));
}

TEST_F(AnimationDesignerTest, TypeZeroTakesTheObjectOutOfTheOrder) {
  Designer().ApplyAnimationType(b, 0);
  EXPECT_EQ(Rows().count(), 2);
  EXPECT_EQ(Order(), (std::vector<int>{a->Id(), c->Id()}));
  EXPECT_EQ(b->AnimationType(), 0);
  // A tag of -1 marks an object outside the order; c moves up from place 3 to 2.
  EXPECT_EQ(b->PaintTag(), -1);
  EXPECT_EQ(c->PaintTag(), 2);
  // Without an object nothing happens.
  Designer().ApplyAnimationType(nullptr, 4);
  EXPECT_EQ(Rows().count(), 2);
}

TEST_F(AnimationDesignerTest, AnIdWithoutObjectKeepsItsPlaceButGetsNoRow) {
  Page().DeleteAnimation(a->Id());
  // The new id joins at the end, giving b, c, 999. Each move up swaps it with the entry before it:
  // b, 999, c and then 999, b, c.
  Page().AddAnimationOrderRecord(999);
  Page().UpMoveAnimation(999);
  Page().UpMoveAnimation(999);  // order: 999, b, c
  a->SetPaintTag(7);             // a stale badge on an object outside the order
  Designer().Refresh();
  EXPECT_EQ(Designer().RowObjects(), (std::vector<TMObject*>{b, c}));
  EXPECT_EQ(a->PaintTag(), -1);
  // Tags follow places in the order, not rows: 999 holds place 1, so b shows 2 although it is in
  // row 0.
  EXPECT_EQ(b->PaintTag(), 2);
  EXPECT_EQ(c->PaintTag(), 3);
}

TEST_F(AnimationDesignerTest, UpDownAndDeleteActOnTheSelectedRow) {
  struct Case {
    const char* name;
    // A pointer to member names the button without a designer at hand; it is applied to the
    // current designer in each case.
    QToolButton* AnimationDesigner::*button;
    int selected;  // -1: no row selected
    std::vector<int> expected;  // indices into {a, b, c}
  };
  const std::vector<Case> cases = {
      {"up from the middle", &AnimationDesigner::btn_AniUp, 1, {1, 0, 2}},
      {"up from the top stays", &AnimationDesigner::btn_AniUp, 0, {0, 1, 2}},
      {"down from the top", &AnimationDesigner::btn_AniDown, 0, {1, 0, 2}},
      {"down from the bottom stays", &AnimationDesigner::btn_AniDown, 2, {0, 1, 2}},
      {"delete the middle", &AnimationDesigner::SkinFMXButton4, 1, {0, 2}},
      {"up without selection", &AnimationDesigner::btn_AniUp, -1, {0, 1, 2}},
      {"delete without selection", &AnimationDesigner::SkinFMXButton4, -1, {0, 1, 2}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case starts from a fresh page. This extra pair fits between the SetUp and TearDown that
    // the test framework runs around the test, so the calls stay balanced.
    TearDown();
    SetUp();
    // Taken after SetUp, which assigns a, b and c anew; pointers from the case before must not be
    // used.
    const std::vector<TMObject*> objects = {a, b, c};
    Rows().setCurrentRow(test.selected);
    // The designer acts on the press, not on the completed click, so this is the signal to send.
    emit (Designer().*test.button)->pressed();
    std::vector<int> expectedIds;
    std::vector<TMObject*> expectedRows;
    for (int index : test.expected) {
      expectedIds.push_back(objects[static_cast<std::size_t>(index)]->Id());
      expectedRows.push_back(objects[static_cast<std::size_t>(index)]);
    }
    EXPECT_EQ(Order(), expectedIds);
    EXPECT_EQ(Designer().RowObjects(), expectedRows);
    // Tags close up after a deletion: with b gone, a has 1 and c has 2.
    for (std::size_t k = 0; k < expectedRows.size(); ++k) EXPECT_EQ(expectedRows[k]->PaintTag(), static_cast<int>(k) + 1);
  }
}

TEST_F(AnimationDesignerTest, ClickingARowSelectsItsObjectInFront) {
  // Another object is being edited, so the click on a's row has to end that editing as well.
  b->BeginEdit();
  ASSERT_TRUE(b->Editing());
  // Sending the signal does not itself change the current row, as a real click would.
  emit Rows().itemClicked(Rows().item(0));
  EXPECT_FALSE(b->Editing());
  EXPECT_EQ(form->CurrentSelected(), a);
  EXPECT_TRUE(a->HandleDraw());
  EXPECT_TRUE(a->DashRtDraw());
  EXPECT_FALSE(b->HandleDraw());
  EXPECT_EQ(Page().Objects().back(), a);
  // The front object is last in the page's list. This stacking order is separate from the
  // animation order, where a remains first.
  EXPECT_EQ(Page().Objects(), (std::vector<TMObject*>{b, c, a}));
  EXPECT_EQ(Rows().currentRow(), 0);
  // A refresh keeps the selected object's row selected.
  Designer().ApplyAnimationType(b, 0);
  EXPECT_EQ(Rows().currentRow(), 0);
  EXPECT_TRUE(Rows().item(0)->isSelected());
  // Selecting an object outside the order selects no row.
  form->SelectObject(b);
  EXPECT_EQ(Rows().currentRow(), -1);
}

TEST_F(AnimationDesignerTest, StaysAtTheWindowsRightEdgeAndFolds) {
  ShowWindow();
  PanelFrame* frame = Designer().Frame();
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->x(), form->Background()->width() - frame->width() - 40);
  EXPECT_GT(frame->y(), form->TopToolBar()->geometry().bottom());
  form->resize(form->width() + 100, form->height());
  // Lets pending events from the resize run before the new position is checked.
  QApplication::processEvents();
  EXPECT_EQ(frame->x(), form->Background()->width() - frame->width() - 40);

  const int height = frame->height();
  // PanelFrame leaves the meaning of closing to OnClose; here the first click folds the frame,
  // which stays visible, and the second brings back its exact height.
  frame->CloseButton()->click();
  EXPECT_TRUE(Designer().Folded());
  EXPECT_TRUE(frame->isVisible());
  EXPECT_LT(frame->height(), height);
  frame->CloseButton()->click();
  EXPECT_FALSE(Designer().Folded());
  EXPECT_EQ(frame->height(), height);
}

}  // namespace
}  // namespace qz::editor::testing
