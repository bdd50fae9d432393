// The tree list's operations on its rows as a host drives them: walking the tree, finding rows
// by row and by payload, deleting, bringing rows into view, the next variation, the marks for
// deletion, sizes and the header band.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>

#include "editor/chooser/self_list_view.h"
#include "editor/chooser/tests/list_fixture.h"

namespace qz {
namespace {

using testing::ListFixture;
using testing::Row;

// A (a1, a2 (a2x, a2y), a3), B, C (c1), every row attached after its parent joined the list, so
// the item list holds them in this order.
struct TreeFixture : ListFixture {
  TreeFixture() {
    rows["A"] = view.Add(Row("A"));
    rows["a1"] = rows["A"]->AddItem(Row("a1"));
    rows["a2"] = rows["A"]->AddItem(Row("a2"));
    rows["a2x"] = rows["a2"]->AddItem(Row("a2x"));
    rows["a2y"] = rows["a2"]->AddItem(Row("a2y"));
    rows["a3"] = rows["A"]->AddItem(Row("a3"));
    rows["B"] = view.Add(Row("B"));
    rows["C"] = view.Add(Row("C"));
    rows["c1"] = rows["C"]->AddItem(Row("c1"));
  }
  std::string Name(const TSelfListItem_qipu* row) const {
    for (const auto& [name, listed] : rows)
      if (listed == row) return name;
    return row ? "?" : "null";
  }
  std::map<std::string, TSelfListItem_qipu*> rows;
};

// Depth byte, then little-endian 32-bit indices.
TIndexData Index(std::initializer_list<std::int32_t> indices) {
  TIndexData data{static_cast<std::uint8_t>(indices.size())};
  for (std::int32_t i : indices)
    for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(i) >> shift));
  return data;
}

TEST(SelfListRows, WalkingTheTree) {
  TreeFixture f;
  auto& r = f.rows;
  EXPECT_EQ(r["A"]->GetFirstChild(), r["a1"]);
  EXPECT_EQ(r["B"]->GetFirstChild(), nullptr);
  EXPECT_EQ(r["a2"]->GetPreItem(), r["a1"]);
  EXPECT_EQ(r["a1"]->GetPreItem(), nullptr);
  EXPECT_EQ(r["B"]->GetPreItem(), nullptr);

  struct Step {
    const char* from;
    const char* item;
    bool next;
    bool ignorCollapse;
    const char* expected;
  };
  const Step steps[] = {
      {"A", "a1", true, false, "a2x"},   // a row with children is stepped into
      {"A", "a1", true, true, "a2"},     // ... only when expanded, with ignorCollapse
      {"A", "a3", true, false, "B"},     // past the last child: the next top-level row
      {"A", "a2", true, false, "a3"},
      {"C", "c1", true, false, "null"},  // the end
      {"A", "a3", false, false, "a2y"},  // back into the previous row's last child
      {"A", "a1", false, false, "null"}, // nothing before the first top-level row
      {"C", "c1", false, false, "B"},
      {"A", "B", true, false, "null"},   // B is no child of A
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.from) + (s.next ? " next " : " pre ") + s.item + (s.ignorCollapse ? " ignoring" : ""));
    TSelfListItem_qipu* from = r[s.from];
    TSelfListItem_qipu* got = s.next ? from->Next(r[s.item], s.ignorCollapse) : from->Pre(r[s.item], s.ignorCollapse);
    EXPECT_EQ(f.Name(got), s.expected);
  }
  r["a2"]->SetFCollapse(true);
  EXPECT_EQ(f.Name(r["A"]->Next(r["a1"], true)), "a2x");
}

TEST(SelfListRows, FindingSelectingAndGivingUpPayloads) {
  TreeFixture f;
  auto& r = f.rows;
  // The item list is searched in order, each row's descendants depth first.
  EXPECT_EQ(f.view.IndexOf(r["A"]), Index({0}));
  EXPECT_EQ(f.view.IndexOf(r["a2x"]), Index({0, 1, 0}));
  EXPECT_EQ(f.view.IndexOf(r["C"]), Index({7}));
  EXPECT_EQ(f.view.IndexOfByData(r["a2y"]->Data()), Index({0, 1, 1}));
  EXPECT_EQ(f.view.IndexOfByData(r["c1"]->Data()), Index({7, 0}));
  TMenuContent stranger;
  EXPECT_TRUE(f.view.IndexOfByData(&stranger).empty());
  EXPECT_TRUE(f.view.IndexOf(nullptr).empty());

  EXPECT_EQ(f.view.SelectItem(r["c1"]->Data()), r["c1"]);
  EXPECT_EQ(f.view.Selected, r["c1"]);
  EXPECT_EQ(f.view.SelectItem(&stranger), nullptr);
  EXPECT_EQ(f.view.Selected, r["c1"]);

  const TListData* payload = r["B"]->Data();
  std::unique_ptr<TListData> taken = f.view.EmptyData(payload);
  EXPECT_EQ(taken.get(), payload);
  EXPECT_EQ(r["B"]->Data(), nullptr);
  EXPECT_EQ(f.view.EmptyData(payload), nullptr);
}

