#pragma once
#include <QObject>

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;
class TMTextObject;

// The "字体设计器" panel of the main window.
class FontPanel final : public QObject {
  Q_OBJECT

 public:
  explicit FontPanel(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  // Shows the panel for the text object being edited, beside it.
  void ShowFontEditor(TMTextObject* object);
  void HideFontEditor();
  [[nodiscard]] TMTextObject* CurrentFontObj() const { return FCurrentFontObj; }

 private:
  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
  TMTextObject* FCurrentFontObj = nullptr;
};

}  // namespace qz::editor
