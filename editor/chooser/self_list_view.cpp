// The scrolling tree list: content height, scroll bars, painting, clicks and flicks.
#include "editor/chooser/self_list_view.h"

#include <QElapsedTimer>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPanGesture>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "editor/chooser/log_utils.h"

namespace qz {
namespace {

// Also the time a pan must have lasted before its moves shift the content.
constexpr int kTickMs = 80;
constexpr float kClickDistance = 5;  // a release this close to its press is a click
const QColor kBackground(20, 69, 108);
constexpr const char* kLogTag = "selfListView1";

// std::function needs a copyable callable, so the timer is shared and all copies of the clock
// count from the same start.
ListClock MonotonicClock() {
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  return [timer] { return static_cast<std::int64_t>(timer->elapsed()); };
}

// Where a flick starts in the factors by its duration in milliseconds.
int FirstFactor(double t) {
  // A quicker drag starts earlier in the table and so runs longer: 120 ms starts at index 3 and
  // leaves ten steps, while more than 400 ms starts at index 8 and leaves five.
  if (t <= 100) return 0;
  if (t <= 150) return 3;
  if (t <= 200) return 4;
  if (t <= 250) return 5;
  if (t <= 300) return 6;
  if (t <= 400) return 7;
  return 8;
}

// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int Rounded(float value) { return static_cast<int>(std::nearbyint(value)); }

// A number in the log in its shortest form.
std::string LogNumber(double value) { return QString::number(value).toStdString(); }

}  // namespace

TSelfListView_qipu::TSelfListView_qipu(QWidget* parent, ListClock clock)
    : QWidget(parent), clock_(clock ? std::move(clock) : MonotonicClock()) {
  // Without this grab Qt sends no pan gestures to event().
  grabGesture(Qt::PanGesture);
  VScrollTimer.setInterval(kTickMs);
  connect(&VScrollTimer, &QTimer::timeout, this, [this] { AutoScrollTick(); });
}

TSelfListView_qipu::~TSelfListView_qipu() {
  // The rows hold callbacks and a Viewer pointer into this list, so they are freed while its
  // members still exist. topLevel_ is declared before AllItems and would otherwise be destroyed
  // after it.
  VScrollTimer.stop();
  while (!topLevel_.empty()) topLevel_.pop_back();
}

// ---- content ----

TSelfListItem_qipu* TSelfListView_qipu::Add(std::unique_ptr<TSelfListItem_qipu> inItem) {
  // The plain pointer is taken before the move empties inItem, which must not be null. topLevel_
  // owns the row; AllItems only refers to it.
  TSelfListItem_qipu* row = inItem.get();
  topLevel_.push_back(std::move(inItem));
  AllItems.push_back(row);
  row->OnSubAdded = [this](TSelfListItem_qipu* added) { ItemSubAdded(added); };
  row->OnSubDeleted = [this](TSelfListItem_qipu* gone) { DeleteSub(gone); };
  row->Viewer = this;
  VirtualHeight += row->Height();
  UpdateVerticalBar();
  return row;
}

void TSelfListView_qipu::ItemSubAdded(TSelfListItem_qipu* row) {
  if (std::find(AllItems.begin(), AllItems.end(), row) == AllItems.end()) AllItems.push_back(row);
  VirtualHeight += row->Height();
  UpdateVerticalBar();
}

void TSelfListView_qipu::DeleteSub(TSelfListItem_qipu* row) {
  const auto found = std::find(AllItems.begin(), AllItems.end(), row);
  // A row the list does not know changes nothing, so a repeated call cannot subtract its height
  // twice.
  if (found == AllItems.end()) return;
  if (!row->JustDelete) VirtualHeight -= row->Height();
  AllItems.erase(found);
  // The row is about to go, so no pointer to it may stay behind for a later click or paint.
  if (MouseInItem == row) MouseInItem = nullptr;
  if (Selected == row) Selected = nullptr;
  if (!FVScrollBar) return;
  // A bar whose value has to move tells the host (OnChange), which may fail.
  RunReportingFailure("Error in TSelfListView_qipu.DeleteSub ", [this] {
    // Lowering the maximum below the bar's value moves the value, which calls OnChange; MoveBars
    // turns a failure there into one that can be reported.
    MoveBars([this] { UpdateVerticalBar(); });
    // When the content fits, UpdateVerticalBar only disables the bar and leaves its value, so the
    // offset is reset directly.
    if (ViewHeight() >= VirtualHeight) scrollX = 0;
  });
}

void TSelfListView_qipu::ClearAll() {
  VScrollTimer.stop();
  while (!topLevel_.empty()) topLevel_.pop_back();
  AllItems.clear();
  Selected = nullptr;
  MouseInItem = nullptr;
  // A bar that moves calls OnChange at once, so the rows and the pointers to them are cleared
  // first.
  if (FVScrollBar) {
    FVScrollBar->setMaximum(0);
    FVScrollBar->setValue(0);
  }
  VirtualHeight = VirtualWidth = 0;
  scrollX = scrollY = 0;
  isAnimating = isGesture = false;
}

// The maximum is the part of the content that does not fit: content 1000 high in a view of 400
// gives 600, and at that value the view ends with the content.
void TSelfListView_qipu::UpdateVerticalBar() {
  if (!FVScrollBar) return;
  if (ViewHeight() < VirtualHeight) {
    FVScrollBar->setEnabled(true);
    FVScrollBar->setMaximum(Rounded(VirtualHeight - ViewHeight()));
  } else {
    FVScrollBar->setEnabled(false);
  }
}

// added is counted even without a bar, so a bar attached later still gets the right range.
void TSelfListView_qipu::RowExpanded(float added) {
  VirtualHeight += added;
  if (FVScrollBar && ViewHeight() < VirtualHeight) {
    FVScrollBar->setEnabled(true);
    if (FVScrollBar->maximum() < VirtualHeight) FVScrollBar->setMaximum(Rounded(VirtualHeight - ViewHeight()));
  }
}

void TSelfListView_qipu::RowCollapsed(float removed) {
  VirtualHeight -= removed;
  if (!FVScrollBar) return;
  if (ViewHeight() >= VirtualHeight) {
    // The offset is reset here as well as through the bar, because a bar already at 0 sends no
    // valueChanged.
    scrollX = 0;
    FVScrollBar->setMaximum(Rounded(ViewHeight()));
    FVScrollBar->setValue(0);
    FVScrollBar->setEnabled(false);
  } else if (VirtualHeight < FVScrollBar->maximum()) {
    FVScrollBar->setMaximum(Rounded(VirtualHeight - ViewHeight()));
  }
}

void TSelfListView_qipu::AdjustWidth(float inWidth) {
  VirtualWidth = std::max(VirtualWidth, inWidth);
  if (!FHScrollBar) return;
  const bool wider = VirtualWidth > static_cast<float>(width());
  FHScrollBar->setEnabled(wider);
  if (wider) FHScrollBar->setMaximum(Rounded(VirtualWidth));
}

// ---- scroll bars ----

void TSelfListView_qipu::SetFVScrollBar(QScrollBar* bar) {
  // Setting the same bar again must not connect a second handler, which would call OnChange twice
  // for each move.
  if (bar == FVScrollBar) return;
  FVScrollBar = bar;
  if (!bar) return;
  // Set before the connection is made, so this change of range does not reach the handler.
  if (ViewHeight() < VirtualHeight) bar->setMaximum(Rounded(VirtualHeight - ViewHeight()));
  // The change is followed whatever the content's height when the bar comes.
  bar->setMinimum(0);
  connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
    // The bar counts downwards from 0 while the offset moves the rows up: value 120 gives scrollX
    // -120.
    scrollX = static_cast<float>(-value);
    ScrollChanged();
  });
  if (ViewHeight() >= VirtualHeight) {
    // MoveBars raises what OnChange threw in the slot, and RunReportingFailure shows it, so the
    // bar is still disabled afterwards.
    RunReportingFailure("error in TSelfListItem_qipu.SetFVScrollBar", [this, bar] { MoveBars([bar] { bar->setValue(0); }); });
    bar->setEnabled(false);
  }
}

