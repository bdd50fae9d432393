#pragma once
// The local cache of note documents: for each note id "<id>.pps" (the document) and "<id>.ver"
// (its version as decimal text) in one folder. Note ids are a service's own: the note list gives
// each service and teacher a cache folder of their own.
#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace qz::notelist {

// A cache file that could not be written, or data that is no document; the message is for the user.
class NoteCacheError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True for a note id the cache accepts as a file name: 1 to 18 decimal digits.
[[nodiscard]] bool IsNoteId(const QString& id);

// True when the bytes open as a ZIP archive whose directory is consistent.
[[nodiscard]] bool IsZipArchive(const QByteArray& bytes);

class NoteCache {
 public:
  // Uses `folder` (created when missing).
  explicit NoteCache(QString folder);

  [[nodiscard]] const QString& Folder() const { return folder_; }
  // "<folder>/<id>.pps" and "<folder>/<id>.ver"; NoteCacheError for an id that is no note id.
  [[nodiscard]] QString DocumentPath(const QString& id) const;
  [[nodiscard]] QString VersionPath(const QString& id) const;

  // The cached version of a note: -1 when its version file is missing or its trimmed text is no
  // integer.
  [[nodiscard]] int LocalVersion(const QString& id) const;

  // Stores a downloaded document and its version. Bytes that are no ZIP archive, or a failed
  // write, raise NoteCacheError and leave the cached document and version as they were.
  void StoreDownload(const QString& id, const QByteArray& bytes, int version);

  // After an accepted upload: stores the document that was sent as the note's and raises its
  // version by one (a missing version file becomes 1, an unreadable one 2). NoteCacheError when it
  // cannot be written; then the version is not raised.
  void AcceptUpload(const QString& id, const QByteArray& document);

 private:
  void WriteVersion(const QString& id, int version) const;

  QString folder_;
};

}  // namespace qz::notelist
