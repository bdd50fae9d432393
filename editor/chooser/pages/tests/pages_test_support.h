#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "editor/chooser/common_utils.h"
#include "editor/chooser/pages/single_board_preview.h"
#include "record/game/alias_qipu.h"

// Widgets for the preview page tests: one application for the test program, record files made
// by the record model, clicks and a recorder of information boxes.
namespace qz::testing {

inline void EnsureWidgetsApplication() {
  static int argc = 1;
  static char name[] = "chooser_pages_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

// A record file (version 3500) of moves on an n-line board.
inline std::string RecordBytes(const std::string& moves, int size = 19) {
  TAliasQipu record;
  record.BoardSize = size;
  record.LoadFromString(moves);
  return record.SaveToBytes(3500);
}

// A left-button click at a point of the widget.
inline void Click(QWidget& widget, QPointF at) {
  const QPointF global = widget.mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QApplication::sendEvent(&widget, &release);
}

// A click in the middle of a thumbnail's board square.
inline void ClickBoard(TSingleBoardPreview& preview) { Click(preview, preview.Parts().clipSquare.center()); }

// Records the information boxes shown while it lives.
class InfoBoxRecorder {
 public:
  InfoBoxRecorder() {
    SetInfoBoxPresenter([this](const std::string& text, const std::string& caption) {
      boxes.push_back(caption + ": " + text);
    });
  }
  ~InfoBoxRecorder() { SetInfoBoxPresenter({}); }
  InfoBoxRecorder(const InfoBoxRecorder&) = delete;
  InfoBoxRecorder& operator=(const InfoBoxRecorder&) = delete;
  std::vector<std::string> boxes;
};

// Answers the question boxes from a queue (Cancel once it is empty) and records them while it
// lives.
class QuestionBoxScript {
 public:
  QuestionBoxScript() {
    SetQuestionBoxPresenter([this](const std::string& text, const std::string& caption) {
      asked.push_back(caption + ": " + text);
      if (answers.empty()) return false;
      const bool answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
  }
  ~QuestionBoxScript() { SetQuestionBoxPresenter({}); }
  QuestionBoxScript(const QuestionBoxScript&) = delete;
  QuestionBoxScript& operator=(const QuestionBoxScript&) = delete;
  std::vector<bool> answers;
  std::vector<std::string> asked;
};

}  // namespace qz::testing
