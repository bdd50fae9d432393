/*
 * Turns the first argument into a single call on the host; only the note-list branch can report
 * failure.
 */
#include "editor/startup/start_mode.h"

#include <QFileInfo>

#include "editor/startup/split_head.h"

namespace qz::startup {

StartMode ChooseStartMode(const QString& argument) {
  if (!argument.isEmpty() && QFileInfo(argument).isFile()) return StartMode::kEditorWithFile;
  // A mistyped path without "`" lands here and gives an empty document, while one with "`" is read
  // as credentials.
  if (!argument.contains('`')) return StartMode::kEmptyEditor;
  return StartMode::kNoteList;
}

NoteCredentials ReadCredentials(QString argument) {
  NoteCredentials credentials;
  SplitHead(argument, '`', credentials.user_id);
  // Works on what the first call left: "teacher1`pw`third" has become "pw`third", which yields
  // "pw" and leaves "third" unused.
  SplitHead(argument, '`', credentials.password);
  return credentials;
}

bool Start(const QString& argument, StartModeHost& host) {
  switch (ChooseStartMode(argument)) {
    case StartMode::kEditorWithFile: host.OpenEditorWithFile(argument); return true;
    case StartMode::kEmptyEditor: host.OpenEmptyEditor(); return true;
    case StartMode::kNoteList: return host.StartNoteList(ReadCredentials(argument));
  }
  return false;
}

}  // namespace qz::startup
