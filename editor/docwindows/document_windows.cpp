#include "editor/docwindows/document_windows.h"

#include "editor/core/dialog_service.h"
#include "editor/core/editor_error.h"
#include "editor/mainform/main_form.h"
#include "editor/notelist/document_folders.h"
#include "editor/viewer/view_form.h"

namespace qz::docwindows {

namespace {

void Tell(const QString& text) { editor::DialogService::Current().Inform(text, QStringLiteral("提示")); }

}  // namespace

DocumentWindows::DocumentWindows(bool editor_ends_program, QString documents_folder, QString shape_store)
    : editor_ends_program_(editor_ends_program),
      documents_folder_(std::move(documents_folder)),
      shape_store_(std::move(shape_store)) {}

DocumentWindows::~DocumentWindows() = default;

void DocumentWindows::OpenForEditing(const notelist::EditorDocument& document) {
  if (!editor_) {
    editor_ = std::make_unique<editor::TMainForm>(
        editor::TMainForm::Folders{documents_folder_, shape_store_, document.work_folder});
    editor_->setAttribute(Qt::WA_QuitOnClose, editor_ends_program_);
    editor_->CanUpload = !editor_ends_program_;
    // The window has written its document for the note list, which asks and uploads.
    editor_->OnCloseBack = [this](const QString& path) {
      upload_written_ = path;
      if (OnEditorClosing) OnEditorClosing();
      upload_written_.clear();
    };
    // The process has one viewer: the editor presents in the one the note list shows notes in,
    // which alone answers a double click on a board.
    editor_->PresentationViewer = [this]() -> editor::TViewForm& {
      return viewer_ ? *viewer_ : ViewerIn(notelist::DocumentFolders(documents_folder_).PrepareViewerFolder());
    };
  }
  // A listed note is shared from the note list, so Open and Save give way to Save As.
  editor_->CanShare = !editor_ends_program_ && !document.file.isEmpty();
  editor_->setWindowTitle(document.caption);
  // The first show lays the design surface out; the document opens onto it afterwards.
  editor_->showNormal();
  editor_->raise();
  editor_->activateWindow();
  editor_->ClearAll();
  editor_->SetWorkingFolder(document.work_folder);
  editor_->LoadFromFile(document.file);
  if (document.texts) {
    editor_->SetTitle(document.texts->title);
    editor_->SetDetail(document.texts->detail);
  }
  if (document.unsent) {
    saved_state_.clear();
    editor_->MarkChanged();
  } else {
    RememberSavedState();
  }
}

bool DocumentWindows::EditorVisible() const { return editor_ && editor_->isVisible(); }

void DocumentWindows::CloseEditor() {
  if (editor_) editor_->close();
}

bool DocumentWindows::HasUnsavedChanges() const { return editor_ && Serialized() != saved_state_; }

bool DocumentWindows::SaveDocument(const QString& file) {
  if (!editor_) return false;
  if (!upload_written_.isEmpty() && file == upload_written_) {
    RememberSavedState();  // the closing window wrote exactly this file just now
    return true;
  }
  editor_->EndEditAllObjects();
  try {
    editor_->Document().SaveToFile(file.toStdString());
  } catch (const editor::EditorError& error) {
    Tell(QString::fromUtf8(error.what()));
    return false;
  }
  RememberSavedState();
  return true;
}

void DocumentWindows::RememberSavedState() { saved_state_ = Serialized(); }

std::string DocumentWindows::Serialized() const {
  if (!editor_) return {};
  editor::Json object = editor::Json::object();
  editor_->Document().SaveToJson(object);
  return object.dump();
}

editor::TViewForm& DocumentWindows::ViewerIn(const QString& work_folder) {
  // The viewer keeps the folder it was made with; another folder needs another viewer.
  if (!viewer_ || viewer_folder_ != work_folder) {
    viewer_.reset();
    viewer_ = std::make_unique<editor::TViewForm>(work_folder.toStdString());
    viewer_->setAttribute(Qt::WA_QuitOnClose, false);
    viewer_->OnRaiseNoteList = [this] {
      if (OnRaiseNoteList) OnRaiseNoteList();
    };
    viewer_folder_ = work_folder;
  }
  return *viewer_;
}

void DocumentWindows::ShowInViewer(const QString& file, const QString& work_folder) {
  editor::TViewForm& viewer = ViewerIn(work_folder);
  viewer.OnClose = nullptr;  // the editor's presentation may have left its own
  try {
    if (!viewer.LoadDataToForm(file.toStdString())) Tell(QString::fromUtf8(editor::kFileMissing));
  } catch (const editor::EditorError& error) {
    Tell(QString::fromUtf8(error.what()));
  }
}

}  // namespace qz::docwindows
