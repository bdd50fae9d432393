// Walking a row's tree: siblings, the rows before and after, searches, bringing a row into the
// view, and the marks for deletion.
#include <QPainter>
#include <algorithm>

#include "editor/chooser/self_list_item.h"
#include "editor/chooser/self_list_view.h"

namespace qz {
namespace {

// The row a step lands on: a row with children is stepped into (its first child going forward,
// its last going back), with ignorCollapse only when it is expanded.
TSelfListItem_qipu* SteppedInto(TSelfListItem_qipu* row, bool ignorCollapse, bool forward) {
  // Collapse() being true means the row is expanded, so with ignorCollapse a folded row is
  // returned itself. The step goes one level down only: the child is returned even when it has
  // children of its own. A null row passes through as null, which lets callers hand over a missing
  // neighbour.
  if (!row || row->ChildrenCount() == 0 || (ignorCollapse && !row->Collapse())) return row;
  return row->Child(forward ? 0 : row->ChildrenCount() - 1);
}

}  // namespace

void TSelfListItem_qipu::DrawOut(QPainter& painter, const QRectF& DST) const {
  if (!selfBuffer.isNull()) painter.drawImage(DST, selfBuffer);
}

TSelfListItem_qipu* TSelfListItem_qipu::GetFirstChild() const { return Children.empty() ? nullptr : Children.front().get(); }

// Looks among the parent's children only, so a top-level row gets null here, as does a first
// child.
TSelfListItem_qipu* TSelfListItem_qipu::GetPreItem() const {
  if (!parent_) return nullptr;
  const auto& siblings = parent_->Children;
  const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& row) { return row.get() == this; });
  return at == siblings.begin() || at == siblings.end() ? nullptr : std::prev(at)->get();
}

// inItem must be a direct child of this row, otherwise the result is null. With children A and B,
// where B holds B1 and B2, the step from A lands on B1, or on B when ignorCollapse is set and B is
// folded.
TSelfListItem_qipu* TSelfListItem_qipu::Next(const TSelfListItem_qipu* inItem, bool ignorCollapse) const {
  const auto at = std::find_if(Children.begin(), Children.end(), [inItem](const auto& row) { return row.get() == inItem; });
  if (at == Children.end()) return nullptr;
  if (std::next(at) != Children.end()) return SteppedInto(std::next(at)->get(), ignorCollapse, true);
  // After the last child the step leaves the whole branch: it climbs to the top-level row and asks
  // the list for the one after it. Without a Viewer there is no such neighbour.
  const TSelfListItem_qipu* top = this;
  while (top->parent_) top = top->parent_;
  return Viewer ? SteppedInto(Viewer->TopLevelBeside(top, 1), ignorCollapse, true) : nullptr;
}

// Mirrors Next: the step back from a row enters the last child of its previous sibling, and from
// the first child it goes to the top-level row before this branch.
TSelfListItem_qipu* TSelfListItem_qipu::Pre(const TSelfListItem_qipu* inItem, bool ignorCollapse) const {
  const auto at = std::find_if(Children.begin(), Children.end(), [inItem](const auto& row) { return row.get() == inItem; });
  if (at == Children.end()) return nullptr;
  if (at != Children.begin()) return SteppedInto(std::prev(at)->get(), ignorCollapse, false);
  const TSelfListItem_qipu* top = this;
  while (top->parent_) top = top->parent_;
  return Viewer ? SteppedInto(Viewer->TopLevelBeside(top, -1), ignorCollapse, false) : nullptr;
}

// Depth-first search that builds the path on the way back up, each level putting its own index in
// front. The first child of the third child gives {2, 0}. An empty path means not found, which
// also holds when inItem is this row itself.
std::vector<std::int32_t> TSelfListItem_qipu::IndexOf(const TSelfListItem_qipu* inItem) const {
  for (std::size_t i = 0; i < Children.size(); ++i) {
    std::vector<std::int32_t> path;
    if (Children[i].get() != inItem) {
      path = Children[i]->IndexOf(inItem);
      if (path.empty()) continue;
    }
    path.insert(path.begin(), static_cast<std::int32_t>(i));
    return path;
  }
  return {};
}

