#pragma once
// What the note list needs of the editor window and the presentation viewer: open a document
// for editing, show one in the viewer, learn whether the edited one changed, save it, close.
#include <QString>

#include <functional>
#include <optional>

namespace qz::notelist {

// The title and detail a note's handout carries.
struct NoteTexts {
  QString title;
  QString detail;
};

// A document to open in the editor window.
struct EditorDocument {
  QString file = {};         // the handout; empty for a new, empty document
  QString work_folder = {};  // a folder of the editor's own, where the handout is unpacked
  QString caption = {};
  // The note's title and detail, which the document takes over its own; unset, the document
  // keeps what the file holds.
  std::optional<NoteTexts> texts = std::nullopt;
  // The document holds changes the service does not have yet: it counts as changed from the
  // start, so that closing the editor offers the upload again.
  bool unsent = false;
};

class INoteDocumentHost {
 public:
  virtual ~INoteDocumentHost() = default;

  // Creates the editor window when missing, gives it the caption, shows it in its normal state
  // in front and opens the document in it.
  virtual void OpenForEditing(const EditorDocument& document) = 0;
  [[nodiscard]] virtual bool EditorVisible() const = 0;
  // Closes the editor window; OnEditorClosing runs before it goes.
  virtual void CloseEditor() = 0;
  // Whether the edited document changed since it was opened.
  [[nodiscard]] virtual bool HasUnsavedChanges() const = 0;
  // Writes the edited document to `file`; false when it could not be written.
  [[nodiscard]] virtual bool SaveDocument(const QString& file) = 0;

  // Creates the viewer when missing and shows `file` in it, unpacked into `work_folder`, a
  // folder of the viewer's own.
  virtual void ShowInViewer(const QString& file, const QString& work_folder) = 0;

  // Set by the note list: runs whenever the editor window is about to close (by the user or by
  // CloseEditor), while its document is still open.
  std::function<void()> OnEditorClosing;
  // Set by the note window while it exists: the viewer's close button brings it to the front.
  std::function<void()> OnRaiseNoteList;
};

}  // namespace qz::notelist
