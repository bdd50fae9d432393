/*
 * Turns a service address and a user name into a stable folder path by normalising the address and
 * hashing both.
 */
#include "editor/notelist/teacher_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QUrl>

namespace qz::notelist {

QString TeacherFolder(const QString& root, const QString& service, const QString& user) {
  // The address as the client reaches it.
  QUrl url = QUrl(service.trimmed()).adjusted(QUrl::NormalizePathSegments);
  QString path = url.path();
  while (path.endsWith('/')) path.chop(1);
  url.setPath(path);
  const QString address = url.toString();
  // The line break keeps the two apart: "a" with "bc" hashes differently from "ab" with "c".
  const QByteArray hash = QCryptographicHash::hash((address + '\n' + user).toUtf8(), QCryptographicHash::Sha256);
  return QDir(root).filePath(QString::fromLatin1(hash.toHex().left(16)));
}

}  // namespace qz::notelist
