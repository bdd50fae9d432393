#pragma once
#include <QObject>

class QComboBox;
class QToolButton;

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;

// The "页面设计器" panel of the main window: the current page's background picture, how it
// fills the page, and the page transition list (which has no transitions yet).
class PagePanel final : public QObject {
  Q_OBJECT

 public:
  explicit PagePanel(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  // Shows the panel where it last was, for the current page.
  void ShowPageEditor();
  void HidePageEditor();

  QToolButton* EllipsesEditButton1 = nullptr;  // choose the background picture
  QToolButton* ClearEditButton1 = nullptr;     // no background
  QComboBox* cmb_FillType = nullptr;           // the background's wrap mode
  QComboBox* ComboBox1 = nullptr;              // page transitions

 private:
  void ChooseBackground();
  void ClearBackground();
  void ApplyFillType();

  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
  bool placed_ = false;
};

}  // namespace qz::editor
