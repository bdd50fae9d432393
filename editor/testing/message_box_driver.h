#pragma once
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace qz::editor::testing {

// Runs `open`, which shows a modal message box and returns once the box is answered, and hands the
// box to `answer` as soon as it is on screen. False when no box came up.
inline bool WhileMessageBoxShows(const std::function<void()>& open, const std::function<void(QMessageBox&)>& answer) {
  bool shown = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    poll.stop();
    shown = true;
    answer(*box);
  });
  poll.start();
  open();  // the box holds this call until it is answered
  return shown;
}

}  // namespace qz::editor::testing
