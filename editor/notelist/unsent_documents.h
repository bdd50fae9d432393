#pragma once
// The documents a teacher wrote that the note service does not have yet: an upload that failed,
// was refused or was put off leaves its document here until an upload of it succeeds. Each lies
// in one folder as "<key>.pts" with "<key>.json" holding the note's title and detail; the key is
// the note's id for a listed note and "new-" with eight hexadecimal digits for a new note. Note
// ids are a service's own, so each service and teacher has a folder of their own (TeacherFolder).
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
  // Uses `folder`, created once it is to hold a document.
  explicit UnsentDocuments(QString folder);

  // Keeps a copy of `file` as the unsent document of the note with that id, or as a new note's
  // when the id is empty (under `key` when it names one already, else under a fresh key).
  // Replaces what the key held. NoteCacheError when it cannot be written; then the key holds
  // what it held before, the document and its texts alike.
  UnsentDocument Keep(const QString& note_id, const QString& title, const QString& detail,
                      const QString& file, const QString& key = {});
  // The unsent document of a listed note.
  [[nodiscard]] std::optional<UnsentDocument> ForNote(const QString& note_id) const;
  // Every unsent document, by key.
  [[nodiscard]] std::vector<UnsentDocument> All() const;
  // The document the key holds now; none when it holds none or it cannot be read.
  [[nodiscard]] std::optional<QByteArray> Document(const QString& key) const;
  // Forgets a document once the service has it.
  void Remove(const QString& key);
  // Moves the documents kept in `folder` (where every teacher's documents lay together) here,
  // each whose key this store does not hold yet; a listed note's document comes as a new note's,
  // since it cannot be told whose note of that id it was kept for.
  void TakeOver(const QString& folder);

 private:
  [[nodiscard]] std::optional<UnsentDocument> Read(const QString& key) const;
  [[nodiscard]] QString Path(const QString& name) const;

  QString folder_;
};

}  // namespace qz::notelist
