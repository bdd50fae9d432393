#pragma once
#include <QObject>
#include <string>

namespace qz {
class TQPChooseFrame;
}

namespace qz::editor {

class TMainForm;
class TMBoardObject;

// The board panel's way into the exercise library: opens the record chooser over the window and
// loads the record the teacher picks into the board being edited.
class RecordChooserLink final : public QObject {
  Q_OBJECT

 public:
  explicit RecordChooserLink(TMainForm& form);

  // The board panel's "从棋谱库打开": the window's one chooser, made at the first call over the
  // whole window, is shown with OnRecordChosen as its callback.
  void OpenChooser();
  // The chooser's hand-back: the chosen record's bytes (null or empty for none, ignored). An
  // undo step is recorded on the current page; with a board being edited the record replaces
  // the board's record, shown from its start, and the chooser closes. Without one the chooser
  // stays open. RecordError, with the board unchanged, when the bytes are no record.
  void OnRecordChosen(const std::string* stream);

  // The window's chooser; null before the first OpenChooser.
  [[nodiscard]] TQPChooseFrame* Chooser() const { return chooser_; }

 private:
  TMainForm& form_;
  TQPChooseFrame* chooser_ = nullptr;  // child of the window
};

// Loads a record file held in bytes into a board object: the indicator hidden meanwhile, the
// view cleared, the record loaded, the view sized to the record's board (19 when it names none)
// and shown from the start. The bytes are read on a scratch record first, so bytes that are no
// record raise RecordError before the board changes.
void LoadRecordIntoBoard(TMBoardObject& board, const std::string& bytes);

}  // namespace qz::editor
