#pragma once
#include "editor/document/board_host.h"
#include "editor/objects/mobject.h"

namespace qz::editor {

// A Go board on a page. Double-clicking it in the editor lets the teacher play moves into its
// record; ending the edit saves the record as a new ".ctn" file of the working folder. In the
// viewer a double click hands it to the viewer's large board.
class TMBoardObject : public TMObject {
  Q_OBJECT

 public:
  TMBoardObject(QGraphicsItem* owner, QObject* maker);

  [[nodiscard]] std::string ClassName() const override { return "TMBoardObject"; }

  [[nodiscard]] vg_board::TvgWQBoard& Board() { return board_.View(); }
  [[nodiscard]] TAliasQipu& Record() { return board_.Record(); }
  [[nodiscard]] BoardItem& Item() { return board_.Item(); }
  [[nodiscard]] const std::string& FileName() const { return fileName_; }
  // Colour of the moves clicks make: 0 the colour to move, 1 black, 2 white.
  [[nodiscard]] int CurHeibai() const { return curHeibai_; }
  void SetCurHeibai(int value) { curHeibai_ = value; }

  // The board view's command sink: a clicked point ("STEP " + xy) is answered with its move text
  // in command, and the move is played.
  void OnBoardCommand(std::string& command);
  // Takes back the last move.
  void Undo();
  // Toggles the teacher's choice of move numbers.
  void SetWriteCount();
  // Move numbers while the current move lies in a variation, else as the teacher chose.
  void ShowChangeWriteCount();

  void SetChanged() override { changed_ = true; }
  [[nodiscard]] bool Editing() const override { return editing_; }
  void BeginEdit() override;
  // Saves the record (version 3500) under a new ".ctn" name; a change made while editing takes an
  // undo snapshot. PlatformError when the working folder cannot be written.
  void EndEdit() override;
  [[nodiscard]] bool ContainsRes(std::string_view res) const override;
  void GetResArr(std::vector<std::string>& names) const override;

 protected:
  void DoLoadFromJson(const Json& object) override;
  void DoSaveToJson(Json& object) const override;
  // The board keeps its square shape inside the object's new bounds.
  void BoundsChanged() override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  void FitBoard();

  HostedBoard board_;
  std::string fileName_;
  bool editing_ = false;
  int curHeibai_ = 0;
  bool changed_ = false;
  bool currentIfWriteCount_ = false;
};

}  // namespace qz::editor