// Works as SetFVScrollBar does, with the widget's width against VirtualWidth and the offset kept
// in scrollY.
void TSelfListView_qipu::SetFHScrollBar(QScrollBar* bar) {
  if (bar == FHScrollBar) return;
  FHScrollBar = bar;
  if (!bar) return;
  if (static_cast<float>(width()) < VirtualWidth) bar->setMaximum(Rounded(VirtualWidth));
  bar->setMinimum(0);
  connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
    scrollY = static_cast<float>(-value);
    ScrollChanged();
  });
  if (static_cast<float>(width()) >= VirtualWidth) {
    RunReportingFailure("error in TSelfListItem_qipu.SetFHScrollBar", [this, bar] { MoveBars([bar] { bar->setValue(0); }); });
    bar->setEnabled(false);
  }
}

// ---- paths of rows ----

std::string TSelfListView_qipu::getWorkPathInf(const TSelfListItem_qipu* inItem) {
  std::string path;
  // Climbing from the row to the top while inserting at the front gives top-down order: "a" over
  // "b" becomes "a`b`". A payload of another type, or none, fails the cast and adds nothing.
  for (const TSelfListItem_qipu* row = inItem; row; row = row->parent()) {
    const auto* content = dynamic_cast<const TMenuContent*>(row->Data());
    if (content && !content->FileName.empty()) path.insert(0, content->FileName + "`");
  }
  return path;
}

