#include "editor/mainform/shape_library.h"

#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"

namespace qz::editor {

ShapeLibrary::ShapeLibrary(TMainForm& form)
    : form_(form), frame_(new PanelFrame(form.Background(), QStringLiteral("形状列表"), QStringLiteral("rect_ShapePop"))) {}

void ShapeLibrary::ShowLibrary() {}

void ShapeLibrary::HideShapeBox() {}

}  // namespace qz::editor
