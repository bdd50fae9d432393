#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"
#include "editor/objects/mobject.h"

namespace qz::editor {

void TMainForm::SetEditorPos(PanelFrame*, const TMObject*) {}

QPointF TMainForm::ObjectPosition(const TMObject*) const { return {}; }

}  // namespace qz::editor
