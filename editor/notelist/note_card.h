#pragma once
// One note of the list drawn as a card: title, detail, teacher name and the buttons the list
// offers for it. The card holds its note by value, so it stays valid whatever reply comes next.
#include <QFrame>
#include <QString>

#include "editor/notes/note.h"

class QLabel;
class QToolButton;

namespace qz::notelist {

// Which list a card belongs to; it decides the card's buttons.
enum class NoteListKind { kOwn, kShared, kTeacher };

class NoteCard : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 206;
  static constexpr int kHeight = 320;

  // `teacher_name` is shown under the detail (the note's own or the signed-in user's name).
  NoteCard(const notes::TNote& note, NoteListKind list, const QString& teacher_name, QWidget* parent);

  [[nodiscard]] const notes::TNote& Note() const { return note_; }
  // The card button of that object name (btn_Edit, btn_MyShare, …); null when there is none.
  [[nodiscard]] QToolButton* Button(const char* name) const;

 signals:
  // A card button was pressed; `button` is its object name.
  void Command(const QString& button, const notes::TNote& note);

 private:
  QToolButton* AddButton(const char* name, const QString& text, int picture);

  notes::TNote note_;
};

}  // namespace qz::notelist
