#pragma once
#include <QObject>

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;
class TMBoardObject;

// The "棋盘设计器" panel of the main window.
class BoardPanel final : public QObject {
  Q_OBJECT

 public:
  explicit BoardPanel(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  // Shows the panel for the board object being edited; nothing for a null board.
  void ShowBoardEditor(QObject* board, TMObject* data);
  void HideBoardEditor();
  [[nodiscard]] TMBoardObject* CurrentBoardIns() const { return FCurrentBoardIns; }

 private:
  TMainForm& form_;
  PanelFrame* frame_;  // child of the window background
  TMBoardObject* FCurrentBoardIns = nullptr;
};

}  // namespace qz::editor