std::vector<std::int32_t> TSelfListItem_qipu::IndexOfByData(const TListData* inData) const {
  for (std::size_t i = 0; i < Children.size(); ++i) {
    std::vector<std::int32_t> path;
    // A null inData never matches, so rows without a payload are not mistaken for a hit; the
    // search runs through and returns an empty path.
    if (!inData || Children[i]->Data() != inData) {
      path = Children[i]->IndexOfByData(inData);
      if (path.empty()) continue;
    }
    path.insert(path.begin(), static_cast<std::int32_t>(i));
    return path;
  }
  return {};
}

// Climbs from row's parent, so a row is not its own ancestor, and a null row gives false.
bool TSelfListItem_qipu::IsAncestorOf(const TSelfListItem_qipu* row) const {
  for (const TSelfListItem_qipu* up = row ? row->parent_ : nullptr; up; up = up->parent_)
    if (up == this) return true;
  return false;
}

// Returns the height of the rows between the top of this row's children and inItem, with stop set
// once it is found. With rows 20 high and a first child showing two children, the second child
// lies at 20 + 40 = 60. If inItem is not found, stop is left as it was and the result is the full
// height walked.
float TSelfListItem_qipu::BringItemInView(const TSelfListItem_qipu* inItem, bool& stop) {
  float height = 0;
  for (const auto& child : Children) {
    if (child.get() == inItem) {
      stop = true;
      // Expanding from the top keeps each row's count of the list's height right.
      std::vector<TSelfListItem_qipu*> ancestors;
      for (TSelfListItem_qipu* up = child->parent_; up; up = up->parent_) ancestors.push_back(up);
      for (auto up = ancestors.rbegin(); up != ancestors.rend(); ++up) (*up)->SetFCollapse(true);
      return height;
    }
    height += child->Height();
    // A folded ancestor of inItem is entered too, because it will be expanded once the row is
    // found.
    if (child->Collapse() || child->IsAncestorOf(inItem)) {
      height += child->BringItemInView(inItem, stop);
      if (stop) return height;
    }
  }
  return height;
}

// start carries the height of the rows passed so far through the recursion. With scrollX -50, no
// header and rows 20 high, the tops are -50, -30 and -10; the third row is the first whose bottom
// edge is above 0, and start is then 60, already past it.
TSelfListItem_qipu* TSelfListItem_qipu::GetFirstItemInView(float& start) {
  if (!FCollapse) return nullptr;
  const float offset = Viewer ? Viewer->scrollX + Viewer->FHeaderHeight : 0;
  const float viewHeight = Viewer ? static_cast<float>(Viewer->height()) : 0;
  for (const auto& child : Children) {
    const float top = start + offset;
    if (top >= viewHeight) return nullptr;
    start += child->Height();
    if (top + child->Height() > 0) return child.get();
    if (TSelfListItem_qipu* shown = child->GetFirstItemInView(start)) return shown;
  }
  return nullptr;
}

// The mark tells the list's DeleteSub not to subtract the row's height.
void TSelfListItem_qipu::SetJustDelete() {
  JustDelete = true;
  for (const auto& child : Children) child->SetJustDelete();
}

// Rows under a folded row left the content height when it was folded, so they are marked to keep a
// deletion from subtracting them twice. This row's own children are taken as shown and are not
// marked here.
void TSelfListItem_qipu::CheckForJustDelete() {
  for (const auto& child : Children) {
    if (child->Collapse()) {
      child->CheckForJustDelete();
    } else {
      for (const auto& hidden : child->Children) hidden->SetJustDelete();
    }
  }
}

void TSelfListItem_qipu::AdjustChildSize(float inWidth, float inHeight) {
  for (const auto& child : Children) {
    child->SetWidth(inWidth);
    child->SetHeight(inHeight);
    child->AdjustChildSize(inWidth, inHeight);
  }
}

// Only ownership changes hands: the caller now decides how long the row lives, and null means
// child was not a direct child.
std::unique_ptr<TSelfListItem_qipu> TSelfListItem_qipu::TakeChild(const TSelfListItem_qipu* child) {
  const auto at = std::find_if(Children.begin(), Children.end(), [child](const auto& row) { return row.get() == child; });
  if (at == Children.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the row along with its slot.
  std::unique_ptr<TSelfListItem_qipu> taken = std::move(*at);
  Children.erase(at);
  return taken;
}

}  // namespace qz