std::string TSelfListView_qipu::getWorkTitleInf(const TSelfListItem_qipu* inItem) {
  std::string title;
  // Only ancestors get the arrow, so the text ends with the row's own title.
  for (const TSelfListItem_qipu* row = inItem; row; row = row->parent())
    title.insert(0, row == inItem ? row->text : row->text + "->");
  return title;
}

// ---- painting ----

void TSelfListView_qipu::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  float start = 0;
  for (TSelfListItem_qipu* row : AllItems) {
    // AllItems also holds the rows below the top level; those are skipped here, since painting
    // starts from top-level rows. The first DrawOut that returns false ends the walk.
    if (!row->Data() || row->parent()) continue;
    if (!row->DrawOut(painter, start)) break;
  }
  // The header band stays above the rows.
  if (!FHeaderBuffer.isNull()) painter.drawImage(QPointF(0, 0), FHeaderBuffer);
}

// ---- input ----

void TSelfListView_qipu::Changed() {
  // The host hears of the change before the repaint is queued; if OnChange throws, update() is not
  // reached.
  if (OnChange) OnChange();
  update();
}

void TSelfListView_qipu::ScrollChanged() {
  // Nothing may leave a slot that Qt calls: the failure goes to the routine that moved the bar.
  try {
    Changed();
  } catch (...) {
    // The first failure is kept when one move makes the bar signal several times.
    if (!scrollFailure_) scrollFailure_ = std::current_exception();
  }
}

void TSelfListView_qipu::MoveBars(const std::function<void()>& move) {
  // Drops a failure left by the user's own scrolling, which would otherwise be raised for this
  // move.
  scrollFailure_ = nullptr;
  move();
  // The stored failure is emptied before it is raised, so it cannot surface a second time.
  if (scrollFailure_) std::rethrow_exception(std::exchange(scrollFailure_, nullptr));
}

void TSelfListView_qipu::Send(const char* msg) {
  // The handler takes a modifiable string, so it gets a local copy; its edits are dropped.
  std::string text = msg;
  if (OnSendOut) OnSendOut(text);
}

