#pragma once
// How the program starts, decided by its first command-line argument.
#include <QString>

namespace qz::startup {

enum class StartMode {
  kEditorWithFile,  // the argument names an existing file: the editor opens it
  kEmptyEditor,     // no argument, or one without "`": the editor with an empty document
  kNoteList,        // "user`password": the note list window and the viewer
};

// The start mode of a first argument. The existence test (links followed) comes first, so an
// existing file whose path holds "`" opens in the editor.
[[nodiscard]] StartMode ChooseStartMode(const QString& argument);

struct NoteCredentials {
  QString user_id;
  QString password;
};

// The user id and the password of a note-list argument: its first two "`"-fields; further
// fields are ignored.
[[nodiscard]] NoteCredentials ReadCredentials(QString argument);

// What the program opens in each start mode; the main window wires the editor into it.
class StartModeHost {
 public:
  virtual ~StartModeHost() = default;
  virtual void OpenEditorWithFile(const QString& file) = 0;
  virtual void OpenEmptyEditor() = 0;
  // False when note-list mode cannot start (its window refused the credentials).
  [[nodiscard]] virtual bool StartNoteList(const NoteCredentials& credentials) = 0;
};

// Decides the mode of `argument` and opens it through `host`; false when nothing could start.
[[nodiscard]] bool Start(const QString& argument, StartModeHost& host);

}  // namespace qz::startup
