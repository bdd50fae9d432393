/*
 * Puts the chosen start mode on screen and owns what it opens for the rest of the run. Both editor
 * entry points go through OpenEditor, which makes only the document windows. Note-list mode makes
 * the document windows first and then the note form, which keeps using them.
 */
#include "editor/startup/lumora_start.h"

#include "editor/notelist/document_folders.h"

namespace qz::startup {

LumoraStartHost::LumoraStartHost(notelist::NoteFolders folders, std::function<void()> before_editor,
                                 std::function<void()> end_program, QString shape_store)
    : folders_(std::move(folders)),
      before_editor_(std::move(before_editor)),
      end_program_(std::move(end_program)),
      shape_store_(std::move(shape_store)) {}

LumoraStartHost::~LumoraStartHost() {
  form_.reset();  // the form refers to the windows
}

void LumoraStartHost::OpenEditorWithFile(const QString& file) { OpenEditor(file); }

void LumoraStartHost::OpenEmptyEditor() { OpenEditor({}); }

bool LumoraStartHost::StartNoteList(const NoteCredentials& credentials) {
  // The note window ends the program.
  windows_ = std::make_unique<docwindows::DocumentWindows>(false, folders_.documents, shape_store_);
  form_ = std::make_unique<notelist::TNoteForm>(*windows_, folders_, end_program_);
  // After a refused login both objects stay in place, so Windows() and NoteForm() are not null
  // even though the result is false.
  if (!form_->LoadData(credentials.user_id, credentials.password)) return false;
  form_->ShowCentred();
  return true;
}

void LumoraStartHost::OpenEditor(const QString& file) {
  if (before_editor_) before_editor_();
  // The flag is the opposite of the one in StartNoteList: here closing the editor window has to
  // end the program.
  windows_ = std::make_unique<docwindows::DocumentWindows>(true, folders_.documents, shape_store_);
  windows_->OpenForEditing({.file = file,
                            .work_folder = notelist::DocumentFolders(folders_.documents).PrepareEditorFolder(),
                            .caption = QStringLiteral("讲义工具")});
}

}  // namespace qz::startup
