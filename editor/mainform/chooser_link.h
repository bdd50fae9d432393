#pragma once
#include <QObject>
#include <string>

namespace qz::editor {

class TMainForm;

// The board panel's way into the exercise library: opens the record chooser over the window and
// loads the record the teacher picks into the board being edited.
class RecordChooserLink final : public QObject {
  Q_OBJECT

 public:
  explicit RecordChooserLink(TMainForm& form);

  // The board panel's "从棋谱库打开".
  void OpenChooser();
  // The chooser's hand-back: the chosen record's bytes (null or empty for none).
  void OnRecordChosen(const std::string* stream);

 private:
  TMainForm& form_;
};

}  // namespace qz::editor
