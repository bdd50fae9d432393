#pragma once
#include <QObject>

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;
class TMPathObject;

// The "矢量设计器" panel of the main window.
class PathPanel final : public QObject {
  Q_OBJECT

 public:
  explicit PathPanel(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  void ShowPathEditor(TMPathObject* object);
  void HidePathEditor();
  [[nodiscard]] TMPathObject* CurrentPathObj() const { return FCurrentPathObj; }

 private:
  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
  TMPathObject* FCurrentPathObj = nullptr;
};

}  // namespace qz::editor