TEST(SelfListRows, DeletingRows) {
  TreeFixture f;
  auto& r = f.rows;
  EXPECT_EQ(f.view.VirtualHeight, 270);
  r["a2"]->SetFCollapse(true);
  EXPECT_EQ(f.view.VirtualHeight, 330);
  f.view.Selected = r["a2x"];
  f.view.Delete(r["a2x"]);
  EXPECT_EQ(f.view.VirtualHeight, 300);
  EXPECT_EQ(f.view.Selected, nullptr);
  EXPECT_TRUE(r["a2"]->Collapse());
  // The last child goes: its parent is collapsed.
  f.view.Delete(r["a2y"]);
  EXPECT_FALSE(r["a2"]->Collapse());
  EXPECT_EQ(r["a2"]->ChildrenCount(), 0);
  EXPECT_EQ(f.view.VirtualHeight, 270);
  // A top-level row goes with its subtree.
  f.view.Delete(r["C"]);
  EXPECT_EQ(f.view.Count(), 5);
  EXPECT_EQ(f.view.VirtualHeight, 210);
  EXPECT_EQ(f.view.IndexOf(r["B"]), Index({4}));
  // Rows marked JustDelete leave the list without taking their height with them.
  r["a1"]->SetJustDelete();
  f.view.Delete(r["a1"]);
  EXPECT_EQ(f.view.Count(), 4);
  EXPECT_EQ(f.view.VirtualHeight, 210);
}

TEST(SelfListRows, BringingARowIntoViewExpandsItsAncestorsAndScrolls) {
  ListFixture f;
  std::vector<TSelfListItem_qipu*> top;
  TSelfListItem_qipu* deep = nullptr;
  for (int i = 0; i < 20; ++i) {
    auto row = Row("row " + std::to_string(i));
    if (i == 15) {
      // Built before it joins, each row told its list at once as the chooser does: the list
      // counts only the top-level row until rows are expanded.
      const auto viewed = [&](const std::string& text) {
        auto made = Row(text);
        made->Viewer = &f.view;
        return made;
      };
      row->Viewer = &f.view;
      TSelfListItem_qipu* child = row->AddItem(viewed("child"));
      child->AddItem(viewed("grandchild 0"));
      child->AddItem(viewed("grandchild 1"));
      deep = child->AddItem(viewed("grandchild 2"));
      row->AddItem(viewed("child 2"));
    }
    top.push_back(f.view.Add(std::move(row)));
  }
  EXPECT_EQ(f.view.GetVirtualHeight(), 600);
  f.view.BringItemInView(deep);
  EXPECT_TRUE(top[15]->Collapse());
  EXPECT_TRUE(deep->parent()->Collapse());
  EXPECT_EQ(f.view.GetVirtualHeight(), 600 + 150);
  // Its top lies at 16 rows + child + two grandchildren = 570; it ends at 600 with 400 shown.
  EXPECT_EQ(f.bar.value(), 200);
  EXPECT_EQ(f.view.scrollX, -200);
  f.view.BringItemInView(top[3]);
  EXPECT_EQ(f.bar.value(), 90);
  // A row already in view changes nothing.
  f.view.BringItemInView(top[5]);
  EXPECT_EQ(f.bar.value(), 90);
}

