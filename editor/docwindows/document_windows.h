#pragma once
// The windows the note list and the start-up open documents in: the editor window and the
// presentation viewer, each made on first use and each on a working folder of its own. The
// viewer is the process's only one: the editor presents in it too.
#include <QString>

#include <memory>
#include <string>

#include "editor/notelist/note_document_host.h"

namespace qz::editor {
class TMainForm;
class TViewForm;
}  // namespace qz::editor

namespace qz::docwindows {

class DocumentWindows final : public notelist::INoteDocumentHost {
 public:
  // `editor_ends_program`: the editor start modes, where closing the editor window ends the
  // program and the window asks before unsaved work is lost. Otherwise (note-list mode) the
  // editor works in upload mode: a changed document is written to "tmpuploadlumora.pts" in
  // `documents_folder` on closing and the note list is told. `shape_store`: where the editor
  // keeps the shape packages.
  DocumentWindows(bool editor_ends_program, QString documents_folder, QString shape_store);
  ~DocumentWindows() override;

  // A document with the note's texts takes them over the file's own.
  void OpenForEditing(const notelist::EditorDocument& document) override;
  [[nodiscard]] bool EditorVisible() const override;
  void CloseEditor() override;
  // Whether the document differs from what was last opened or saved (its pages, objects and
  // their files as the document writes them).
  [[nodiscard]] bool HasUnsavedChanges() const override;
  [[nodiscard]] bool SaveDocument(const QString& file) override;
  // A file that is no handout is reported and leaves the viewer as it was.
  void ShowInViewer(const QString& file, const QString& work_folder) override;

  // Null until first opened.
  [[nodiscard]] editor::TMainForm* Editor() const { return editor_.get(); }
  [[nodiscard]] editor::TViewForm* Viewer() const { return viewer_.get(); }

 private:
  // The viewer on that folder, made when missing (or on another folder).
  editor::TViewForm& ViewerIn(const QString& work_folder);
  void RememberSavedState();
  [[nodiscard]] std::string Serialized() const;

  bool editor_ends_program_;
  QString documents_folder_;
  QString shape_store_;
  std::unique_ptr<editor::TMainForm> editor_;
  std::unique_ptr<editor::TViewForm> viewer_;
  QString viewer_folder_;
  std::string saved_state_;
  // The upload file the closing editor has just written; empty otherwise.
  QString upload_written_;
};

}  // namespace qz::docwindows
