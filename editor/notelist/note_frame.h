#pragma once
// The note list frame: logs in to the lesson-note service, lists the notes as pages of cards
// (own, shared, a chosen teacher's), runs the per-note commands, and keeps the note documents:
// the local cache, download, edit, view, new note and the upload after editing.
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "editor/notelist/document_folders.h"
#include "editor/notelist/note_cache.h"
#include "editor/notelist/note_card.h"
#include "editor/notelist/note_document_host.h"
#include "editor/notelist/panel_backdrop.h"
#include "editor/notelist/teacher_folder.h"
#include "editor/notelist/unsent_documents.h"
#include "editor/notes/note_logic.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QHBoxLayout;

namespace qz::editor {
class TWaitingFrameF;
}

namespace qz::notelist {

// Where the note list keeps its files.
struct NoteFolders {
  // "localnotesinfo": a note cache for each service and teacher in the folder TeacherFolder gives,
  // their unsent documents likewise under "unsent".
  QString cache;
  QString temp;       // copies of edited documents ("locallrtemp")
  QString documents;  // the document saved for upload, the QR picture, the working folders

  // The folders under the user's Documents folder.
  [[nodiscard]] static NoteFolders InDocuments();
};

class TNoteFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kUploadDelayMs = 200;

  // Hidden until the login succeeded. `end_program` ends the program (failed login, student).
  TNoteFrame(QWidget* owner, const QString& user_id, const QString& password,
             INoteDocumentHost& documents, NoteFolders folders, std::function<void()> end_program,
             web::HttpController& controller = web::GlobalHttpController());
  ~TNoteFrame() override;

  // Logs in; on success shows the frame and the first page of the own notes.
  void LoadDataToFrame();

  // The list commands.
  void SwitchList(NoteListKind list);
  void FirstPage();
  void PreviousPage();
  void NextPage();
  void EndPage();
  void ReloadPage();
  void SelectTeacher(int row);

  // Makes the cache hold the note's document of at least `version`, then calls `on_completed`
  // with the id; `on_error` gets the message of a failed download.
  void DownloadFile(const QString& id, int version, std::function<void(const QString&)> on_completed,
                    std::function<void(const QString&)> on_error);

  // Runs a card command (the object name of a card button) for a note.
  void RunCardCommand(const QString& button, const notes::TNote& note);
  // The rename panel's OK, the new-note panel's opening and OK.
  void ConfirmRename();
  void ShowNewNotePanel();
  void ConfirmNewNote();

  // The reply of an upload ("status`id").
  void UploadCompleted(const QString& reply);
  // Offers each document the service does not have yet for upload, once a run (again after a
  // failed upload of it); one upload at a time.
  void OfferUnsent();

  // What the frame shows (tests and the window).
  [[nodiscard]] std::vector<NoteCard*> Cards() const;
  [[nodiscard]] NoteListKind CurrentList() const { return list_; }
  [[nodiscard]] int CurrentPage() const { return current_page_; }
  [[nodiscard]] notes::TNoteLogic& Client() { return *notes_; }
  [[nodiscard]] const NoteCache& Cache() const { return cache_; }
  [[nodiscard]] const UnsentDocuments& Unsent() const { return unsent_; }

 private:
  // An upload: the note's id or a new note's key with the title and detail, the document as it
  // was sent, and what the key held here then.
  struct Sending {
    UnsentDocument document;
    QByteArray bytes;
    std::optional<QByteArray> kept;
  };

  void BuildControls();
  PanelBackdrop* BuildRenamePanel();
  PanelBackdrop* BuildQrPanel();
  PanelBackdrop* BuildNewNotePanel();
  void SetClientCallbacks();
  void LoginCompleted(const QString& message);
  void LoginFailed(const QString& message);
  void RequestPage(int page);
  void FillList(const QString& page);
  void FillTeachers();
  void ShowQrCode(const notes::TNote& note);
  void EditNote(const notes::TNote& note);
  void ViewNote(const notes::TNote& note);
  // Writes the edited document for upload when it holds changes.
  enum class SavedForUpload { kNoChanges, kSaved, kFailed };
  SavedForUpload SaveForUpload();
  void EditorClosing();
  // Before the editor window takes another document: changes in the one it shows are saved and
  // offered for upload with the closing question. False when they could not be saved, and the
  // editor keeps its document.
  bool OfferOpenDocument();
  void AskUpload();
  // Uploads a kept document; it stays kept until the service accepted it.
  void Send(const UnsentDocument& document);
  // Starts the first upload waiting.
  void SendFirst();
  // The upload that ended, once it is done with; the next one waiting starts.
  std::optional<Sending> EndSending();
  void UploadFailed();
  // Opens a listed note's document in the editor with the note's title and detail.
  void OpenNote(const notes::TNote& note, const QString& file, bool unsent);
  void ShowWaiting(const QString& hint);
  void HideWaiting();
  void Say(const QString& text) const;

  // The document the editor was opened on by this list: a listed note or a new one.
  struct EditSession {
    std::optional<notes::TNote> note;  // none for a new note
    QString title;
    QString detail;
  };

  INoteDocumentHost& documents_;
  NoteFolders folders_;
  NoteCache cache_;
  UnsentDocuments unsent_;
  DocumentFolders work_folders_;
  std::function<void()> end_program_;
  web::HttpController& controller_;
  std::unique_ptr<notes::TNoteLogic> notes_;
  int web_messages_ = 0;  // the frame's handler of the controller's messages
  bool logging_in_ = false;

  NoteListKind list_ = NoteListKind::kOwn;
  int current_page_ = 1;
  QString school_teacher_name_;

  std::optional<EditSession> editing_;   // the editor's document, while it is open
  std::optional<EditSession> uploading_;  // the document waiting for the upload question
  QString upload_file_;
  QTimer upload_timer_;
  // The upload on its way first, then those waiting for it: one at a time. Only a document that
  // could not be kept waits; a kept one is offered again instead.
  std::deque<Sending> sending_;
  QSet<QString> offered_;                  // unsent documents offered in this run
  std::optional<notes::TNote> renaming_;

  QPointer<editor::TWaitingFrameF> waiting_;
  QPushButton* btn_my_notes_ = nullptr;
  QPushButton* btn_share_notes_ = nullptr;
  QPushButton* btn_teacher_notes_ = nullptr;
  QLabel* lbl_note_count_ = nullptr;
  QLabel* lbl_page_index_ = nullptr;
  QWidget* cards_ = nullptr;
  QHBoxLayout* cards_layout_ = nullptr;
  QListWidget* lst_teachers_ = nullptr;
  PanelBackdrop* rename_panel_ = nullptr;
  QLineEdit* edt_change_name_ = nullptr;
  QPlainTextEdit* mmo_change_detail_ = nullptr;
  PanelBackdrop* qr_panel_ = nullptr;
  QLabel* img_qr_code_ = nullptr;
  PanelBackdrop* new_panel_ = nullptr;
  QLineEdit* edt_title_ = nullptr;
  QPlainTextEdit* mmo_detail_ = nullptr;
};

}  // namespace qz::notelist