void TSelfListView_qipu::MouseDown(ListButton /*Button*/, float X, float Y) {
  // While a flick runs, presses are ignored and the start of the drag stays as it was.
  if (isGesture) return;
  // Only content taller than the view can be dragged; MouseUp tests the same condition before it
  // uses these values.
  if (VirtualHeight > ViewHeight()) {
    PanStartP = LastPanP = QPointF(X, Y);
    PanStartT = LastPanT = clock_();
  }
  TLogger::GetInstance().d(kLogTag, nullptr, "MouseDown");
  if (AllItems.empty()) return;
  MouseIsOnHeader = FHeaderHeight != 0 && X >= 0 && X <= static_cast<float>(width()) && Y >= 0 && Y <= FHeaderHeight;
  if (MouseIsOnHeader) return;
  // Rows are found by adding up heights from the scrolled top. With scrollX -30, a header of 20
  // and rows 25 high, the first row spans -10 to 15 and the second 15 to 40, so Y 20 hits the
  // second. Both edges count, so a press exactly on 15 goes to the upper row.
  float start = scrollX + FHeaderHeight;
  for (TSelfListItem_qipu* row : AllItems) {
    if (row->parent()) continue;
    const float top = start;
    start += row->Height();
    if (X >= 0 && X <= row->Width() - 1 && Y >= top && Y <= top + row->Height()) {
      if (row != MouseInItem) {
        MouseInItem = row;
        Changed();
      }
      if (row->OnMouseMove) row->OnMouseMove(row, X, Y);
      return;
    }
    // Rows below the top level are tested through their parent, after the parent itself was
    // missed.
    if (TSelfListItem_qipu* hit = row->CheckIfMouseInChild(X, Y, start)) {
      MouseInItem = hit;
      Changed();
      return;
    }
  }
  // A press beside all rows clears the target, so the release that follows clicks nothing.
  MouseInItem = nullptr;
}

// Only the vertical distance decides between click and flick. In a view 400 high, a downward drag
// of 200 ms gives 400 * (300 / 200 * 0.3) = 180; its first factor is 0.55, so the first step moves
// the bar back by 99. An upward drag gives the same with the sign reversed.
void TSelfListView_qipu::EndDrag(QPointF point, DragEnd end) {
  const double t = static_cast<double>(clock_() - PanStartT);
  const double dy = point.y() - PanStartP.y();
  isPanning = false;
  if (std::abs(dy) <= kClickDistance) {
    // Cleared so that MouseUp goes on to treat the release as a click.
    isGesture = false;
    return;
  }
  isGesture = true;
  // A press and release within the same millisecond counts as one millisecond.
  AutoScrollDis = static_cast<float>(ViewHeight() * (300.0 / std::max(t, 1.0) * 0.3) * (dy > 0 ? 1 : -1));
  if (end == DragEnd::Release) TLogger::GetInstance().d(kLogTag, nullptr, "AutoScrollDis:" + LogNumber(AutoScrollDis));
  // A flick during a running one takes over the new distance and starts again at the first factor;
  // the host gets no second "gesture".
  if (VScrollTimer.isActive()) {
    aniCount = 0;
    return;
  }
  Send("gesture");
  aniCount = FirstFactor(t);
  isAnimating = true;
  VScrollTimer.start();
}

void TSelfListView_qipu::MouseUp(ListButton Button, float X, float Y) {
  try {
    if (VirtualHeight > ViewHeight()) {
      TLogger::GetInstance().d(kLogTag, nullptr, "theDis:" + LogNumber(std::abs(Y - PanStartP.y())));
      // Must come before the isGesture test below, because it decides whether this release is a
      // flick or a click.
      EndDrag(QPointF(X, Y), DragEnd::Release);
    }
    if (isGesture) return;
    TLogger::GetInstance().d(kLogTag, nullptr, "MouseUp");
    if (MouseIsOnHeader) {
      if (OnHeaderMouseUp) OnHeaderMouseUp(nullptr, Button, X, Y);
      return;
    }
    TSelfListItem_qipu* row = MouseInItem;
    if (!row) return;
    const auto click = [&] {
      if (!row->OnMouseUp) return;
      try {
        row->OnMouseUp(row, Button, X, Y);
      } catch (const std::exception&) {
        // The handler gets one more try; a second failure is dropped.
        row->OnMouseUp(row, Button, X, Y);
      }
    };
    // On the row already selected the handler runs before the change is announced. For a new row
    // the selection is set and announced first, so the handler finds it in place.
    if (row == Selected) {
      click();
      Changed();
    } else {
      Selected = row;
      Changed();
      click();
    }
  } catch (const std::exception&) {
    // The click path absorbs every failure.
  }
}

