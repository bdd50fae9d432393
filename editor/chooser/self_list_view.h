#pragma once
#include <QPointF>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/chooser/self_list_item.h"

// The record chooser's scrolling tree list: owner-drawn rows stacked top to bottom, indented 10
// pixels a level, over a virtual content height the list counts itself and shows through
// external scroll bars. A press and release within 5 pixels is a click that selects the row and
// calls its handler; a longer drag is a flick after which the content keeps moving in 80 ms
// steps with falling speed. Pan gestures move the content as well.
namespace qz {

// Milliseconds from any fixed start; tests give their own.
using ListClock = std::function<std::int64_t()>;

class TSelfListView_qipu : public QWidget {
 public:
  // The step factors of a flick, one an 80 ms tick.
  static constexpr std::array<float, 13> AutoScrollFactors = {0.6f,  0.7f, 0.65f, 0.6f, 0.55f, 0.5f, 0.55f,
                                                              0.4f,  0.35f, 0.3f, 0.3f, 0.25f, 0.21f};

  // An empty list; clock unset reads a monotonic clock.
  explicit TSelfListView_qipu(QWidget* parent = nullptr, ListClock clock = {});
  ~TSelfListView_qipu() override;

  // Appends a top-level row (the list takes it over) and counts its height.
  TSelfListItem_qipu* Add(std::unique_ptr<TSelfListItem_qipu> inItem);
  // Frees every row; no selection; the content and its offsets back to 0.
  void ClearAll();
  // The rows the list counts: the top-level ones and every row attached below one of them.
  [[nodiscard]] int Count() const { return static_cast<int>(AllItems.size()); }
  [[nodiscard]] const std::vector<TSelfListItem_qipu*>& Items() const { return AllItems; }

  // Takes the row out of its parent (a parent left without children is collapsed) or out of the
  // top-level rows, and frees it with its subtree.
  void Delete(TSelfListItem_qipu* inItem);
  // The first row of the item list whose payload is inData gives it up to the caller; null when
  // none has it.
  [[nodiscard]] std::unique_ptr<TListData> EmptyData(const TListData* inData);
  // The first row of the item list whose payload is inData becomes Selected and is returned;
  // null when there is none (the selection stays).
  TSelfListItem_qipu* SelectItem(const TListData* inData);
  // The place of the row (or of the first row whose payload is inData): the item list searched
  // in order, each row's descendants depth first. Empty when not found.
  [[nodiscard]] TIndexData IndexOf(const TSelfListItem_qipu* inItem) const;
  [[nodiscard]] TIndexData IndexOfByData(const TListData* inData) const;
  // Adds to the content height and updates the vertical bar.
  void IncreaseHeight(float inHeight);
  // Gives every row this size and repaints (the content height is not recounted).
  void adjustItemSize(float inWidth, float inHeight);
  [[nodiscard]] int GetVirtualHeight() const;
  // Expands the row's ancestors and scrolls the vertical bar so that the row is in the view.
  void BringItemInView(const TSelfListItem_qipu* inItem);
  // The next variation: after inItem in the item list, then from its start, the first row
  // titled "变化" with children that is not inItem's parent is expanded with its parent, and
  // its first child (unless that is inItem) selected and brought into view. Returns the row
  // found, or null.
  TSelfListItem_qipu* GetNextVa(const TSelfListItem_qipu* inItem);
  // The top-level row step places from row (a top-level row); null past either end.
  [[nodiscard]] TSelfListItem_qipu* TopLevelBeside(const TSelfListItem_qipu* row, int step) const;

  // The band above the rows; a changed height is painted by OnHeaderPaint at once.
  [[nodiscard]] float HeaderHeight() const { return FHeaderHeight; }
  void SetHeaderHeight(float value);
  TDrawItem OnHeaderPaint;

  // The external scroll bars (not owned); attach them while the list is empty. A host whose
  // OnChange fails as the bar is set to 0 is shown "error in TSelfListItem_qipu.SetFVScrollBar"
  // (SetFHScrollBar likewise).
  void SetFVScrollBar(QScrollBar* bar);
  void SetFHScrollBar(QScrollBar* bar);

