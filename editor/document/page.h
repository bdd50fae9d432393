#pragma once
#include <QGraphicsObject>
#include <QImage>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/json_values.h"
#include "editor/objects/mobject.h"
#include "editor/objects/wrap_mode.h"

namespace qz::editor {

class TMBoardObject;
class TMTextObject;
class TMImageObject;
class TMPathObject;
class TLumora;

// The background picture of a page: fills the page behind its objects and takes no mouse.
class PageBackground final : public QGraphicsItem {
 public:
  explicit PageBackground(QGraphicsItem* page);
  [[nodiscard]] QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  QImage picture;  // transparent (null) when cleared
  WrapMode wrap = WrapMode::Original;
  HandoutBudget::Share share;  // the picture's pixels
};

// One page of a handout: a white rounded rectangle filling the document's page area, holding its
// objects in z-order (back to front) over an optional background picture. It keeps its own undo
// history as JSON snapshots of itself and the order in which its objects fly in.
//
// A page read from a handout may wait to be built (LoadLater): it keeps its JSON until it is
// first shown or anything asks for its objects, background, animation order or JSON, and is then
// built exactly as LoadFromJson would have built it at open. Its state as read is the oldest
// snapshot of its history, so the first change on it can be undone.
class TMPage final : public QGraphicsObject, public ObjectHost {
  Q_OBJECT

 public:
  // A page on the hosting item (which shows and deletes it), belonging to the document (may be
  // null). In view mode the page clips its objects.
  TMPage(QGraphicsItem* host, TLumora* maker);

  // New objects of each kind; a board and a text take an undo snapshot, a picture and a shape do
  // not (their callers record once the file is loaded). The caller sets the id.
  TMBoardObject* AddBoard();
  TMTextObject* AddText();
  TMImageObject* AddImage();
  TMPathObject* AddPath();

  // Takes a snapshot of the page; a redo branch after the current snapshot is dropped first.
  void AddRecord();
  // Steps back (forward) through the snapshots and rebuilds the page from the one reached;
  // false at the oldest (newest) one, which then stays.
  bool Undo();
  bool Redo();
  // A snapshot of the current state; the history is not touched.
  [[nodiscard]] Json GetLastRecord() const;
  // The history holds a change: a snapshot besides the state the page was read in.
  [[nodiscard]] bool Changed() const { return operations_.size() > (readFromFile_ ? 1U : 0U); }
  // The snapshot of the state a page read from a handout was read in (the oldest of its history);
  // null for a page made in the editor and for a page still waiting to be read.
  [[nodiscard]] const Json* RecordAsRead() const { return readFromFile_ ? &operations_.front() : nullptr; }
  [[nodiscard]] int OpIndex() const { return opIndex_; }
  [[nodiscard]] const std::vector<Json>& Operations() const { return operations_; }

  // The page's JSON: background keys, "contents" in z-order, "osarr".
  void SaveToJson(Json& object) const;
  // Reads a page; objects of unregistered classes are skipped. The animation position stays.
  void LoadFromJson(const Json& object);
  // Keeps a page's JSON to be read (as LoadFromJson) when the page is first needed, in the
  // working folder of its document and in the current mode.
  void LoadLater(Json object);
  // Whether the page still waits to be read.
  [[nodiscard]] bool Waiting() const { return pending_.has_value(); }
  // Reads a waiting page now; nothing for a built one. Every accessor calls it; a painter that
  // walks the page's items itself (a thumbnail) calls it first.
  void Build() const;

  // Copies the picture file into the working folder under a new name and shows it at natural
  // size, then records; an empty path clears the background (and records) when there is one.
  // BudgetError (nothing changes) when the picture does not fit in the document's budget.
  void SetBackground(const std::string& path);
  // The wrap mode of a display text ("原尺寸" … "缩放"; another text keeps the mode), then records.
  void SetBackgroundWrapMode(const QString& mode);
  [[nodiscard]] PageBackground* Image() const;
  [[nodiscard]] int ImageWrapMode() const;
  [[nodiscard]] const std::string& BackgroundName() const;

  // Whether this page uses the working-folder file (compared by its name part).
  [[nodiscard]] bool ContainsRes(std::string_view res) const;
  // Appends every working-folder file the page uses.
  void GetResArr(std::vector<std::string>& names) const;

  // The page objects in z-order, back to front.
  [[nodiscard]] std::vector<TMObject*> Objects() const;
  // The first object with that id, or null.
  [[nodiscard]] TMObject* FindObject(int id) const;
  // Deselects every object and ends its edit mode (a waiting page has none to end).
  void EndEditAllObjects();
  // The first object in its edit mode, or null (always null on a waiting page).
  [[nodiscard]] TMObject* GetEditingControl() const;
  // Removes every object; the background stays.
  void DeleteChildren();

  // The animation order: ids of the objects that fly in, each once.
  [[nodiscard]] const std::vector<int>& GetAnimationOrder() const;
  void AddAnimationOrderRecord(int id);
  // Removes the last entry of id whose object exists, resetting that object's fly-in; an id
  // without object stays in the order.
  void DeleteAnimation(int id);
  void UpMoveAnimation(int id);
  void DownMoveAnimation(int id);
  [[nodiscard]] bool HasAnimation(int id) const;
  [[nodiscard]] int AnimationIndex() const { return animationIndex_; }
  void SetAnimationIndex(int index) { animationIndex_ = index; }
  // View mode: hides every object that will fly in.
  void InitAnimation();
  // Starts the next fly-in; false when none is left or its object is missing.
  bool RunNextAnimation();

  // The page follows the size of its hosting item.
  void FollowHost();
  // Places every object at the document's current scale from its design geometry; a waiting
  // page's objects take the scale when they are built.
  void ApplyShownScale();
  // The document's scale from design units to the page area (1 without a document).
  [[nodiscard]] double ShownScale() const override;
  // The document's budget (null without a document).
  [[nodiscard]] std::shared_ptr<HandoutBudget> Budget() const override;
  // Tells the document's user once per open (nothing without a document).
  void ReportLimit(const std::string& message) const override;
  // Tells the document which files an object's file reads (nothing without a document).
  void NoteFilesRead(const std::string& file, const std::vector<std::string>& read) const override;

  [[nodiscard]] QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  // A waiting page is built before it is first shown.
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  template <typename Kind>
  Kind* AddObject();
  void OnMObjectChange() { AddRecord(); }
  void Read(const Json& object);
  // Decodes a picture file as the background's picture against the document's budget.
  void ShowBackground(const std::string& file);
  PageBackground* EnsureBackground();
  void SwapAnimation(int id, int step);

  std::vector<Json> operations_;
  std::string backgroundName_;
  PageBackground* background_ = nullptr;  // child item
  TLumora* maker_ = nullptr;
  int animationIndex_ = 0;
  std::vector<int> aniShowArr_;
  int opIndex_ = -1;
  bool readFromFile_ = false;  // the oldest snapshot is the state the page was read in
  QSizeF size_;
  // The JSON of a page not read yet, with the mode it was loaded in.
  struct Pending {
    Json json;
    bool designMode = true;
  };
  mutable std::optional<Pending> pending_;
};

}  // namespace qz::editor
