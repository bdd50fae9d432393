#pragma once
#include <QObject>

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;

// The "页面设计器" panel of the main window.
class PagePanel final : public QObject {
  Q_OBJECT

 public:
  explicit PagePanel(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  // Shows the panel where it last was, for the current page.
  void ShowPageEditor();
  void HidePageEditor();

 private:
  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
};

}  // namespace qz::editor
