#pragma once
// What LumoraTool opens in each start mode: the editor window (with the file, or a new document)
// or the note window, whose documents open in the editor window and the viewer.
#include <functional>
#include <memory>

#include "editor/docwindows/document_windows.h"
#include "editor/notelist/note_form.h"
#include "editor/startup/start_mode.h"

namespace qz::startup {

class LumoraStartHost final : public StartModeHost {
 public:
  // `folders`: the note cache and the Documents folder the working folders are made in;
  // `before_editor`: the program-wide duties the editor modes run first; `end_program`: ends
  // note-list mode (a refused login, a student); `shape_store`: where the editor keeps the shape
  // packages.
  LumoraStartHost(notelist::NoteFolders folders, std::function<void()> before_editor,
                  std::function<void()> end_program, QString shape_store);
  ~LumoraStartHost() override;

  void OpenEditorWithFile(const QString& file) override;
  void OpenEmptyEditor() override;
  [[nodiscard]] bool StartNoteList(const NoteCredentials& credentials) override;

  // The windows of the mode started; null before.
  [[nodiscard]] docwindows::DocumentWindows* Windows() const { return windows_.get(); }
  [[nodiscard]] notelist::TNoteForm* NoteForm() const { return form_.get(); }

 private:
  void OpenEditor(const QString& file);

  notelist::NoteFolders folders_;
  std::function<void()> before_editor_;
  std::function<void()> end_program_;
  QString shape_store_;
  std::unique_ptr<docwindows::DocumentWindows> windows_;  // before the form that uses them
  std::unique_ptr<notelist::TNoteForm> form_;
};

}  // namespace qz::startup
