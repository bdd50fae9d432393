#include "editor/mainform/chooser_link.h"

#include "editor/core/dialog_service.h"
#include "editor/mainform/main_form.h"

namespace qz::editor {

RecordChooserLink::RecordChooserLink(TMainForm& form) : form_(form) {}

void RecordChooserLink::OpenChooser() {
  DialogService::Current().Inform(QStringLiteral("棋谱库暂不可用"), QStringLiteral("提示"));
}

void RecordChooserLink::OnRecordChosen(const std::string*) {}

}  // namespace qz::editor
