#include "editor/docwindows/document_windows.h"

#include "editor/core/dialog_service.h"
#include "editor/core/editor_error.h"
#include "editor/docwindows/handout_edit_window.h"
#include "editor/viewer/view_form.h"

namespace qz::docwindows {

DocumentWindows::DocumentWindows(bool editor_ends_program) : editor_ends_program_(editor_ends_program) {}

DocumentWindows::~DocumentWindows() = default;

void DocumentWindows::OpenForEditing(const QString& file, const QString& work_folder, const QString& caption) {
  if (!editor_) {
    editor_ = std::make_unique<editor::THandoutEditWindow>();
    editor_->setAttribute(Qt::WA_QuitOnClose, editor_ends_program_);
    editor_->OnClosing = [this] {
      if (OnEditorClosing) OnEditorClosing();
    };
  }
  editor_->OpenDocument(file, work_folder, caption);
}

bool DocumentWindows::EditorVisible() const { return editor_ && editor_->isVisible(); }

void DocumentWindows::CloseEditor() {
  if (editor_) editor_->close();
}

bool DocumentWindows::HasUnsavedChanges() const { return editor_ && editor_->HasUnsavedChanges(); }

bool DocumentWindows::SaveDocument(const QString& file) { return editor_ && editor_->SaveDocument(file); }

void DocumentWindows::ShowInViewer(const QString& file, const QString& work_folder) {
  // The viewer keeps the folder it was made with; another folder needs another viewer.
  if (!viewer_ || viewer_folder_ != work_folder) {
    viewer_.reset();
    viewer_ = std::make_unique<editor::TViewForm>(work_folder.toStdString());
    viewer_->setAttribute(Qt::WA_QuitOnClose, false);
    viewer_folder_ = work_folder;
  }
  try {
    if (!viewer_->LoadDataToForm(file.toStdString())) {
      editor::DialogService::Current().Inform(QString::fromUtf8(editor::kFileMissing), QStringLiteral("提示"));
    }
  } catch (const editor::EditorError& error) {
    editor::DialogService::Current().Inform(QString::fromUtf8(error.what()), QStringLiteral("提示"));
  }
}

}  // namespace qz::docwindows