  // The payload file names (TMenuContent) from the top-level ancestor down to inItem, each
  // followed by "`", empty names left out; empty for no row.
  [[nodiscard]] static std::string getWorkPathInf(const TSelfListItem_qipu* inItem);
  // The row texts from the top-level ancestor down to inItem joined with "->".
  [[nodiscard]] static std::string getWorkTitleInf(const TSelfListItem_qipu* inItem);

  // ---- the list's bookkeeping, called by its rows ----

  // A row attached below a listed row joins the list and its height is counted.
  void ItemSubAdded(TSelfListItem_qipu* row);
  // A row goes: it leaves the list and (unless JustDelete) its height is no longer counted. A
  // failure as the bar follows is shown as "Error in TSelfListView_qipu.DeleteSub ".
  void DeleteSub(TSelfListItem_qipu* row);
  // A row was expanded (shown rows of height added) or collapsed (height removed).
  void RowExpanded(float added);
  void RowCollapsed(float removed);
  // Runs move, which moves the scroll bars; a failure of the host's OnChange as a bar moved is
  // raised here once move is done. A failure while the user scrolls is dropped.
  void MoveBars(const std::function<void()>& move);
  // Grows the content width to inWidth (never shrinks it) and updates the horizontal bar.
  void AdjustWidth(float inWidth);

  // ---- input (the widget's events call these; tests call them directly) ----

  void MouseDown(ListButton Button, float X, float Y);
  void MouseUp(ListButton Button, float X, float Y);
  void MouseWheel(int WheelDelta);
  // A pan gesture at point: begin, move or end.
  enum class PanState { Begin, Move, End };
  void PanGesture(PanState state, QPointF point);
  // One 80 ms step of a running flick.
  void AutoScrollTick();
  [[nodiscard]] bool FlickRunning() const { return VScrollTimer.isActive(); }

  // ---- state hosts read and set ----

  float scrollX = 0;  // the vertical content offset (0 or negative), despite its name
  float scrollY = 0;  // the horizontal content offset
  float VirtualHeight = 0;
  float VirtualWidth = 0;
  float FHeaderHeight = 0;
  bool MouseIsOnHeader = false;
  TSelfListItem_qipu* MouseInItem = nullptr;
  TSelfListItem_qipu* Selected = nullptr;
  float AutoScrollDis = 0;
  int aniCount = 0;
  bool isGesture = false;
  bool isAnimating = false;
  bool isPanning = false;
  TChangeNotify OnChange;
  std::function<void(std::string& Msg)> OnSendOut;  // "gesture" and "stopgesture"
  TMouseUpNotify OnHeaderMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Changed();
  // A bar moved: OnChange, whose failure is kept for MoveBars instead of leaving the slot.
  void ScrollChanged();
  void Send(const char* msg);
  // Enables the vertical bar over the content taller than the view, else disables it.
  void UpdateVerticalBar();
  // How a drag ends: a release of the mouse button, or the end of a pan gesture.
  enum class DragEnd : std::uint8_t { Release, Pan };
  // The end of a press-and-drag or pan at point: a flick when it moved more than 5 pixels. A
  // release logs the flick's step distance ("AutoScrollDis:"), the end of a pan logs nothing.
  void EndDrag(QPointF point, DragEnd end);
  void StopAutoScroll();
  [[nodiscard]] float ViewHeight() const { return static_cast<float>(height()); }
  // The content height of the shown rows above inItem; nullopt when it is not in the tree.
  [[nodiscard]] std::optional<float> ShownTop(const TSelfListItem_qipu* inItem);
  [[nodiscard]] TIndexData FindIndex(const std::function<bool(const TSelfListItem_qipu*)>& matches,
                                     const std::function<std::vector<std::int32_t>(const TSelfListItem_qipu*)>& below) const;

  ListClock clock_;
  std::vector<std::unique_ptr<TSelfListItem_qipu>> topLevel_;  // owned top-level rows
  std::vector<TSelfListItem_qipu*> AllItems;
  // The bars belong to the host; a bar it destroys first is no longer touched.
  QPointer<QScrollBar> FVScrollBar;
  QPointer<QScrollBar> FHScrollBar;
  QPointF PanStartP;
  QPointF LastPanP;
  std::int64_t PanStartT = 0;
  std::int64_t LastPanT = 0;
  QTimer VScrollTimer;
  QImage FHeaderBuffer;  // what OnHeaderPaint drew
  std::exception_ptr scrollFailure_;  // OnChange failed as a bar moved
};

}  // namespace qz
