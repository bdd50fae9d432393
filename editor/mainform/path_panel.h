#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

#include "editor/objects/path_object.h"

class QComboBox;
class QSlider;

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;
class ColorComboButton;

// The "矢量设计器" panel of the main window: how the shape being edited fills its object, its
// fill and stroke colours, its stroke thickness and its fly-in.
class PathPanel final : public QObject {
  Q_OBJECT

 public:
  explicit PathPanel(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  void ShowPathEditor(TMPathObject* object);
  void HidePathEditor();
  [[nodiscard]] TMPathObject* CurrentPathObj() const { return FCurrentPathObj; }

  QComboBox* cmb_PathFillType = nullptr;
  ColorComboButton* ComboColorBox1 = nullptr;  // fill colour
  ColorComboButton* ComboColorBox2 = nullptr;  // stroke colour
  QSlider* TrackBar1 = nullptr;                // stroke thickness 0..20
  QComboBox* cmb_PathAni = nullptr;

 private:
  void ApplyFillType();
  // Runs a change on the shape being edited unless the window is setting the controls; the
  // shape then records one undo step when its editing ends.
  void ChangeShape(const std::function<void(TMPathObject&)>& change);
  void ApplyAnimation();

  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
  // Cleared when the object goes (an undo rebuilds the page's objects).
  QPointer<TMPathObject> FCurrentPathObj;
};

}  // namespace qz::editor
