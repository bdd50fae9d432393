// The tree list's operations on its rows: deleting, finding, selecting, sizing and bringing
// rows into the view, and the header band.
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "editor/chooser/self_list_view.h"

namespace qz {
namespace {

constexpr const char* kVariationTitle = "变化";

// Packs a path as one count byte, then each index in four bytes, low byte first. First 2 with
// below {5} gives 02, 02 00 00 00, 05 00 00 00. Even a single index takes five bytes, so an empty
// result can stand for "not found".
TIndexData PackIndex(std::int32_t first, const std::vector<std::int32_t>& below) {
  TIndexData data;
  data.push_back(static_cast<std::uint8_t>(1 + below.size()));
  const auto put = [&](std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<std::uint8_t>(bits >> shift));
  };
  put(first);
  for (std::int32_t index : below) put(index);
  return data;
}

}  // namespace

void TSelfListView_qipu::Delete(TSelfListItem_qipu* inItem) {
  if (!inItem) return;
  if (TSelfListItem_qipu* parent = inItem->parent()) {
    std::unique_ptr<TSelfListItem_qipu> gone = parent->TakeChild(inItem);
    gone.reset();
    // True means open here, as ShownTop and GetNextVa use it, so a parent that lost its last child
    // goes back to closed.
    if (parent->ChildrenCount() == 0) parent->SetFCollapse(false);
  } else {
    const auto at = std::find_if(topLevel_.begin(), topLevel_.end(), [inItem](const auto& row) { return row.get() == inItem; });
    if (at == topLevel_.end()) return;
    // The row is moved out first, so its destructor runs at the end of this block, after topLevel_
    // has dropped its entry.
    std::unique_ptr<TSelfListItem_qipu> gone = std::move(*at);
    topLevel_.erase(at);
  }
  update();
}

// Hands the payload to the caller and leaves the row itself in place. Null is ruled out in the
// loop because a row without a payload would compare equal to it.
std::unique_ptr<TListData> TSelfListView_qipu::EmptyData(const TListData* inData) {
  for (TSelfListItem_qipu* row : AllItems)
    if (inData && row->Data() == inData) return row->ReleaseData();
  return nullptr;
}

TSelfListItem_qipu* TSelfListView_qipu::SelectItem(const TListData* inData) {
  for (TSelfListItem_qipu* row : AllItems)
    if (inData && row->Data() == inData) {
      Selected = row;
      return row;
    }
  return nullptr;
}

// The first number is a position in AllItems, and the first row to answer wins, itself before its
// subtree. If row 2 reports the path {0, 1}, the packed numbers are 2, 0, 1 after a count of 3.
TIndexData TSelfListView_qipu::FindIndex(
    const std::function<bool(const TSelfListItem_qipu*)>& matches,
    const std::function<std::vector<std::int32_t>(const TSelfListItem_qipu*)>& below) const {
  for (std::size_t i = 0; i < AllItems.size(); ++i) {
    const auto first = static_cast<std::int32_t>(i);
    if (matches(AllItems[i])) return PackIndex(first, {});
    if (const std::vector<std::int32_t> path = below(AllItems[i]); !path.empty()) return PackIndex(first, path);
  }
  return {};
}

TIndexData TSelfListView_qipu::IndexOf(const TSelfListItem_qipu* inItem) const {
  if (!inItem) return {};
  return FindIndex([inItem](const TSelfListItem_qipu* row) { return row == inItem; },
                   [inItem](const TSelfListItem_qipu* row) { return row->IndexOf(inItem); });
}

TIndexData TSelfListView_qipu::IndexOfByData(const TListData* inData) const {
  if (!inData) return {};
  return FindIndex([inData](const TSelfListItem_qipu* row) { return row->Data() == inData; },
                   [inData](const TSelfListItem_qipu* row) { return row->IndexOfByData(inData); });
}

void TSelfListView_qipu::IncreaseHeight(float inHeight) {
  VirtualHeight += inHeight;
  UpdateVerticalBar();
}

void TSelfListView_qipu::adjustItemSize(float inWidth, float inHeight) {
  for (TSelfListItem_qipu* row : AllItems) {
    row->SetWidth(inWidth);
    row->SetHeight(inHeight);
    row->AdjustChildSize(inWidth, inHeight);
  }
  update();
}

