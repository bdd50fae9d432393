#pragma once
// The working folders of the documents the note list opens. The editor and the viewer each get
// a folder of their own, so showing one note never touches the files of another being edited.
#include <QString>

namespace qz::notelist {

class DocumentFolders {
 public:
  // The folders are made under `root` (the user's Documents folder in the program).
  explicit DocumentFolders(QString root);

  // The editor's folder ("lrtmp"), emptied.
  [[nodiscard]] QString PrepareEditorFolder() const;
  // The viewer's folder ("lrtmpshow"), emptied; the editor's folder is left alone.
  [[nodiscard]] QString PrepareViewerFolder() const;

 private:
  [[nodiscard]] QString Prepare(const QString& name) const;

  QString root_;
};

}  // namespace qz::notelist
