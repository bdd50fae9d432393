#include "editor/mainform/chooser_link.h"

#include "editor/chooser/frame/qp_choose_frame.h"
#include "editor/document/board_object.h"
#include "editor/document/page.h"
#include "editor/mainform/board_panel.h"
#include "editor/mainform/main_form.h"
#include "record/game/alias_qipu.h"

namespace qz::editor {
namespace {

// The step code of the record's first position.
constexpr int kFirstPosition = -4;
constexpr int kDefaultBoardSize = 19;
constexpr int kLargestBoardSize = 21;

}  // namespace

RecordChooserLink::RecordChooserLink(TMainForm& form) : form_(form) {}

void RecordChooserLink::OpenChooser() {
  if (!chooser_) chooser_ = new TQPChooseFrame(&form_);
  chooser_->LoadFrameAndShowData([this](const std::string* stream) { OnRecordChosen(stream); });
}

void RecordChooserLink::OnRecordChosen(const std::string* stream) {
  if (!stream || stream->empty()) return;
  if (TMPage* page = form_.CurrentPage()) page->AddRecord();
  TMBoardObject* board = form_.Boards().CurrentBoardIns();
  if (!board) return;
  // The chooser keeps its bytes: the board reads a copy of its own.
  LoadRecordIntoBoard(*board, std::string(*stream));
  form_.Boards().ShowBoardSizeOfBoard();
  if (chooser_) chooser_->ClearAll();
}

void LoadRecordIntoBoard(TMBoardObject& board, const std::string& bytes) {
  // Clearing the view empties the board's record too: the bytes are checked before.
  TAliasQipu scratch;
  static_cast<void>(scratch.LoadFromStream(bytes));
  auto& view = board.Board();
  view.ShowIndicator(false);
  view.Clear();
  static_cast<void>(board.Record().LoadFromStream(bytes));
  const int size = board.Record().BoardSize;
  view.SetBoardSize(size >= 1 && size <= kLargestBoardSize ? size : kDefaultBoardSize);
  view.GotoStep(kFirstPosition);
  view.ShowIndicator(true);
}

}  // namespace qz::editor
