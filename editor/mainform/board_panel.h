#pragma once
#include <QObject>
#include <QImage>
#include <QPointer>
#include <vector>

class QComboBox;
class QListWidget;
class QToolButton;
class QPushButton;

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;
class TMBoardObject;

// The "棋盘设计器" panel of the main window: the size, pictures, stone mode, move numbers and
// fly-in of the board being edited, the navigation of its record, and the commands that load a
// record into it from the exercise library or from a file.
class BoardPanel final : public QObject {
  Q_OBJECT

 public:
  explicit BoardPanel(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  // Shows the panel for the board object being edited; nothing for a null board.
  void ShowBoardEditor(QObject* board, TMObject* data);
  void HideBoardEditor();
  [[nodiscard]] TMBoardObject* CurrentBoardIns() const;
  // The board item shown by the board being edited; null when none is.
  [[nodiscard]] QObject* CurrentBoard() const { return FCurrentBoard; }
  // The colour of the moves clicks make: 0 alternate, 1 black only, 2 white only.
  [[nodiscard]] int StoneMode() const { return stoneMode_; }

  // "从本地打开": a record file (".ctn" or ".sgf") chosen by the user goes into the board being
  // edited, showing its last move. A file that is no record leaves the board as it was and
  // tells the user so.
  void OpenLocalRecord();
  // The size list shows the size of the board being edited (after a record changed it).
  void ShowBoardSizeOfBoard();

 private:
  void BuildControls();
  QToolButton* AddButton(const char* name, const QString& hint, void (BoardPanel::*action)());
  // The lists offer the board pictures and stone sets of the picture packages (shared with every
  // board view), item k standing for board picture (stone set) k + 1. Called when the panel first
  // shows, so a window that never edits a board decodes none of the twelve pictures.
  void FillPictureLists();
  void ShowPictures(const std::vector<QImage>& boards, const std::vector<QImage>& stones);
  void ShowStoneMode(int mode);
  void NextStoneMode();
  void OnBoardSizeChosen(int index);
  void ApplyBoardSize(int size);
  void OnBoardPictureChosen(int row);
  void OnStoneSetChosen(int row);
  void OnAnimationChosen(int index);
  void GoTo(int code);
  void GoToFirst() { GoTo(-4); }
  void GoToLast() { GoTo(-5); }
  void GoToNext() { GoTo(-3); }
  void GoToPrevious() { GoTo(-2); }
  void GoTenForward() { GoTo(-6); }
  void GoTenBack() { GoTo(-7); }
  void ToggleMoveNumbers();
  void TakeBackMove();
  void OpenLibraryRecord();
  // Redraws the board being edited after its view changed.
  void RepaintBoard();

  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
  QPointer<QObject> FCurrentBoard;
  QPointer<TMBoardObject> FCurrentBoardIns;
  int stoneMode_ = 0;
  bool picturesListed_ = false;

  QComboBox* cmb_BoardSize = nullptr;
  QComboBox* cmb_BoardAni = nullptr;
  QToolButton* btn_Luozi = nullptr;
  QListWidget* lst_BoardSelect = nullptr;
  QListWidget* lst_QiziSelect = nullptr;
};

}  // namespace qz::editor