void TSelfListView_qipu::MouseWheel(int WheelDelta) {
  // A positive delta lowers the bar's value and moves the content down; the bar itself limits the
  // value to its range.
  if (FVScrollBar && ViewHeight() < VirtualHeight && FVScrollBar->isEnabled())
    FVScrollBar->setValue(FVScrollBar->value() - WheelDelta);
}

void TSelfListView_qipu::AutoScrollTick() {
  if (aniCount < static_cast<int>(AutoScrollFactors.size()) && FVScrollBar) {
    // The step comes before the test for the ends, so a flick that starts with the bar at one end
    // can still leave it. A positive distance lowers the value.
    FVScrollBar->setValue(FVScrollBar->value() -
                          Rounded(AutoScrollDis * AutoScrollFactors[static_cast<std::size_t>(aniCount)]));
    ++aniCount;
  }
  // Without a bar nothing can move, so that counts as the end and the timer does not run on.
  const bool atEnd = !FVScrollBar || FVScrollBar->value() >= FVScrollBar->maximum() ||
                     FVScrollBar->value() <= FVScrollBar->minimum();
  if (atEnd || aniCount >= static_cast<int>(AutoScrollFactors.size())) StopAutoScroll();
}

void TSelfListView_qipu::StopAutoScroll() {
  VScrollTimer.stop();
  isAnimating = false;
  isGesture = false;
  // Sent last, so the host finds the flick already stopped and presses accepted again.
  Send("stopgesture");
}

void TSelfListView_qipu::PanGesture(PanState state, QPointF point) {
  TLogger::GetInstance().d(kLogTag, nullptr, "CMGesture");
  const std::int64_t now = clock_();
  switch (state) {
    case PanState::Begin:
      PanStartP = LastPanP = point;
      PanStartT = LastPanT = now;
      return;
    case PanState::End:
      EndDrag(point, DragEnd::Pan);
      return;
    case PanState::Move:
      // Moves in the first 80 ms only update the last point. The content therefore does not jump
      // by the distance covered so far when it starts to follow.
      if (now - PanStartT >= kTickMs && FVScrollBar) {
        // Moves by the distance since the last point, not since the start: 12 pixels down lowers
        // the bar by 12.
        FVScrollBar->setValue(FVScrollBar->value() - Rounded(static_cast<float>(point.y() - LastPanP.y())));
        isPanning = true;
      }
      LastPanT = now;
      LastPanP = point;
      return;
  }
}

// ---- the widget's events ----

namespace {

// Any button other than right or middle counts as left.
ListButton ButtonOf(const QMouseEvent* event) {
  if (event->button() == Qt::RightButton) return ListButton::Right;
  if (event->button() == Qt::MiddleButton) return ListButton::Middle;
  return ListButton::Left;
}

}  // namespace

void TSelfListView_qipu::mousePressEvent(QMouseEvent* event) {
  MouseDown(ButtonOf(event), static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void TSelfListView_qipu::mouseReleaseEvent(QMouseEvent* event) {
  MouseUp(ButtonOf(event), static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

// A usual mouse wheel reports 120 for one notch, which moves the bar by 120.
void TSelfListView_qipu::wheelEvent(QWheelEvent* event) { MouseWheel(event->angleDelta().y()); }

bool TSelfListView_qipu::event(QEvent* event) {
  // QWidget::event hands the other events on to the paint, mouse and wheel handlers, so they must
  // go through it.
  if (event->type() != QEvent::Gesture) return QWidget::event(event);
  auto* gesture = static_cast<QGestureEvent*>(event);
  if (auto* pan = static_cast<QPanGesture*>(gesture->gesture(Qt::PanGesture))) {
    // The hot spot comes in screen coordinates, while PanGesture compares points within the
    // widget.
    const QPointF point = mapFromGlobal(pan->hotSpot());
    const PanState state = pan->state() == Qt::GestureStarted    ? PanState::Begin
                           : pan->state() == Qt::GestureFinished ? PanState::End
                                                                 : PanState::Move;
    PanGesture(state, point);
  }
  return true;
}

}  // namespace qz
