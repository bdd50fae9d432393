#pragma once
#include <QObject>
#include <QPointer>

#include "editor/objects/image_object.h"

class QComboBox;
class QToolButton;

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;

// The "图片设计器" panel of the main window: the picture of the picture object being edited, how
// it fills the object, and its fly-in.
class ImagePanel final : public QObject {
  Q_OBJECT

 public:
  explicit ImagePanel(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  void ShowImageEditor(TMImageObject* object);
  void HideImageEditor();
  [[nodiscard]] TMImageObject* CurrentImageObj() const { return FCurrentImageObj; }

  QToolButton* EllipsesEditButton2 = nullptr;  // another picture
  QComboBox* cmb_ImageFillType = nullptr;      // the picture's wrap mode
  QComboBox* cmb_ImageAni = nullptr;           // the object's fly-in

 private:
  void ChoosePicture();
  void ApplyFillType();
  void ApplyAnimation();

  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
  // Cleared when the object goes (an undo rebuilds the page's objects).
  QPointer<TMImageObject> FCurrentImageObj;
};

}  // namespace qz::editor
