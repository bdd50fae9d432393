#pragma once
#include <QObject>

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;
class TMImageObject;

// The "图片设计器" panel of the main window.
class ImagePanel final : public QObject {
  Q_OBJECT

 public:
  explicit ImagePanel(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  void ShowImageEditor(TMImageObject* object);
  void HideImageEditor();
  [[nodiscard]] TMImageObject* CurrentImageObj() const { return FCurrentImageObj; }

 private:
  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
  TMImageObject* FCurrentImageObj = nullptr;
};

}  // namespace qz::editor
