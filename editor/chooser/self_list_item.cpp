// A row of the scrolling tree list.
#include "editor/chooser/self_list_item.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QPainter>
#include <cmath>

#include "editor/chooser/common_utils.h"
#include "editor/chooser/self_list_view.h"

namespace qz {
namespace {

constexpr int kIndent = 10;  // pixels a level
constexpr int kDefaultFontSize = 18;

// Rounds to nearest, with halves going to the even number in the default rounding mode: 50.5 gives
// 50 and 51.5 gives 52.
int Pixels(float value) { return static_cast<int>(std::nearbyint(value)); }

// A side that rounds to zero or less gives a null image, which SelfDraw tests for. The pixels of a
// new buffer are uninitialised.
QImage RowBuffer(float width, float height) {
  const int w = Pixels(width);
  const int h = Pixels(height);
  return w > 0 && h > 0 ? QImage(w, h, QImage::Format_ARGB32_Premultiplied) : QImage();
}

}  // namespace

bool RunReportingFailure(const std::string& text, const std::function<void()>& work) noexcept {
  try {
    work();
    return true;
  } catch (...) {
    // A message box must not open inside a paint event or a destructor.
    const auto show = [text] { ShowInfoBox(text, QCoreApplication::applicationName().toStdString()); };
    // The function is noexcept, so an exception escaping from here would end the program.
    try {
      if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), show, Qt::QueuedConnection);
      else
        show();
    } catch (...) {
      // Nothing is left to tell the user with.
    }
    return false;
  }
}

void TMenuContent::AssignTo(TListData* Dest) const {
  // The cast also yields null for a null Dest, which is then ignored.
  if (auto* content = dynamic_cast<TMenuContent*>(Dest)) {
    content->ShowText = ShowText;
    content->FileName = FileName;
    content->Source = Source;
  }
}

// FWidth and FHeight are declared before selfBuffer, so their defaults are already set when the
// buffer is sized.
TSelfListItem_qipu::TSelfListItem_qipu() : selfBuffer(RowBuffer(FWidth, FHeight)) {}

TSelfListItem_qipu::~TSelfListItem_qipu() {
  // Sent while Children is still filled, so the handler can still measure the rows below.
  if (OnSubDeleted) RunReportingFailure("error in TSelfListItem_qipu.Destroy 111", [this] { OnSubDeleted(this); });
  // Children go while the row still stands, so that each leaves the list in turn.
  while (!Children.empty()) Children.pop_back();
}

TSelfListItem_qipu* TSelfListItem_qipu::AddItem(std::unique_ptr<TSelfListItem_qipu> inItem) {
  TSelfListItem_qipu* child = inItem.get();
  child->parent_ = this;
  child->Viewer = Viewer;
  child->OnSubDeleted = OnSubDeleted;
  Children.push_back(std::move(inItem));
  // A row attached below the child later reaches the list through this row.
  child->OnSubAdded = [this](TSelfListItem_qipu* row) {
    // Looked up at call time, so a handler given to this row later is still reached; each level
    // passes the notice one step up.
    if (OnSubAdded) OnSubAdded(row);
  };
  if (OnSubAdded) RunReportingFailure("error in TSelfListItem_qipu.AddItem", [this, child] { OnSubAdded(child); });
  return child;
}

void TSelfListItem_qipu::SetWidth(float value) {
  if (value == FWidth) return;
  FWidth = value;
  selfBuffer = RowBuffer(FWidth, FHeight);
}

void TSelfListItem_qipu::SetHeight(float value) {
  if (value == FHeight) return;
  FHeight = value;
  selfBuffer = RowBuffer(FWidth, FHeight);
}

// FCollapse is true for an expanded row. With rows 50 high, two children, the first expanded over
// one child of its own, give 150.
float TSelfListItem_qipu::GetSubHeight() const {
  if (!FCollapse) return 0;
  float height = 0;
  for (const auto& child : Children) height += child->Height() + child->GetSubHeight();
  return height;
}

