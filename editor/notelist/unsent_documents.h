#pragma once
// The documents a teacher wrote that the note service does not have yet: an upload that failed
// or was refused leaves its document here until an upload of it succeeds. Each lies in one
// folder as "<key>.pts" with "<key>.json" holding the note's title and detail; the key is the
// note's id for a listed note and "new-" with eight hexadecimal digits for a new note.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace qz::notelist {

struct UnsentDocument {
  QString key;
  QString title;
  QString detail;
  QString file;  // the document

  // The listed note's id; empty for a new note.
  [[nodiscard]] QString NoteId() const;
};

class UnsentDocuments {
 public:
  // Uses `folder` (created when missing).
  explicit UnsentDocuments(QString folder);

  // Keeps a copy of `file` as the unsent document of the note with that id, or as a new note's
  // when the id is empty (under `key` when it names one already, else under a fresh key).
  // Replaces what the key held. NoteCacheError when it cannot be written; then the key holds
  // what it held before.
  UnsentDocument Keep(const QString& note_id, const QString& title, const QString& detail,
                      const QString& file, const QString& key = {});
  // The unsent document of a listed note.
  [[nodiscard]] std::optional<UnsentDocument> ForNote(const QString& note_id) const;
  // Every unsent document, by key.
  [[nodiscard]] std::vector<UnsentDocument> All() const;
  // A fingerprint of the document the key holds now: it changes when the key is kept again.
  // Empty when the key holds none.
  [[nodiscard]] QByteArray Fingerprint(const QString& key) const;
  // Forgets a document once the service has it.
  void Remove(const QString& key);

 private:
  [[nodiscard]] std::optional<UnsentDocument> Read(const QString& key) const;

  QString folder_;
};

}  // namespace qz::notelist
