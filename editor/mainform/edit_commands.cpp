#include "editor/mainform/edit_commands.h"

#include "editor/mainform/main_form.h"

namespace qz::editor {

EditCommands::EditCommands(TMainForm& form) : form_(form) {}

void EditCommands::KeyDown(int, Qt::KeyboardModifiers) {}
void EditCommands::CtrlZ() {}
void EditCommands::CtrlShiftZ() {}
void EditCommands::CtrlC() {}
void EditCommands::CtrlX() {}
void EditCommands::VKDel() {}
void EditCommands::CtrlV() {}
bool EditCommands::PastePicture() { return false; }
void EditCommands::SSRightProc(TMObject*) {}
void EditCommands::BkgSSRightProc(QObject*) {}

}  // namespace qz::editor
