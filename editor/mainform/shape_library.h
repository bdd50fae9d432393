#pragma once
#include <QObject>

namespace qz::editor {

class TMainForm;
class PanelFrame;

// The shape library panel ("形状列表"): the shape packages the service offers and, beside them,
// the shapes of the chosen package; a click on a shape adds it to the current page.
class ShapeLibrary final : public QObject {
  Q_OBJECT

 public:
  explicit ShapeLibrary(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  // The tool column's shape button: asks for the package list while it is empty, else shows the
  // panel.
  void ShowLibrary();
  // Hides the shapes box (at every show of the window and when the panel closes).
  void HideShapeBox();

 private:
  TMainForm& form_;
  PanelFrame* frame_;
};

}  // namespace qz::editor
