#pragma once
#include <QImage>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

// A row of the record chooser's scrolling tree list and the payload the chooser hangs on it.
namespace qz {

class TSelfListItem_qipu;
class TSelfListView_qipu;

// A row's payload: the list frees it with its row.
class TListData {
 public:
  virtual ~TListData() = default;
};

// The chooser's row payload.
class TMenuContent : public TListData {
 public:
  std::string ShowText;
  std::string FileName;
  std::string Source;
  // Copies the three texts into Dest when it is a TMenuContent; nothing otherwise.
  void AssignTo(TListData* Dest) const;
};

// A row's place in its list: byte 0 the depth d (1 for a row of the list's item list), then d
// signed 32-bit little-endian indices, the first in the item list, each further one in its
// parent's children. Empty for a row not found.
using TIndexData = std::vector<std::uint8_t>;

// The mouse button of a press or release.
enum class ListButton { Left, Right, Middle };

// The callbacks of a row and of the list (the shift state is not kept: nothing reads it).
using TMouseUpNotify = std::function<void(TSelfListItem_qipu* Sender, ListButton Button, float X, float Y)>;
using TMouseMoveNotify = std::function<void(TSelfListItem_qipu* Sender, float X, float Y)>;
// Paints a row into its buffer: the canvas, the rectangle (0, 0, width, height), and the width
// the row needs (0 on entry; more than the list's width widens the list).
using TDrawItem = std::function<void(TSelfListItem_qipu* Sender, QPainter& theCanvas, const QRectF& DST, float& WidthNeeded)>;
using TChangeNotify = std::function<void()>;
using TRowNotify = std::function<void(TSelfListItem_qipu* row)>;

// Runs work for a routine of the tree list whose failures must not leave it (a paint event, a
// destructor, a host's notification): a failure ends the work and is shown as text in an
// information box, opened once control is back in the event loop (at once without one). False
// when the work failed.
bool RunReportingFailure(const std::string& text, const std::function<void()>& work) noexcept;

// A row: its size, text and payload, the painter that draws it into its own buffer, its click
// handlers and its children. Expanded (Collapse true) rows show their children below them. The
// list counts its content height itself; a row tells it when rows are added, removed or shown.
class TSelfListItem_qipu {
 public:
  TSelfListItem_qipu();
  // Tells the list that the row goes (OnSubDeleted), then frees its buffer, children and payload.
  // A failing notice is shown as "error in TSelfListItem_qipu.Destroy 111".
  ~TSelfListItem_qipu();
  TSelfListItem_qipu(const TSelfListItem_qipu&) = delete;
  TSelfListItem_qipu& operator=(const TSelfListItem_qipu&) = delete;

  // Appends a child (the row takes it over): it belongs to the row's list, and a list the row
  // has joined already counts it at once, expanded or not. A failing notice is shown as
  // "error in TSelfListItem_qipu.AddItem"; the child stays.
  TSelfListItem_qipu* AddItem(std::unique_ptr<TSelfListItem_qipu> inItem);

  [[nodiscard]] float Width() const { return FWidth; }
  [[nodiscard]] float Height() const { return FHeight; }
  // A new size replaces the buffer with one of the new rounded size.
  void SetWidth(float value);
  void SetHeight(float value);
  // Expanded: the children are shown. The list's height and vertical bar follow; a failure
  // there is shown as "error in TSelfListItem_qipu.SetFCollapse".
  [[nodiscard]] bool Collapse() const { return FCollapse; }
  void SetFCollapse(bool value);
  [[nodiscard]] int ChildrenCount() const { return static_cast<int>(Children.size()); }
  [[nodiscard]] TSelfListItem_qipu* Child(int index) const { return Children[static_cast<std::size_t>(index)].get(); }
  [[nodiscard]] TSelfListItem_qipu* parent() const { return parent_; }
  // The payload; owned.
  [[nodiscard]] TListData* Data() const { return FData.get(); }
  void SetData(std::unique_ptr<TListData> data) { FData = std::move(data); }
  // Gives the payload up: the row forgets it and the caller owns it.
  [[nodiscard]] std::unique_ptr<TListData> ReleaseData() { return std::move(FData); }
  // The height of the rows shown below this one: 0 when collapsed; otherwise each child's
  // height and the rows shown below it.
  [[nodiscard]] float GetSubHeight() const;
  // The number of rows above this one (the indent is 10 pixels a level).
  [[nodiscard]] int Level() const;
  [[nodiscard]] const QImage& Buffer() const { return selfBuffer; }

