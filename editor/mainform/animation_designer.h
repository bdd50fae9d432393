#pragma once
#include <QObject>

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;

// The "动画设计器" panel of the main window.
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

 private:
  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
};

}  // namespace qz::editor
