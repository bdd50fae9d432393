#include "editor/mainform/image_panel.h"

#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"

namespace qz::editor {

ImagePanel::ImagePanel(TMainForm& form)
    : form_(form), frame_(new PanelFrame(form.Background(), QStringLiteral("图片设计器"), QStringLiteral("rect_ImageEditor"))) {}

void ImagePanel::ShowImageEditor(TMImageObject* object) { FCurrentImageObj = object; }
void ImagePanel::HideImageEditor() { frame_->hide(); FCurrentImageObj = nullptr; }

}  // namespace qz::editor