int TSelfListItem_qipu::Level() const {
  int level = 0;
  for (const TSelfListItem_qipu* row = parent_; row; row = row->parent_) ++level;
  return level;
}

void TSelfListItem_qipu::SetFCollapse(bool value) {
  if (value == FCollapse) return;
  // Measured before the flag changes, because a collapsed row reports 0.
  const float before = GetSubHeight();
  FCollapse = value;
  if (!Viewer) return;
  RunReportingFailure("error in TSelfListItem_qipu.SetFCollapse", [this, value, before] {
    Viewer->MoveBars([this, value, before] {
      if (value) Viewer->RowExpanded(GetSubHeight());
      else Viewer->RowCollapsed(before);
    });
  });
}

float TSelfListItem_qipu::SelfDraw() {
  selfBuffer = RowBuffer(FWidth, FHeight);
  float needed = 0;
  if (selfBuffer.isNull()) return needed;
  // The painter stays open on selfBuffer until return, so OnDrawItem must not resize the row,
  // which would replace the buffer under it.
  QPainter painter(&selfBuffer);
  if (OnDrawItem) {
    RunReportingFailure("error in TSelfListItem_qipu.SelfDraw", [&] {
      OnDrawItem(this, painter, QRectF(0, 0, selfBuffer.width(), selfBuffer.height()), needed);
    });
    return needed;
  }
  // Without a painter the row shows when it was drawn, in red on white.
  selfBuffer.fill(Qt::white);
  QFont font;
  font.setPixelSize(kDefaultFontSize);
  painter.setFont(font);
  painter.setPen(QColor(255, 0, 0));
  // Milliseconds since 1970 become days, plus 25569: noon UTC on 1 January 1970 prints
  // 25569.50000000.
  painter.drawText(QRectF(0, 0, selfBuffer.width(), selfBuffer.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(QDateTime::currentDateTime().toMSecsSinceEpoch() / 86400000.0 + 25569.0, 'f', 8));
  return needed;
}

bool TSelfListItem_qipu::DrawOut(QPainter& painter, float& start) {
  // scrollX shifts rows vertically and scrollY horizontally, despite their names; start itself
  // includes neither scroll nor header.
  const float top = start + (Viewer ? Viewer->scrollX + Viewer->FHeaderHeight : 0);
  const float viewHeight = Viewer ? static_cast<float>(Viewer->height()) : 0;
  if (top >= viewHeight) return false;
  // A row 50 high is drawn at top -30 but only counted at -60.
  if (top + FHeight >= 0) {
    const float needed = SelfDraw();
    const float indent = static_cast<float>(kIndent * Level());
    painter.drawImage(QPointF(indent + (Viewer ? Viewer->scrollY : 0), top), selfBuffer);
    // The indent counts towards the width: at level 2, a need of 190 asks for 210.
    if (Viewer && needed + indent > static_cast<float>(Viewer->width())) Viewer->AdjustWidth(needed + indent);
  }
  start += FHeight;
  if (!FCollapse) return true;
  // A false from any depth ends the whole walk.
  for (const auto& child : Children)
    if (!child->DrawOut(painter, start)) return false;
  return true;
}

// Visits rows in drawing order. X and Y are compared with start directly, so they must share its
// origin, without scroll or header.
TSelfListItem_qipu* TSelfListItem_qipu::CheckIfMouseInChild(float X, float Y, float& start) {
  if (!FCollapse) return nullptr;
  for (const auto& child : Children) {
    const float top = start;
    start += child->Height();
    // The last pixel is left out: with start 0 and height 50, Y 49 hits the first row, 49.5 none
    // and 50 the next.
    if (X >= 1 && X <= child->Width() - 1 && Y >= top && Y <= top + child->Height() - 1) return child.get();
    if (TSelfListItem_qipu* hit = child->CheckIfMouseInChild(X, Y, start)) return hit;
  }
  return nullptr;
}

}  // namespace qz
