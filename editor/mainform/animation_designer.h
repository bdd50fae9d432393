#pragma once
#include <QObject>
#include <QPointer>
#include <QSize>
#include <optional>
#include <vector>

class QListWidget;
class QToolButton;

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;

// The "动画设计器" panel of the main window: one row per entry of the current page's fly-in
// order, captioned with the object's animation, with buttons to move an entry up or down and to
// delete it. The objects on the page show their place in the order as a numbered badge. The
// panel stays visible; its title-bar button folds it to the title bar and unfolds it again.
class AnimationDesigner final : public QObject {
  Q_OBJECT

 public:
  explicit AnimationDesigner(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  // Rebuilds the rows from the current page's animation order.
  void Refresh();
  // Selects the row of the object (none for null).
  void SelectRowOf(const TMObject* object);
  // Sets an object's fly-in from an animation combo's index and adds it to (index > 0) or
  // removes it from (index 0) the current page's animation order, then refreshes.
  void ApplyAnimationType(TMObject* object, int index);
  // The object of each row, in row order (null once an object is gone).
  [[nodiscard]] std::vector<TMObject*> RowObjects() const;
  [[nodiscard]] bool Folded() const { return folded_; }

  QListWidget* lst_Animations = nullptr;
  QToolButton* btn_AniUp = nullptr;
  QToolButton* btn_AniDown = nullptr;
  QToolButton* SkinFMXButton4 = nullptr;  // delete the selected row's animation

 protected:
  // Keeps the panel at the window's right edge as the window is resized.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ClickRow(int row);
  // The selected row's object id, or nothing.
  [[nodiscard]] std::optional<int> SelectedTag() const;
  void MoveSelected(int step);
  void DeleteSelected();
  void ToggleFold();
  // Right edge: x = background width - panel width - 40, just under the top tool bar: in the
  // window's right column, beside the page.
  void PlaceAtRightEdge();

  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
  std::vector<QPointer<TMObject>> rows_;
  bool folded_ = false;
  bool userMoved_ = false;
  QSize unfoldedSize_;
};

}  // namespace qz::editor
