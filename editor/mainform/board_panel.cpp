#include "editor/mainform/board_panel.h"

#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"

namespace qz::editor {

BoardPanel::BoardPanel(TMainForm& form)
    : form_(form), frame_(new PanelFrame(form.Background(), QStringLiteral("棋盘设计器"), QStringLiteral("rect_BoardToolBar"))) {}

void BoardPanel::ShowBoardEditor(QObject*, TMObject*) {}
void BoardPanel::HideBoardEditor() { frame_->hide(); FCurrentBoardIns = nullptr; }

}  // namespace qz::editor