int TSelfListView_qipu::GetVirtualHeight() const { return static_cast<int>(std::nearbyint(VirtualHeight)); }

// Adds up the heights drawn above inItem: after two closed rows of 20, the third starts at 40. An
// ancestor of inItem is entered even when closed, so an item hidden inside it can still be placed.
std::optional<float> TSelfListView_qipu::ShownTop(const TSelfListItem_qipu* inItem) {
  float height = 0;
  for (TSelfListItem_qipu* row : AllItems) {
    // The rows painting shows: top-level ones with a payload.
    if (row->parent() || !row->Data()) continue;
    if (row == inItem) return height;
    height += row->Height();
    if (row->Collapse() || row->IsAncestorOf(inItem)) {
      bool stop = false;
      height += row->BringItemInView(inItem, stop);
      if (stop) return height;
    }
  }
  return std::nullopt;
}

// Scrolls only as far as needed. With 270 shown and an offset of 100, an item of height 20 at 380
// ends at 400, past 370, so the offset becomes 130; an item at 60 makes it 60. scrollX holds the
// vertical offset negated.
void TSelfListView_qipu::BringItemInView(const TSelfListItem_qipu* inItem) {
  if (!inItem) return;
  const std::optional<float> top = ShownTop(inItem);
  if (!top) return;
  const float shown = ViewHeight() - FHeaderHeight;
  float value = -scrollX;
  if (*top < value) value = *top;
  else if (*top + inItem->Height() > value + shown) value = *top + inItem->Height() - shown;
  if (FVScrollBar) FVScrollBar->setValue(static_cast<int>(std::nearbyint(value)));
  else scrollX = -std::round(value);
  Changed();
}

// Searches from the row after inItem and wraps round, so with five rows and inItem at 3 the order
// is 4, 0, 1, 2, 3. A null or unknown inItem starts at 0. The variation row is returned, while
// Selected becomes its first child.
TSelfListItem_qipu* TSelfListView_qipu::GetNextVa(const TSelfListItem_qipu* inItem) {
  const auto from = std::find(AllItems.begin(), AllItems.end(), inItem);
  const std::size_t start = from == AllItems.end() ? 0 : static_cast<std::size_t>(from - AllItems.begin()) + 1;
  const std::size_t count = AllItems.size();
  for (std::size_t n = 0; n < count; ++n) {
    TSelfListItem_qipu* row = AllItems[(start + n) % count];
    if (row->text != kVariationTitle || row->ChildrenCount() == 0) continue;
    // Skips the variation inItem already sits in, so repeated calls move on to another one.
    if (inItem && row == inItem->parent()) continue;
    if (TSelfListItem_qipu* parent = row->parent()) parent->SetFCollapse(true);
    row->SetFCollapse(true);
    TSelfListItem_qipu* first = row->GetFirstChild();
    if (first != inItem) {
      Selected = first;
      BringItemInView(first);
    }
    return row;
  }
  return nullptr;
}

TSelfListItem_qipu* TSelfListView_qipu::TopLevelBeside(const TSelfListItem_qipu* row, int step) const {
  const auto at = std::find_if(topLevel_.begin(), topLevel_.end(), [row](const auto& top) { return top.get() == row; });
  if (at == topLevel_.end()) return nullptr;
  // Signed, so a step of -1 from the first row gives -1 and null instead of wrapping to a huge
  // index.
  const auto index = static_cast<std::ptrdiff_t>(at - topLevel_.begin()) + step;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(topLevel_.size())) return nullptr;
  return topLevel_[static_cast<std::size_t>(index)].get();
}

void TSelfListView_qipu::SetHeaderHeight(float value) {
  if (value == FHeaderHeight) return;
  FHeaderHeight = value;
  const int w = width();
  const int h = static_cast<int>(std::nearbyint(value));
  FHeaderBuffer = w > 0 && h > 0 ? QImage(w, h, QImage::Format_ARGB32_Premultiplied) : QImage();
  if (!FHeaderBuffer.isNull()) {
    // A new QImage holds undefined pixels, so it is cleared before the handler paints over it.
    FHeaderBuffer.fill(Qt::transparent);
    if (OnHeaderPaint) {
      QPainter painter(&FHeaderBuffer);
      float needed = 0;
      OnHeaderPaint(nullptr, painter, QRectF(0, 0, w, value), needed);
    }
  }
  update();
}

}  // namespace qz
