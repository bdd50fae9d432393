#pragma once
#include <QFrame>
#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace qz::editor {

// A floating panel of the main window: a title bar with a close button over the panel's
// controls. Dragging the title bar moves the frame within its parent; OnTrack runs after every
// move. The close button runs OnClose (the owner decides what closing means).
class PanelFrame final : public QFrame {
  Q_OBJECT

 public:
  // A hidden frame on parent with the given title; objectName names the panel inside it.
  PanelFrame(QWidget* parent, const QString& title, const QString& panelName);

  // The panel's own area under the title bar; the panel's controls go into it.
  [[nodiscard]] QWidget* Panel() const { return panel_; }
  [[nodiscard]] QToolButton* CloseButton() const { return close_; }
  [[nodiscard]] QLabel* TitleBar() const { return title_; }
  // Shows the frame in front of its siblings.
  void ShowInFront();

  std::function<void()> OnTrack;
  std::function<void()> OnClose;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* title_;
  QToolButton* close_;
  QWidget* panel_;
  QPoint pressOffset_;
  bool dragging_ = false;
};

}  // namespace qz::editor
