#include "editor/mainform/animation_designer.h"

#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"

namespace qz::editor {

AnimationDesigner::AnimationDesigner(TMainForm& form)
    : form_(form), frame_(new PanelFrame(form.Background(), QStringLiteral("动画设计器"), QStringLiteral("rect_AnimationDesign"))) {}

void AnimationDesigner::Refresh() {}
void AnimationDesigner::SelectRowOf(const TMObject*) {}
void AnimationDesigner::ApplyAnimationType(TMObject*, int) {}

}  // namespace qz::editor
