#pragma once
// The note list against the real note service: a recording stand-in for the editor and the
// viewer, scripted dialogs, a temporary Documents folder and ZIP documents made on the spot.
#include <QAbstractButton>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/dialog_service.h"
#include "editor/notelist/note_frame.h"
#include "editor/notes/tests/running_service.h"

namespace qz::notelist::test {

// A ZIP archive holding the given entries.
QByteArray ZipBytes(const std::map<std::string, std::string>& entries);
QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);

// Records what the note list asks of the editor and the viewer. The "editor" holds the bytes of
// the document it opened; Edit changes them, SaveDocument writes them.
class FakeDocumentHost final : public INoteDocumentHost {
 public:
  struct Opened {
    QString file;
    QString work_folder;
    QString caption;
    std::optional<NoteTexts> texts;
    bool unsent = false;
  };
  std::vector<Opened> edited;
  std::vector<Opened> viewed;
  bool editor_visible = false;
  bool changed = false;
  QByteArray document;

  void OpenForEditing(const EditorDocument& opened) override;
  [[nodiscard]] bool EditorVisible() const override { return editor_visible; }
  void CloseEditor() override;
  [[nodiscard]] bool HasUnsavedChanges() const override { return changed; }
  [[nodiscard]] bool SaveDocument(const QString& file) override;
  void ShowInViewer(const QString& file, const QString& work_folder) override;

  // The user changes the document.
  void Edit(const QByteArray& bytes);
};

class NoteFrameTest : public ::testing::Test {
 protected:
  // Starts the service (with fault options) and a frame for the user; nothing is sent yet.
  void Start(const QStringList& service_options = {}, const QString& user = "teacher1",
             const QString& password = QString::fromUtf8(notes::test::kTeacherPassword));
  // A new frame for the user on the same Documents folder, against the service the client's
  // addresses name; nothing is sent yet.
  void OpenFrame(const QString& user, const QString& password);
  // Starts and logs in; true when the frame showed the first page of the own notes.
  bool StartLoggedIn(const QStringList& service_options = {});
  // Runs `action` and waits until a list reply that arrived after it has been shown. The count
  // is taken before the action: a reply that comes while the action still runs counts too.
  bool ShowsList(const std::function<void()>& action);
  // Clicks a tab ("btn_MyNotes", "btn_ShareNotes", "btn_TeacherNotes") as the user does and waits
  // until the list it asks for is shown.
  bool ClickTab(const char* tab);
  // Opens a frame as the school's administrator and shows the list of the teacher with that name;
  // true when it was shown.
  bool AdminShowsNotesOf(const QString& teacher);
  // The object names of the tabs that look pushed.
  [[nodiscard]] std::vector<QString> PushedTabs() const;
  // Presses a card's button (by object name) on the card with that title, once it is showing
  // (the cards of a list are shown by the event loop after they are made).
  void Press(const QString& title, const char* button);
  // Clicks a button of the frame (by object name) as the user does, once it is showing.
  void Click(const char* button);
  // The button `find` gives once it is showing and enabled; null when it is not by the deadline.
  QAbstractButton* Showing(const std::function<QAbstractButton*()>& find) const;
  [[nodiscard]] NoteCard* CardTitled(const QString& title) const;
  [[nodiscard]] std::vector<QString> Titles() const;
  // Creates a note through the new-note panel, the editor and the upload question; its id.
  QString CreateNote(const QString& title, const QByteArray& document);
  // The texts the dialogs showed, in order; the last of them (empty when none was shown).
  [[nodiscard]] std::vector<QString> Messages() const;
  [[nodiscard]] QString LastMessage() const;
  [[nodiscard]] QString PageText() const;
  // The lines of the service's request log holding `path`. A request's line is written once it
  // has been answered, possibly after its reply arrived here.
  [[nodiscard]] int Requests(const QString& path) const;
  // The uploads the service has read: their lines are written before the reply.
  [[nodiscard]] int Uploads() const;

  std::unique_ptr<notes::test::RunningService> service_;
  QTemporaryDir documents_;
  NoteFolders folders_;
  editor::ScriptedDialogs dialogs_;
  FakeDocumentHost host_;
  // The windows the frame opens documents in: the recording stand-in unless a test sets others
  // before Start.
  INoteDocumentHost* documents_host_ = &host_;
  int ended_ = 0;
  int lists_shown_ = 0;
  std::unique_ptr<TNoteFrame> frame_;

  void TearDown() override;
};

}  // namespace qz::notelist::test
