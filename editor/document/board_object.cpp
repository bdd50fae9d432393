/*
 * Puts a board on a page and turns clicks on it into recorded moves. BeginEdit lets the board take
 * the mouse; its clicks then arrive through OnSendOut at OnBoardCommand, which plays them into the
 * record, and EndEdit writes the record to a new buffer file whose name is saved in JSON. While an
 * edit is open, JSON loading and saving do nothing. Outside design mode, mouse presses are simply
 * accepted and a double click hands the object to a hook.
 */
#include "editor/document/board_object.h"

#include <QGraphicsSceneMouseEvent>
#include <QPointer>

#include "editor/core/editor_context.h"
#include "editor/document/lumora.h"

namespace qz::editor {

TMBoardObject::TMBoardObject(QGraphicsItem* owner, QObject* maker) : TMObject(owner, maker), board_(this) {
  Geometry().Proportional = true;
  board_.View().OnSendOut = [this](std::string& command) { OnBoardCommand(command); };
  SetSize(250, 250);
  // Presses pass through the board to this object until BeginEdit lets the board take them.
  board_.Item().setAcceptedMouseButtons(Qt::NoButton);
  if (!EditorContext::Instance().IsDesignMode) {
    SetHandleDraw(false);
    SetDashRtDraw(false);
    Geometry().EnableDrag = false;
    setAcceptedMouseButtons(Qt::LeftButton);  // the double click opens the viewer's board
  }
  board_.SetIndicatorsVisible(false);
  board_.View().HideIndicator();
  FitBoard();
  // A board that cannot draw its stones says so through its document.
  if (auto* document = qobject_cast<TLumora*>(maker)) {
    // QPointer becomes null when the document is destroyed, so a board still drawing after that
    // reports nothing.
    board_.Item().Renderer().onStonePictureMissing = [document = QPointer<TLumora>(document)] {
      if (document) document->ReportMissingStonePictures();
    };
  }
}

void TMBoardObject::FitBoard() { board_.FitInto(QRectF(QPointF(0, 0), Bounds().size())); }

void TMBoardObject::OnBoardCommand(std::string& command) {
  // With curHeibai_ 0 and colour 1 to move, "STEP DD" becomes "B[DD]". Any other command gives an
  // empty text and is left untouched.
  const std::string move = MoveTextOfClick(command, curHeibai_, board_.View().GetCurrentColor());
  if (move.empty()) return;
  command = move;
  // The caller gets the move text even when the board refuses the move, but only a played move
  // counts as a change.
  if (board_.PlayMove(move, false)) changed_ = true;
  ShowChangeWriteCount();
}

void TMBoardObject::Undo() {
  changed_ = true;
  board_.View().Undo();
}

void TMBoardObject::SetWriteCount() {
  currentIfWriteCount_ = !currentIfWriteCount_;
  board_.View().SetWriteCount(currentIfWriteCount_);
}

void TMBoardObject::ShowChangeWriteCount() {
  // A variation forces the numbers on without touching the teacher's choice, which applies again
  // at the next call outside one.
  board_.View().SetWriteCount(board_.Record().checkIfInBranch() || currentIfWriteCount_);
}

void TMBoardObject::BeginEdit() {
  if (editing_) return;
  editing_ = true;
  board_.SetIndicatorsVisible(true);
  board_.View().ShowIndicator(true);
  board_.Item().setAcceptedMouseButtons(Qt::AllButtons);
  CallHook(EditorContext::Instance().Hooks.OnShowBoardEditor, &board_.Item(), this);
}

void TMBoardObject::EndEdit() {
  if (!editing_) return;
  board_.SetIndicatorsVisible(false);
  board_.View().HideIndicator();
  board_.Item().setAcceptedMouseButtons(Qt::NoButton);
  auto& context = EditorContext::Instance();
  // A fresh name for each edit leaves the previous file intact for JSON that still names it.
  fileName_ = context.NewBufferFileName(".ctn");
  CallHook(context.Hooks.OnHideBoardEditor);
  if (board_.Record().Count() >= 0) {
    board_.Record().SaveToFile(context.BufferFile(fileName_), 3500, false);
    // Cleared before the change is reported, because DoSaveToJson writes nothing while it is set
    // and a snapshot would lack the board.
    editing_ = false;
    ReportChange(changed_);
  }
}

// Only the current file counts as this object's resource; files of earlier edits are not named.
bool TMBoardObject::ContainsRes(std::string_view res) const { return NamesFile(res, fileName_); }

void TMBoardObject::GetResArr(std::vector<std::string>& names) const { AppendFile(names, fileName_); }

void TMBoardObject::DoLoadFromJson(const Json& object) {
  if (editing_) return;
  fileName_ = ReadText(object, "boardfile");
  const auto valueOr = [&](const char* key, int fallback) {
    return object.contains(key) && !ReadText(object, key).empty() ? ReadInteger(object, key) : fallback;
  };
  const int boardValue = valueOr("boardvalue", 1);
  const int qiziValue = valueOr("qizivalue", 1);
  int size = valueOr("boardsize", 19);
  // Sizes outside 1 to 21 fall back to 19, so both "0" and "25" give 19.
  if (size < 1 || size > 21) size = 19;
  auto& view = board_.View();
  view.SetBoardSize(size);
  // View and record each hold the size, so both are set before the record file is loaded.
  board_.Record().BoardSize = size;
  view.SetBoardBackgroud(boardValue);
  view.SetQiZiBackgroud(qiziValue);
  FitBoard();
  const auto& context = EditorContext::Instance();
  if (!fileName_.empty()) board_.LoadRecordFile(context.BufferFile(fileName_));
  view.refreshBoard();
}

void TMBoardObject::DoSaveToJson(Json& object) const {
  if (editing_) return;
  // View() has no const form; the cast is used only to read.
  auto& view = const_cast<HostedBoard&>(board_).View();
  object["boardfile"] = fileName_;
  object["boardvalue"] = FormatInteger(view.BoardValue);
  object["qizivalue"] = FormatInteger(view.qiziValue);
  object["boardsize"] = FormatInteger(view.BoardSize());
}

void TMBoardObject::BoundsChanged() {
  TMObject::BoundsChanged();
  FitBoard();
}

void TMBoardObject::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (EditorContext::Instance().IsDesignMode) {
    TMObject::mousePressEvent(event);
  } else {
    event->accept();  // the press makes the double click that opens the viewer's board
  }
}

void TMBoardObject::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  if (EditorContext::Instance().IsDesignMode) {
    TMObject::mouseDoubleClickEvent(event);
  } else {
    event->accept();
    CallHook(EditorContext::Instance().Hooks.OnShowBoardObject, this);
  }
}

}  // namespace qz::editor
