#pragma once
// The windows the note list and the start-up open documents in: the handout edit window and the
// presentation viewer, each made on first use and each on a working folder of its own.
#include <memory>

#include "editor/notelist/note_document_host.h"

namespace qz::editor {
class THandoutEditWindow;
class TViewForm;
}  // namespace qz::editor

namespace qz::docwindows {

class DocumentWindows final : public notelist::INoteDocumentHost {
 public:
  // `editor_ends_program`: closing the edit window ends the program (the editor start modes);
  // in note-list mode the note window ends it instead.
  explicit DocumentWindows(bool editor_ends_program);
  ~DocumentWindows() override;

  void OpenForEditing(const QString& file, const QString& work_folder, const QString& caption) override;
  [[nodiscard]] bool EditorVisible() const override;
  void CloseEditor() override;
  [[nodiscard]] bool HasUnsavedChanges() const override;
  [[nodiscard]] bool SaveDocument(const QString& file) override;
  // A file that is no handout is reported and leaves the viewer as it was.
  void ShowInViewer(const QString& file, const QString& work_folder) override;

  // Null until first opened.
  [[nodiscard]] editor::THandoutEditWindow* Editor() const { return editor_.get(); }
  [[nodiscard]] editor::TViewForm* Viewer() const { return viewer_.get(); }

 private:
  bool editor_ends_program_;
  std::unique_ptr<editor::THandoutEditWindow> editor_;
  std::unique_ptr<editor::TViewForm> viewer_;
  QString viewer_folder_;
};

}  // namespace qz::docwindows
