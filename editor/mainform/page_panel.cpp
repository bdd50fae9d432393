#include "editor/mainform/page_panel.h"

#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"

namespace qz::editor {

PagePanel::PagePanel(TMainForm& form)
    : form_(form), frame_(new PanelFrame(form.Background(), QStringLiteral("页面设计器"), QStringLiteral("rect_PageEditor"))) {}

void PagePanel::ShowPageEditor() {}
void PagePanel::HidePageEditor() { frame_->hide(); }

}  // namespace qz::editor
