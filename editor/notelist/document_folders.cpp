/*
 * Each call deletes the named folder under the root with its contents and makes it again, so files
 * from an earlier call are gone; the returned path ends in a slash.
 */
#include "editor/notelist/document_folders.h"

#include <QDir>

namespace qz::notelist {

DocumentFolders::DocumentFolders(QString root) : root_(std::move(root)) {}

QString DocumentFolders::Prepare(const QString& name) const {
  const QString folder = QDir(root_).filePath(name);
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder + '/';
}

QString DocumentFolders::PrepareEditorFolder() const { return Prepare(QStringLiteral("lrtmp")); }

QString DocumentFolders::PrepareViewerFolder() const { return Prepare(QStringLiteral("lrtmpshow")); }

}  // namespace qz::notelist
