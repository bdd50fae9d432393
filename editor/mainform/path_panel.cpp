#include "editor/mainform/path_panel.h"

#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"

namespace qz::editor {

PathPanel::PathPanel(TMainForm& form)
    : form_(form), frame_(new PanelFrame(form.Background(), QStringLiteral("矢量设计器"), QStringLiteral("rect_PathEditor"))) {}

void PathPanel::ShowPathEditor(TMPathObject* object) { FCurrentPathObj = object; }
void PathPanel::HidePathEditor() { frame_->hide(); FCurrentPathObj = nullptr; }

}  // namespace qz::editor
