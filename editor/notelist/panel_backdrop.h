#pragma once
// A panel of the note list (rename, new note, QR code): a dimmed backdrop over the whole frame
// with a white box in the middle.
#include <QFrame>

#include <functional>

class QVBoxLayout;

namespace qz::notelist {

class PanelBackdrop : public QFrame {
 public:
  // Hidden until ShowInFront; `name` is the panel's object name.
  PanelBackdrop(const char* name, QWidget* frame);

  // The box's layout, for the panel's controls.
  [[nodiscard]] QVBoxLayout* BoxLayout() const { return box_layout_; }
  // Covers the frame and comes in front.
  void ShowInFront();

  // Runs on a click on the backdrop beside the box, when set.
  std::function<void()> on_backdrop;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QFrame* box_;
  QVBoxLayout* box_layout_;
};

}  // namespace qz::notelist