TEST(SelfListRows, TheNextVariationGoesRoundTheItemList) {
  ListFixture f;
  f.view.Add(Row("move 1"));
  TSelfListItem_qipu* first = f.view.Add(Row("变化"));
  TSelfListItem_qipu* v1 = first->AddItem(Row("v1"));
  first->AddItem(Row("v2"));
  f.view.Add(Row("变化"));  // no children: passed over
  TSelfListItem_qipu* move3 = f.view.Add(Row("move 3"));
  TSelfListItem_qipu* nested = move3->AddItem(Row("变化"));
  TSelfListItem_qipu* x1 = nested->AddItem(Row("x1"));

  EXPECT_EQ(f.view.GetNextVa(nullptr), first);
  EXPECT_TRUE(first->Collapse());
  EXPECT_EQ(f.view.Selected, v1);
  // From v1 its own variation row is passed over; the nested one opens with its parent.
  EXPECT_EQ(f.view.GetNextVa(v1), nested);
  EXPECT_TRUE(nested->Collapse());
  EXPECT_TRUE(move3->Collapse());
  EXPECT_EQ(f.view.Selected, x1);
  // Round to the start of the list.
  EXPECT_EQ(f.view.GetNextVa(x1), first);
  EXPECT_EQ(f.view.Selected, v1);
}

TEST(SelfListRows, MarksForDeletionFollowWhatIsHidden) {
  ListFixture f;
  TSelfListItem_qipu* a = f.view.Add(Row("A"));
  TSelfListItem_qipu* a1 = a->AddItem(Row("a1"));
  TSelfListItem_qipu* a1a = a1->AddItem(Row("a1a"));
  TSelfListItem_qipu* a2 = a->AddItem(Row("a2"));
  TSelfListItem_qipu* a2a = a2->AddItem(Row("a2a"));
  TSelfListItem_qipu* a2aa = a2a->AddItem(Row("a2aa"));
  a2->SetFCollapse(true);
  a->CheckForJustDelete();
  // a1 is collapsed: what it hides is marked, a1 not; a2 is open and examined in turn.
  EXPECT_FALSE(a1->JustDelete);
  EXPECT_TRUE(a1a->JustDelete);
  EXPECT_FALSE(a2->JustDelete);
  EXPECT_FALSE(a2a->JustDelete);
  EXPECT_TRUE(a2aa->JustDelete);
  a2->SetJustDelete();
  EXPECT_TRUE(a2->JustDelete);
  EXPECT_TRUE(a2a->JustDelete);
  EXPECT_FALSE(a->JustDelete);
}

TEST(SelfListRows, SizesAndTheContentHeight) {
  TreeFixture f;
  f.view.adjustItemSize(150, 20);
  for (const auto& [name, row] : f.rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(row->Width(), 150);
    EXPECT_EQ(row->Height(), 20);
    EXPECT_EQ(row->Buffer().size(), QSize(150, 20));
  }
  // The list keeps its own count.
  EXPECT_EQ(f.view.GetVirtualHeight(), 270);
  EXPECT_FALSE(f.bar.isEnabled());
  f.view.IncreaseHeight(180.6f);
  EXPECT_EQ(f.view.GetVirtualHeight(), 451);
  EXPECT_TRUE(f.bar.isEnabled());
  EXPECT_EQ(f.bar.maximum(), 51);
  f.rows["C"]->AdjustChildSize(90, 45);
  EXPECT_EQ(f.rows["c1"]->Height(), 45);
  EXPECT_EQ(f.rows["C"]->Height(), 20);
}

TEST(SelfListRows, TheHeaderIsPaintedWhenItsHeightChangesAndRowsDrawIntoARectangle) {
  ListFixture f;
  TSelfListItem_qipu* row = f.view.Add(Row("row"));
  QColor fill = Qt::green;
  row->OnDrawItem = [&](TSelfListItem_qipu*, QPainter& p, const QRectF& dst, float&) { p.fillRect(dst, fill); };
  std::vector<QRectF> headers;
  f.view.OnHeaderPaint = [&](TSelfListItem_qipu*, QPainter& p, const QRectF& dst, float&) {
    headers.push_back(dst);
    p.fillRect(dst, Qt::red);
  };
  f.view.SetHeaderHeight(40);
  f.view.SetHeaderHeight(40);
  EXPECT_EQ(headers, std::vector<QRectF>{QRectF(0, 0, 200, 40)});
  const QImage shown = f.view.grab().toImage();
  EXPECT_EQ(shown.pixelColor(100, 20), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(100, 55), QColor(Qt::green));  // the row below the header

  // The buffer as last drawn, stretched into the rectangle, without a new drawing.
  fill = Qt::blue;
  QImage target(100, 100, QImage::Format_ARGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  row->DrawOut(painter, QRectF(10, 10, 80, 80));
  painter.end();
  EXPECT_EQ(target.pixelColor(50, 50), QColor(Qt::green));
  EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
}

}  // namespace
}  // namespace qz