  std::string text;
  TDrawItem OnDrawItem;
  TMouseUpNotify OnMouseUp;
  TMouseMoveNotify OnMouseMove;
  TRowNotify OnSubAdded;    // a row was attached below this one (the list counts it)
  TRowNotify OnSubDeleted;  // a row goes (the list forgets it)
  TSelfListView_qipu* Viewer = nullptr;
  bool JustDelete = false;  // not subtracted from the list's height when it goes

  // Draws the row, then its shown children, at running content height start; false once a row
  // lies below the view (the drawing stops). Rows above the view only count.
  bool DrawOut(QPainter& painter, float& start);
  // Draws the row's buffer as last drawn into DST, without redrawing it.
  void DrawOut(QPainter& painter, const QRectF& DST) const;

  // ---- walking the tree ----

  // The first child; null without children.
  [[nodiscard]] TSelfListItem_qipu* GetFirstChild() const;
  // The previous sibling; null for a first child and for a top-level row.
  [[nodiscard]] TSelfListItem_qipu* GetPreItem() const;
  // The row after inItem, a child of this row: the next sibling, or its first child when it has
  // children (with ignorCollapse only when it is expanded); after the last child the top-level
  // row after this row's top-level ancestor, stepped into alike. Null at the end, or when
  // inItem is no child of this row.
  [[nodiscard]] TSelfListItem_qipu* Next(const TSelfListItem_qipu* inItem, bool ignorCollapse) const;
  // The row before inItem likewise: the previous sibling or its last child, then the top-level
  // row before this row's top-level ancestor.
  [[nodiscard]] TSelfListItem_qipu* Pre(const TSelfListItem_qipu* inItem, bool ignorCollapse) const;
  // The child indices from this row down to inItem (or to the first descendant, depth first,
  // whose payload is inData); empty when it is no descendant.
  [[nodiscard]] std::vector<std::int32_t> IndexOf(const TSelfListItem_qipu* inItem) const;
  [[nodiscard]] std::vector<std::int32_t> IndexOfByData(const TListData* inData) const;
  // Whether the row lies below this one.
  [[nodiscard]] bool IsAncestorOf(const TSelfListItem_qipu* row) const;
  // The height of the rows shown below this one before inItem, searching expanded children and
  // inItem's ancestors; when it is found, stop is set and inItem's ancestors are expanded.
  float BringItemInView(const TSelfListItem_qipu* inItem, bool& stop);
  // The first shown descendant within the view, with the content running height start as for
  // DrawOut; null when none.
  TSelfListItem_qipu* GetFirstItemInView(float& start);
  // Marks the row and every descendant: their heights are not taken off the list's when they go.
  void SetJustDelete();
  // Marks what is hidden below the row: a collapsed child with children has its descendants
  // marked (itself not); an expanded child is examined in turn.
  void CheckForJustDelete();
  // Gives every descendant this size.
  void AdjustChildSize(float inWidth, float inHeight);
  // Takes a child out of the row and hands it over; null when it is no child of the row.
  [[nodiscard]] std::unique_ptr<TSelfListItem_qipu> TakeChild(const TSelfListItem_qipu* child);
  // The shown descendant under the point (content running height start), or null; start
  // advances past every shown descendant tested.
  TSelfListItem_qipu* CheckIfMouseInChild(float X, float Y, float& start);

 private:
  // Redraws the buffer: the painter, or without one the default drawing. A failing painter is
  // shown as "error in TSelfListItem_qipu.SelfDraw" and leaves the buffer as far as it got.
  float SelfDraw();

  float FWidth = 100;
  float FHeight = 50;
  QImage selfBuffer;
  std::unique_ptr<TListData> FData;
  bool FCollapse = false;
  std::vector<std::unique_ptr<TSelfListItem_qipu>> Children;
  TSelfListItem_qipu* parent_ = nullptr;
};

}  // namespace qz
