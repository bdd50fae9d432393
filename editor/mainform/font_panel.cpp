#include "editor/mainform/font_panel.h"

#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"

namespace qz::editor {

FontPanel::FontPanel(TMainForm& form)
    : form_(form), frame_(new PanelFrame(form.Background(), QStringLiteral("字体设计器"), QStringLiteral("rect_Fonttoolbar"))) {}

void FontPanel::ShowFontEditor(TMTextObject* object) { FCurrentFontObj = object; }
void FontPanel::HideFontEditor() { frame_->hide(); }

}  // namespace qz::editor
